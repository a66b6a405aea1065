// The places list on any bytes: each entry's value ("D:M*D:M") and the whole
// file, read from memory and through a file. No crash, no hang, and what is
// read is what the reader promises: every place in range and written back as
// read, every skipped line named within the file, every place found by name.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "almanac/places.h"
#include "platform/gbk.h"

namespace {

using kesu::almanac::ParseAngle;
using kesu::almanac::PlaceAngle;
using kesu::almanac::Places;

void CheckAngle(const PlaceAngle& a, int maxDegrees) {
  if (a.degrees < 0 || a.degrees > maxDegrees || a.minutes < 0 || a.minutes > 59) std::abort();
  if (a.degrees == maxDegrees && a.minutes != 0) std::abort();
  // Shown as read, and read back as shown.
  const auto again = ParseAngle(a.Text(), maxDegrees);
  if (!again || !(*again == a)) std::abort();
  if (a.Degrees() < -maxDegrees || a.Degrees() > maxDegrees) std::abort();
}

void CheckPlaces(const Places& places, std::string_view bytes) {
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == '\n' ? 1 : 0;
  for (const auto& p : places.All()) {
    if (p.province.empty() || p.name.empty()) std::abort();
    if (!kesu::platform::IsValidUtf8(p.name) || !kesu::platform::IsValidUtf8(p.province)) std::abort();
    CheckAngle(p.at.longitude, 180);
    CheckAngle(p.at.latitude, 90);
    const auto* found = places.Find(p.name);
    if (found == nullptr || found->name != p.name) std::abort();
  }
  for (const auto& e : places.Errors()) {
    if (e.line < 1 || static_cast<std::size_t>(e.line) > lines) std::abort();
    if (!kesu::platform::IsValidUtf8(e.Text())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // One entry's value.
  if (const auto v = kesu::almanac::ParsePlaceValue(bytes)) {
    CheckAngle(v->longitude, 180);
    CheckAngle(v->latitude, 90);
  }

  // The whole file from memory, and the same bytes through a file.
  const Places places = Places::FromBytes(bytes);
  CheckPlaces(places, bytes);
  const int fd = memfd_create("dili.ini", MFD_CLOEXEC);
  if (fd >= 0) {
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
      const Places read = Places::Read("/proc/self/fd/" + std::to_string(fd));
      if (read.All().size() != places.All().size() || read.Errors().size() != places.Errors().size()) std::abort();
    }
    close(fd);
  }
  return 0;
}
