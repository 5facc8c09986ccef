#pragma once
// Edit masks as the screens write them ("!99/99/0000;1;_") and their meaning for Qt.
//
// Mask characters: 0 digit required, 9 digit optional, # digit or sign optional, L letter
// required, l letter optional, A letter or digit required, a optional, C any character
// required, c optional, > upper case from here, < lower case, <> no case change, \ next
// character literal, ! drop leading blanks (ignored), _ a blank; anything else is a literal.
// After the first ';' a 0 means the text keeps only what was typed (literals left out); after
// the second ';' comes the character shown for blanks.

#include <string>
#include <vector>

namespace korvu::ui {

/// A parsed edit mask.
struct ParsedEditMask {
    std::string QtMask;         ///< the equivalent Qt input mask, with its blank character
    std::vector<bool> Editable; ///< per display position: typed (true) or literal (false)
    std::vector<bool> Required; ///< per display position: must be filled
    bool SaveLiterals = true;   ///< the text keeps the literals
    char Blank = '_';           ///< character shown in empty positions
};

/// Reads a mask; an empty mask gives an empty QtMask.
ParsedEditMask ParseEditMask(const std::string& mask);

} // namespace korvu::ui
