#include "calendar/corrections.h"

#include "calendar/correction_data.h"

namespace kesu::calendar {

std::string ExpandCorrections(std::string_view packed) {
  std::string s(packed);
  for (int i = 0; i < kCorrectionSymbolCount; ++i) {
    const CorrectionSymbol& sym = kCorrectionSymbols[i];
    // One pass is enough: runs hold only '0', '1' and '2', never a symbol.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
      if (c == sym.symbol) {
        out.append(sym.run);
      } else {
        out.push_back(c);
      }
    }
    s.swap(out);
  }
  return s;
}

namespace {

std::string Join(const std::string_view* pieces, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s.append(pieces[i]);
  return s;
}

}  // namespace

const std::string& ExpandedNewMoonCorrections() {
  static const std::string s = ExpandCorrections(Join(kNewMoonCorrectionPieces, kNewMoonCorrectionPieceCount));
  return s;
}

const std::string& ExpandedTermCorrections() {
  static const std::string s = ExpandCorrections(Join(kTermCorrectionPieces, kTermCorrectionPieceCount));
  return s;
}

}  // namespace kesu::calendar
