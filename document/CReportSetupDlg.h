#pragma once
// The report settings that the Report Setup dialog shows before every print or preview: the
// kind of report, the picture magnification, the page header, footer and border switches, the
// report font and, within it, the people selection criteria. The document owns one for the
// program run. The rules of the dialog's buttons live here; the window only shows them.

#include "document/CPeopleSelectDlg.h"
#include "platform/Surface.h"

#include <cstdint>
#include <optional>

class UiHost;

class CReportSetupDlg {
public:
    static constexpr const char* kCaption = "Report Setup Dialog";

    // The font from the program's report font options.
    CReportSetupDlg();

    // A report-type button: presets the criteria for that kind of report, then does what
    // "&Persons..." does. The kind itself is taken from the buttons when OK is pressed.
    void OnReportTypeButton(int16_t kind, UiHost& host);
    // The presets alone.
    void ApplyPresets(int16_t kind);
    // "&Persons...": the People Selection dialog over m_peopleDlg; on its OK the chosen sort
    // key takes effect. Does nothing while that dialog is already open. True on OK.
    bool OnPersonsButton(UiHost& host);

    // "&Font...": the report font as the font dialog is to show it, its height converted from
    // the printer's units to the screen's; a default font when there is none.
    SurfaceFont FontForDialog(int screenPixelsPerInch, int printerPixelsPerInch) const;
    // The font dialog's OK: the chosen font (in screen units) back in printer units becomes the
    // report font, and its face and height the program's options.
    void OnFontChosen(const SurfaceFont& chosen, int screenPixelsPerInch, int printerPixelsPerInch);

    // The base report font; empty when a chosen font could not be made, and the reports then
    // draw in the surface's own font.
    std::optional<SurfaceFont> m_font;
    CPeopleSelectDlg m_peopleDlg;
    int16_t m_nReportKind = 0;  // 0 to 6
    int16_t m_nPictureSize = 1; // 1 to 9
    bool m_bBorder = true;
    bool m_bFooter = true;
    bool m_bHeader = true;

private:
    bool m_bPeopleOpen = false;
};

// a × b ÷ c rounded to the nearest whole number, halves away from zero, as the old platform's
// multiply-divide did; -1 when c is 0.
int MulDivRound(int a, int b, int c);
