#pragma once
// The report settings that the Report Setup dialog shows before every print or preview: the
// kind of report, the picture magnification, the page header, footer and border switches, the
// report font and, within it, the people selection criteria. The document owns one for the
// program run.

#include "document/CPeopleSelectDlg.h"
#include "platform/Surface.h"

#include <cstdint>
#include <optional>

class CReportSetupDlg {
public:
    // The font from the program's report font options.
    CReportSetupDlg();

    // The base report font; empty when a chosen font could not be made, and the reports then
    // draw in the surface's own font.
    std::optional<SurfaceFont> m_font;
    CPeopleSelectDlg m_peopleDlg;
    int16_t m_nReportKind = 0;  // 0 to 6
    int16_t m_nPictureSize = 1; // 1 to 9
    bool m_bBorder = true;
    bool m_bFooter = true;
    bool m_bHeader = true;
};
