#pragma once
// The program-wide report values that a report command sets as the dialogs would (the sort key,
// the margins, the report font, the tree chart options), put back when the command ends, so that
// commands run in one process do not see each other's settings.

#include "document/PrintOptions.h"
#include "document/TreeOptions.h"
#include "records/CPerson.h"

#include <string>

class ReportSettingsScope {
public:
    ReportSettingsScope() = default;
    ~ReportSettingsScope() {
        g_nSortOrder = m_sortOrder;
        g_fMarginLeft = m_left;
        g_fMarginTop = m_top;
        g_fMarginRight = m_right;
        g_fMarginBottom = m_bottom;
        g_strPrintFontFace = m_face;
        g_nPrintFontHeight = m_height;
        g_bTreePicture = m_tree[0];
        g_nTreeNameFormat = m_tree[1];
        g_nTreeOrientation = m_tree[2];
        g_bTreeBiography = m_tree[3];
        g_bTreeYears = m_tree[4];
    }
    ReportSettingsScope(const ReportSettingsScope&) = delete;
    ReportSettingsScope& operator=(const ReportSettingsScope&) = delete;

private:
    int16_t m_sortOrder = g_nSortOrder;
    float m_left = g_fMarginLeft, m_top = g_fMarginTop, m_right = g_fMarginRight,
          m_bottom = g_fMarginBottom;
    std::string m_face = g_strPrintFontFace;
    int16_t m_height = g_nPrintFontHeight;
    int16_t m_tree[5] = {g_bTreePicture, g_nTreeNameFormat, g_nTreeOrientation, g_bTreeBiography,
                         g_bTreeYears};
};
