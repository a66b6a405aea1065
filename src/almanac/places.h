#pragma once
// The places list (dat/dili.ini): provinces as sections, one place a line,
//   福州市=119:18*26:5
// longitude east and latitude north as whole degrees and minutes, "D:M*D:M".
// A western or southern value carries '-' in front of its degrees, so "-0:30"
// is half a degree west.
//
// Each entry is read on its own: a malformed one (an unparsable or
// out-of-range value, a line without '=', a line not in the file's encoding)
// is skipped and reported with its province, line and value; the rest of the
// province still loads. The file is UTF-8 (a BOM skipped) unless most of its
// non-ASCII lines are not UTF-8, in which case it is GBK, as the Windows
// program wrote it; either way one bad byte costs only its line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kesu::almanac {

// The provinces of the window's list, in its order; the last one stands for
// no particular place.
inline constexpr int kProvinceCount = 35;
inline constexpr std::array<const char*, kProvinceCount> kProvinceNames = {
    "福建省", "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省", "吉林省", "黑龙江省",
    "上海市", "江苏省", "浙江省", "安徽省", "江西省", "山东省", "河南省", "湖北省", "湖南省",
    "广东省", "广西",   "海南省", "四川省", "重庆市", "贵州省", "云南省", "西藏",   "陕西省",
    "甘肃省", "青海省", "宁夏",   "新疆",   "台湾省", "香港",   "澳门",   "未知地"};
inline constexpr const char* kUnknownPlace = "未知地";
// Where "no particular place" is: 120°E, 30°N.
inline constexpr double kUnknownLongitude = 120;
inline constexpr double kUnknownLatitude = 30;

// An angle as the file writes it, kept exactly so that it shows as written.
struct PlaceAngle {
  bool negative = false;  // west or south, also for -0:M
  int degrees = 0;
  int minutes = 0;  // 0..59
  double Degrees() const { return (negative ? -1 : 1) * (degrees + minutes / 60.0); }
  // "119:18", "-0:30": degrees, then two-digit minutes.
  std::string Text() const;
  friend bool operator==(const PlaceAngle&, const PlaceAngle&) = default;
};

// "[-]D:M" with D 0..maxDegrees (1..3 digits), M 0..59 (1..2 digits), and no
// minutes past maxDegrees itself; nothing else, no blanks.
std::optional<PlaceAngle> ParseAngle(std::string_view text, int maxDegrees);

struct PlaceCoordinates {
  PlaceAngle longitude;  // -180:00 .. 180:00
  PlaceAngle latitude;   // -90:00 .. 90:00
};
// "D:M*D:M", longitude then latitude; blanks around either part are allowed.
std::optional<PlaceCoordinates> ParsePlaceValue(std::string_view value);

struct Place {
  std::string province;
  std::string name;
  PlaceCoordinates at;
};

// Ten times the shipped list is well under a megabyte; a file far beyond any
// list of places is not read at all.
inline constexpr std::uintmax_t kMaxPlacesFileBytes = 32u << 20;

// A skipped line of the file.
struct PlaceError {
  std::string province;  // "" before the first section
  int line = 0;          // 1-based
  std::string value;     // the value, or the whole line when it has no '='; UTF-8
  // "地名表第12行（福建省）“福州市=999:99*99:99”的经纬度不对，没有读入。"
  std::string Text() const;
};

class Places {
 public:
  // Reads the file; a missing or unreadable one gives no places and no errors.
  // Unreadable (not a regular file, over kMaxPlacesFileBytes, a read error or
  // no permission): Problem() says why.
  static Places Read(const std::string& path);
  static Places FromBytes(std::string_view bytes);

  // "无法读取地名表 PATH：why" when the file is there but could not be read, else "".
  const std::string& Problem() const { return problem_; }
  const std::vector<Place>& All() const { return places_; }
  const std::vector<PlaceError>& Errors() const { return errors_; }
  // The places of a province in file order, none for an unknown one.
  std::vector<const Place*> InProvince(std::string_view province) const;
  // The place search of the window: the first place of the list whose name
  // contains the typed text and is at most two GBK bytes (one character)
  // longer. Null when none.
  static const Place* Search(const std::vector<const Place*>& list, std::string_view typed);
  // A place by its name ("福州市"), or by province and name ("福建省福州市"),
  // the first in file order; else the first that the place search finds over
  // all provinces. Null when none.
  const Place* Find(std::string_view name) const;

 private:
  void Add(Place place);

  std::vector<Place> places_;
  std::vector<PlaceError> errors_;
  std::string problem_;
  std::unordered_map<std::string, std::vector<std::size_t>> byProvince_;
  std::unordered_set<std::string> provinceAndName_;      // province '\n' name: the first of a name holds
  std::unordered_map<std::string, std::size_t> byName_;  // name, and province + name
};

}  // namespace kesu::almanac
