/*
 * Keeps the report types in one table whose row number equals the kind, which lets the lookup
 * index it directly. Moving a row without renumbering would return the wrong button.
 */
#include "document/ReportTypeButtons.h"

#include <array>

std::span<const ReportTypeButton> ReportTypeButtons() {
    static const std::array<ReportTypeButton, 7> buttons = {{
        {0, 116, "&Full Details", 0, false, false, false},
        {1, 117, "&Mosaic of Pictures", 4, false, false, false},
        {2, 125, "&Birthdays", 3, true, false, false},
        {3, 118, "&Tree Chart", 2, false, true, false},
        {4, 126, "&Descendents", 2, false, true, false},
        {5, 119, "&Life Lines", 2, false, false, false},
        {6, 149, "&Individuals", 2, false, true, true},
    }};
    return buttons;
}

const ReportTypeButton* FindReportTypeButton(int kind) {
    const auto buttons = ReportTypeButtons();
    // Tested before the cast, since -1 would become a huge index; 7 is already outside.
    if (kind < 0 || kind >= static_cast<int>(buttons.size()))
        return nullptr;
    return &buttons[static_cast<size_t>(kind)];
}
