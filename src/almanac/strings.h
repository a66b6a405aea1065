#pragma once
// The almanac string table (texts keyed by 16-bit numbers in blocks) and the
// deity-birthday text SDANG. The program's tables are data files compiled into
// the binary; tests may build a table from their own text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kesu::almanac {

class AlmanacStrings {
 public:
  // The table the program carries.
  static const AlmanacStrings& Builtin();
  // A table from lines "KEY<TAB>TEXT"; blank lines and lines starting with '#'
  // are skipped. A later line for the same key replaces the earlier one.
  // KEY is a decimal number 0 ... 65535; TEXT is everything after the TAB, trailing
  // spaces included, and holds no further TAB. Other lines are skipped.
  static AlmanacStrings FromText(std::string_view text);
  // The lines FromText skips as malformed, one message each ("line N: reason"),
  // so a data file can be checked; empty when every line is good.
  static std::vector<std::string> ParseErrors(std::string_view text);

  // The entry's text, or an empty text when the key has none.
  std::string Get(int key) const;
  bool Has(int key) const { return entries_.count(key) != 0; }
  size_t Size() const { return entries_.size(); }

  void Merge(std::string_view text);

 private:
  std::map<int, std::string> entries_;
};

// The deity-birthday text the program carries (twelve month sections, lines
// separated by "\r\n").
const std::string& SdangText();

// The text with every line end (LF, CR LF or a lone CR) written as CR LF.
std::string WithCrLf(std::string_view text);
// The text with every CR LF written as LF, as the widgets and the terminal
// want it; a lone CR stays.
std::string WithLf(std::string_view text);

}  // namespace kesu::almanac
