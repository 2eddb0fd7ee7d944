/*
 * Turns button presses of the report setup into changes of the people criteria and the report
 * font. A report-type button writes its presets into m_peopleDlg first and then opens the People
 * Selection dialog over that same object, so the presets are on show and can still be altered.
 * Font heights are held in printer units and pass through MulDivRound on their way to the font
 * dialog and back.
 */
#include "document/CReportSetupDlg.h"

#include "document/PrintOptions.h"
#include "document/ReportTypeButtons.h"
#include "platform/UiHost.h"

#include <cstdlib>

CReportSetupDlg::CReportSetupDlg() {
    // Weight 0 is "any weight": the face's regular one.
    m_font = SurfaceFont{g_strPrintFontFace, g_nPrintFontHeight, 0, false};
}

void CReportSetupDlg::ApplyPresets(int16_t kind) {
    const ReportTypeButton* button = FindReportTypeButton(kind);
    if (!button)
        return;
    m_peopleDlg.m_nSortOrder = button->sortOrder;
    m_peopleDlg.m_bOnlyAlive = button->onlyAlive;
    // Switched on only: a kind without this preset leaves the earlier choice standing, unlike the
    // two plain assignments above.
    if (button->geneticOnly)
        m_peopleDlg.m_bGeneticOnly = true;
    if (button->onePersonOnly) {
        m_peopleDlg.m_nAncestorLimit = 0;
        m_peopleDlg.m_nDescendantLimit = 0;
        // In the settings only: the check boxes still show what they showed, and OK reads them
        // back. An individual report draws only its footer in any case.
        m_bHeader = false;
        m_bBorder = false;
    }
}

void CReportSetupDlg::OnReportTypeButton(int16_t kind, UiHost& host) {
    if (m_bPeopleOpen)
        return;
    ApplyPresets(kind);
    OnPersonsButton(host);
}

bool CReportSetupDlg::OnPersonsButton(UiHost& host) {
    if (m_bPeopleOpen)
        return false;
    // Raised for as long as the host runs the dialog, so a button press arriving meanwhile is
    // turned away before its presets can change the criteria being edited.
    m_bPeopleOpen = true;
    const bool ok = host.RunPeopleSelect(m_peopleDlg);
    m_bPeopleOpen = false;
    if (ok)
        m_peopleDlg.OnOK();
    return ok;
}

SurfaceFont CReportSetupDlg::FontForDialog(int screenPixelsPerInch,
                                           int printerPixelsPerInch) const {
    SurfaceFont font = m_font ? *m_font : SurfaceFont{g_strPrintFontFace, 0, 400, false};
    // With 96 screen and 600 printer pixels per inch, a height of 100 becomes (9600 + 300) / 600 =
    // 16.
    font.height = MulDivRound(font.height, screenPixelsPerInch, printerPixelsPerInch);
    return font;
}

void CReportSetupDlg::OnFontChosen(const SurfaceFont& chosen, int screenPixelsPerInch,
                                   int printerPixelsPerInch) {
    SurfaceFont font = chosen;
    font.height = MulDivRound(chosen.height, printerPixelsPerInch, screenPixelsPerInch);
    g_nPrintFontHeight = static_cast<int16_t>(font.height);
    g_strPrintFontFace = font.face;
    m_font = font;
}

int MulDivRound(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product of two ints fits in 64 bits. Rounding works on magnitudes and the sign is put
    // back last: -5 × 1 ÷ 2 gives (5 + 1) / 2 = 3, then -3.
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) /
                        std::llabs(static_cast<long long>(c));
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}
