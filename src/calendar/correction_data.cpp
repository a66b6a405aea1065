// Day corrections of the historical calendar, packed.
//
// The symbol table: 'a'..'t' stand for k zeros then '1' (k = 0..19), 'A'..'T'
// for k zeros then '2', and 'U'..'Z' for runs of 10, 20, 30, 40, 50 and 60 zeros.
// The strings themselves are empty for now: until they are filled in, the
// corrected eras follow the low-precision formulas alone.
#include "calendar/correction_data.h"

namespace kesu::calendar {

const CorrectionSymbol kCorrectionSymbols[] = {
    {'Z', "000000000000000000000000000000000000000000000000000000000000"},
    {'Y', "00000000000000000000000000000000000000000000000000"},
    {'X', "0000000000000000000000000000000000000000"},
    {'W', "000000000000000000000000000000"},
    {'V', "00000000000000000000"},
    {'U', "0000000000"},
    {'a', "1"},
    {'b', "01"},
    {'c', "001"},
    {'d', "0001"},
    {'e', "00001"},
    {'f', "000001"},
    {'g', "0000001"},
    {'h', "00000001"},
    {'i', "000000001"},
    {'j', "0000000001"},
    {'k', "00000000001"},
    {'l', "000000000001"},
    {'m', "0000000000001"},
    {'n', "00000000000001"},
    {'o', "000000000000001"},
    {'p', "0000000000000001"},
    {'q', "00000000000000001"},
    {'r', "000000000000000001"},
    {'s', "0000000000000000001"},
    {'t', "00000000000000000001"},
    {'A', "2"},
    {'B', "02"},
    {'C', "002"},
    {'D', "0002"},
    {'E', "00002"},
    {'F', "000002"},
    {'G', "0000002"},
    {'H', "00000002"},
    {'I', "000000002"},
    {'J', "0000000002"},
    {'K', "00000000002"},
    {'L', "000000000002"},
    {'M', "0000000000002"},
    {'N', "00000000000002"},
    {'O', "000000000000002"},
    {'P', "0000000000000002"},
    {'Q', "00000000000000002"},
    {'R', "000000000000000002"},
    {'S', "0000000000000000002"},
    {'T', "00000000000000000002"},
};
const int kCorrectionSymbolCount = sizeof(kCorrectionSymbols) / sizeof(kCorrectionSymbols[0]);

const std::string_view kNewMoonCorrectionPieces[] = {""};
const int kNewMoonCorrectionPieceCount = 1;

const std::string_view kTermCorrectionPieces[] = {""};
const int kTermCorrectionPieceCount = 1;

}  // namespace kesu::calendar
