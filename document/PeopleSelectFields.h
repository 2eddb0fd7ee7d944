#pragma once
// The People Selection & Ordering dialog as a table: its criteria, in the order of its data
// exchange, and its sort-key buttons, in group order. The window lays the controls out from
// these and kinfolio-cli makes its options from them, so the two always offer the same.

#include "document/CPeopleSelectDlg.h"
#include "platform/DialogField.h"

#include <cstdint>
#include <span>
#include <string_view>

std::span<const DialogField<CPeopleSelectDlg>> SelectionCriteria();

struct SortKeyChoice {
    int16_t key; // the value of m_nSortOrder and g_nSortOrder
    int controlId;
    std::string_view label;   // the button's text
    std::string_view keyword; // kinfolio-cli --sort
};

// The five buttons of the "Sort By" group.
std::span<const SortKeyChoice> SortKeyChoices();
// The radio group's first control: its value is the sort key.
constexpr int kSortGroupControl = 124;
// --sort none: no button checked, every person to the middle.
constexpr std::string_view kNoSortKeyword = "none";
