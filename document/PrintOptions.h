#pragma once
// The report page and font options of the whole program. The options file keeps them between
// runs; the Report Setup dialog and its font choice change them.

#include <cstdint>
#include <string>

// Margins in inches.
extern float g_fMarginLeft;
extern float g_fMarginTop;
extern float g_fMarginRight;
extern float g_fMarginBottom;

// The report font: face name, and height as a font-description height in units of the
// default printer (positive: cell height; negative: character height).
extern std::string g_strPrintFontFace;
extern int16_t g_nPrintFontHeight;
