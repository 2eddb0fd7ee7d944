#pragma once
// The "Report Type" buttons of the Report Setup dialog, in group order (their index is the
// report kind), with the selection criteria each one presets before the People Selection
// dialog opens.

#include <cstdint>
#include <span>
#include <string_view>

struct ReportTypeButton {
    int16_t kind;
    int controlId;
    std::string_view label;
    int16_t sortOrder;  // the sort key preset
    bool onlyAlive;     // "Only people still alive" preset on or off
    bool geneticOnly;   // switches the genetic link on (never off)
    bool onePersonOnly; // both generation limits 0, page header and border off
};

std::span<const ReportTypeButton> ReportTypeButtons();
// Null for a kind outside 0 to 6.
const ReportTypeButton* FindReportTypeButton(int kind);
// The radio group's first control.
constexpr int kReportTypeGroupControl = 116;
