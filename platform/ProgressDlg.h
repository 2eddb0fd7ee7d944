#pragma once
// The progress display of every long operation: a range, a position and a repaint roughly once
// per cent. The window itself belongs to the UiHost; this class decides when it repaints, and
// when the window may let the rest of the program breathe: at every repaint and, between them,
// every few tens of milliseconds. When the user cancelled, SetPos and Check throw
// OperationCancelled.

#include "platform/UiHost.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class CProgressDlg {
public:
    CProgressDlg(UiHost& host, const std::string& message, uint16_t start, uint16_t end);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    void Reset(const std::string& message, uint16_t start, uint16_t end);
    void SetPos(uint16_t pos);
    // For work between positions (a pass that shows no progress of its own): as cheap as a
    // counter on most calls.
    void Check();

    const std::string& Message() const { return m_strMessage; }
    uint16_t Start() const { return m_nStart; }
    uint16_t End() const { return m_nEnd; }
    uint16_t Pos() const { return m_nPos; }
    uint16_t Step() const { return m_nStep; }
    int RepaintCount() const { return m_nRepaints; }

    // The fraction shown, and the split of an inner bar of the given width (truncated).
    float Fraction() const;
    static int Split(int innerWidth, float fraction);
    // "%1.0f%%" of the fraction.
    static std::string PercentText(float fraction);

    // How long the window may go without a chance to repaint and take the Cancel click.
    static constexpr std::chrono::milliseconds kKeepAliveEvery{30};

private:
    void Repaint();
    void KeepAlive();

    std::string m_strMessage;
    uint16_t m_nStart = 0;
    uint16_t m_nEnd = 1;
    uint16_t m_nPos = 0;
    uint16_t m_nStep = 1;
    int m_nRepaints = 0;
    std::unique_ptr<ProgressWindow> m_window;
    // The clock is read once in m_nCallsPerLook calls, a number that follows the pace of the
    // calls so that neither a loop of quick steps nor one of slow steps misses its turn.
    uint32_t m_nCalls = 0;
    uint32_t m_nCallsPerLook = 1;
    std::chrono::steady_clock::time_point m_lastLook;
    std::chrono::steady_clock::time_point m_lastKeepAlive;
};
