#pragma once
// What the search windows are handed, as their tests set it up: the almanac and
// the search at a fixed moment (2025-06-01 noon), in a data folder of the
// test's own.
#include <QTemporaryDir>
#include <QtTest>

#include "almanac/kesus.h"
#include "data_folder.h"
#include "search/searchday.h"

namespace kesu::test {

struct NoonSearch {
  QTemporaryDir dataDir;
  almanac::CKesus almanac;
  search::MSearchDay search;

  // Call from initTestCase.
  void Start() {
    UseOwnDataFolder(dataDir);
    almanac::MomentRequest noon;
    noon.moment = DateTimeRec{2025, 6, 1, 12, 0};
    QVERIFY(almanac.SetRequest(noon));
    search.SetClock([] { return DateTimeRec{2025, 6, 1, 12, 0}; });
  }
};

}  // namespace kesu::test
