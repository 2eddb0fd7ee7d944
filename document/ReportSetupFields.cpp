/*
 * Builds the table of dialog fields once and hands out a view of it. The margin rows point
 * straight at the program-wide values, while the picture size and check box rows hold member
 * pointers and so need a dialog object to reach a value. Row order is part of the result, since
 * callers see the array as it stands.
 */
#include "document/ReportSetupFields.h"

#include "document/PrintOptions.h"

#include <array>

namespace {

using Field = DialogField<CReportSetupDlg>;
using Kind = Field::Kind;
using D = CReportSetupDlg;

// Fixes the lower limit at 0; the caller gives the upper one, 11 for top and bottom and 8 for left
// and right, which must agree with the range in the help text.
Field Margin(int id, std::string_view label, std::string_view option, std::string_view help,
             float* value, double maximum) {
    Field f{Kind::number, id, label, option, help};
    f.number = value;
    f.minimum = 0;
    f.maximum = maximum;
    return f;
}

Field Check(int id, std::string_view label, std::string_view option, std::string_view help,
            bool D::*member) {
    Field f{Kind::check, id, label, option, help};
    f.flag = member;
    return f;
}

} // namespace

std::span<const DialogField<CReportSetupDlg>> ReportSetupFields() {
    // Being static, the array outlives the call, so the returned span stays valid.
    static const std::array<Field, 8> fields = [] {
        Field picture{Kind::integer, 124, "Picture &Size:", "picture-size",
                      "picture magnification (1 to 9)"};
        picture.integer = &D::m_nPictureSize;
        picture.minimum = 1;
        picture.maximum = 9;
        return std::array<Field, 8>{
            picture,
            Margin(123, "Bottom:", "margin-bottom", "bottom margin in inches (0 to 11)",
                   &g_fMarginBottom, 11),
            Margin(120, "Left:", "margin-left", "left margin in inches (0 to 8)", &g_fMarginLeft,
                   8),
            Margin(121, "Right:", "margin-right", "right margin in inches (0 to 8)",
                   &g_fMarginRight, 8),
            Margin(122, "Top:", "margin-top", "top margin in inches (0 to 11)", &g_fMarginTop, 11),
            Check(152, "Print Page Border", "border", "print the page border", &D::m_bBorder),
            Check(151, "Print Page Footer", "footer", "print the page footer", &D::m_bFooter),
            Check(150, "Print Page Header", "header", "print the page header", &D::m_bHeader),
        };
    }();
    return fields;
}
