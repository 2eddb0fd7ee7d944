#pragma once
// The progress display of every long operation: a range, a position and a repaint roughly once
// per cent. The window itself belongs to the UiHost; this class decides when it repaints.

#include "platform/UiHost.h"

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

private:
    void Repaint();

    std::string m_strMessage;
    uint16_t m_nStart = 0;
    uint16_t m_nEnd = 1;
    uint16_t m_nPos = 0;
    uint16_t m_nStep = 1;
    int m_nRepaints = 0;
    std::unique_ptr<ProgressWindow> m_window;
};
