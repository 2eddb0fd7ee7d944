/*
 * Turns position updates into a limited number of repaints and regular chances to cancel. SetPos
 * repaints on multiples of the step and at the end of the range; its other calls go to Check,
 * which reads the clock only now and then. Both routes reach KeepAlive, which throws
 * OperationCancelled, so the constructor and Reset can throw too. Without a window, repaints are
 * counted but nothing is thrown.
 */
#include "platform/ProgressDlg.h"

#include "platform/OperationCancelled.h"

#include <cstdio>

CProgressDlg::CProgressDlg(UiHost& host, const std::string& message, uint16_t start, uint16_t end)
    : m_window(host.OpenProgressWindow()) {
    m_lastLook = m_lastKeepAlive = std::chrono::steady_clock::now();
    Reset(message, start, end);
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::Reset(const std::string& message, uint16_t start, uint16_t end) {
    m_strMessage = message;
    m_nStart = start;
    // Fraction divides by the width of the range, so an empty one is widened: 5 to 5 becomes 5 to
    // 6.
    m_nEnd = start >= end ? static_cast<uint16_t>(start + 1) : end;
    m_nPos = start;
    uint16_t step = static_cast<uint16_t>(static_cast<uint16_t>(m_nEnd - m_nStart) / 100u);
    m_nStep = step == 0 ? 1 : step;
    if (m_window)
        m_window->SetMessage(m_strMessage);
    SetPos(start);
}

void CProgressDlg::SetPos(uint16_t pos) {
    // The start is exempt because Reset has already set m_nPos to it and still wants the first
    // repaint.
    if (pos != m_nStart && pos == m_nPos) {
        Check();
        return;
    }
    if (pos < m_nStart)
        m_nPos = m_nStart;
    else if (pos > m_nEnd)
        m_nPos = m_nEnd;
    else
        m_nPos = pos;
    // With a range of 0 to 1000 the step is 10: 437 only checks, 440 repaints.
    if (m_nPos % m_nStep != 0 && m_nPos != m_nEnd) {
        Check();
        return;
    }
    Repaint();
}

void CProgressDlg::Repaint() {
    ++m_nRepaints;
    if (!m_window)
        return;
    m_window->Repaint(m_nPos, m_nStart, m_nEnd);
    KeepAlive();
}

void CProgressDlg::Check() {
    if (!m_window || ++m_nCalls < m_nCallsPerLook)
        return;
    m_nCalls = 0;
    using namespace std::chrono;
    const steady_clock::time_point now = steady_clock::now();
    const auto sinceLook = now - m_lastLook;
    // A look 0.1 ms after the last doubles the calls per look, one after 3 ms halves them.
    m_lastLook = now;
    // Aim at about one look per millisecond.
    if (sinceLook < microseconds(500) && m_nCallsPerLook < (1u << 20))
        m_nCallsPerLook *= 2;
    else if (sinceLook > milliseconds(2) && m_nCallsPerLook > 1)
        m_nCallsPerLook /= 2;
    if (now - m_lastKeepAlive >= kKeepAliveEvery)
        KeepAlive();
}

// Callers make sure that m_window is set.
void CProgressDlg::KeepAlive() {
    m_lastKeepAlive = std::chrono::steady_clock::now();
    if (m_window->KeepAlive())
        throw OperationCancelled();
}

float CProgressDlg::Fraction() const {
    return static_cast<float>(static_cast<uint16_t>(m_nPos - m_nStart)) /
           static_cast<float>(static_cast<uint16_t>(m_nEnd - m_nStart));
}

int CProgressDlg::Split(int innerWidth, float fraction) {
    return static_cast<int>(static_cast<float>(innerWidth) * fraction);
}

std::string CProgressDlg::PercentText(float fraction) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%1.0f%%", static_cast<double>(fraction) * 100.0);
    return buf;
}
