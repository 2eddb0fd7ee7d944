#pragma once
// One row of the descendents outline: a descendent of the current person (or the current
// person itself), or a partner of the person of the row it follows.

#include <cstdint>

struct CDescendentRow {
    bool m_bPartner = false;
    int m_nTop = 0; // y of the row's top on its page
    // The outline depth of this row. The person's own generation mark says the same unless the
    // person is listed twice (as a descendent and as a partner), when it holds the later one.
    int m_nGeneration = 0;
    // Bit v: a tree line at the column of depth v passes through this row to a later row.
    uint32_t m_passLines = 0;
};
