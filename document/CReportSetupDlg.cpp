#include "document/CReportSetupDlg.h"

#include "document/PrintOptions.h"

CReportSetupDlg::CReportSetupDlg() {
    // Weight 0 is "any weight": the face's regular one.
    m_font = SurfaceFont{g_strPrintFontFace, g_nPrintFontHeight, 0, false};
}
