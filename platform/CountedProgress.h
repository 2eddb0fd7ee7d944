#pragma once
// A progress display over a count of persons or rows, shown from 1 to the count and advanced
// to i + 1 for item i. The display counts in 16 bits; a larger count is shown in halves,
// quarters... so that the bar still runs once from start to end.

#include "platform/ProgressDlg.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CountedProgress {
public:
    CountedProgress(UiHost& host, const std::string& message, size_t count)
        : m_shift(ShiftFor(count)),
          m_dlg(host, message, 1, static_cast<uint16_t>(count >> m_shift)) {}

    // Item i (from 0) is being done.
    void Item(size_t i) { m_dlg.SetPos(static_cast<uint16_t>((i + 1) >> m_shift)); }
    // Work after the last item that shows no progress of its own.
    void Check() { m_dlg.Check(); }

    static unsigned ShiftFor(size_t count) {
        unsigned shift = 0;
        while ((count >> shift) > 0xFFFF)
            ++shift;
        return shift;
    }

private:
    unsigned m_shift;
    CProgressDlg m_dlg;
};
