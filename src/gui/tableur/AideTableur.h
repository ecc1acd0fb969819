#pragma once

namespace pelavorine {

// The help page of the spreadsheet window and of its dialogs.
inline constexpr const char* kPageAideTableur = "\\Tableur\\Tableur.htm";

} // namespace pelavorine
