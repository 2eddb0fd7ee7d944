#pragma once
// What the print loop and a report tell each other: the page to draw now, and the number of
// pages the report found when it laid itself out.

class PrintInfo {
public:
    int m_nCurPage = 1; // 1-based

    void SetMaxPage(int pages) { m_nMaxPage = pages; }
    int GetMaxPage() const { return m_nMaxPage; }

private:
    int m_nMaxPage = 0;
};
