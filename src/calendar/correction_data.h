#pragma once
// The stored day corrections of the historical calendar, packed. Each packed
// string is kept in pieces that are joined in order before expanding. The
// symbol table is hand-written (correction_symbols.cpp); the pieces are written
// by tools/gen_corrections.cpp (correction_data.cpp).
#include <string_view>

namespace kesu::calendar {

struct CorrectionSymbol {
  char symbol;
  std::string_view run;  // only '0', '1' and '2'
};

// Expanded in this order; every run is made of '0', '1' and '2' only, so no
// replacement can create a symbol.
extern const CorrectionSymbol kCorrectionSymbols[];
extern const int kCorrectionSymbolCount;

// New moons from the start of the corrected new-moon era (619), one character
// per lunation; terms from the start of the corrected term era (1645), one per term.
extern const std::string_view kNewMoonCorrectionPieces[];
extern const int kNewMoonCorrectionPieceCount;
extern const std::string_view kTermCorrectionPieces[];
extern const int kTermCorrectionPieceCount;

}  // namespace kesu::calendar
