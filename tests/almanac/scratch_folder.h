#pragma once
// For core tests whose engine may read settings: the data folder is an empty
// folder of the test's own (no set.ini), removed after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kesu::test {

class ScratchDataFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("kesu-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("KESU_DATA_DIR", dir_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

}  // namespace kesu::test
