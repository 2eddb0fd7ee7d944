#pragma once
// The base of the seven reports: page metrics and margins, the page header, footer and border,
// the report fonts, and the helpers that place and flow text.
//
// A report is made for one print or preview run. SelectPersons chooses and orders its persons,
// Paginate lays out every page once and records what each holds, and PrintPage then draws
// whichever page the print information names, in any order and as often as asked, from that
// record alone.

#include "platform/PrintInfo.h"
#include "platform/Surface.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDib;
class CKinfolioDoc;
class CPerson;
class CReportSetupDlg;
class ReportPictures;

// The parts of the page frame that DrawPageFrame may draw.
enum PageFrameParts : unsigned {
    PF_BORDER = 1,
    PF_HEADER = 2,
    PF_FOOTER = 4,
    PF_ALL = 0x7FFF,
};

class CReport {
public:
    // The subclass sets its real title after this.
    CReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo);
    virtual ~CReport();
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    // Lays out the whole report and sets the page count of the print information.
    virtual void Paginate() = 0;
    // Draws page m_nCurPage of the print information from the recorded layout, ending with the
    // page frame.
    virtual void PrintPage() = 0;
    // Fills m_persons by the selection criteria and the sort order.
    virtual void SelectPersons();

    // Any page after Paginate, in any order, as often as asked: the printer, the preview, PDF
    // and PNG files all draw through this.
    void DrawPage(int page) {
        m_pInfo->m_nCurPage = page;
        PrintPage();
    }
    int GetPageCount() const { return m_pInfo->GetMaxPage(); }

    const std::string& GetTitle() const { return m_strTitle; }
    const std::vector<CPerson*>& GetPersons() const { return m_persons; }
    const SurfaceRect& GetBody() const { return m_rectBody; }

    // The header band (a line of the 1.2 times larger header font, a fifth of a line above and
    // below) and the footer band (a line of the base font with the same space), for a line of
    // the given height.
    static int HeaderBandHeight(int lineHeight);
    static int FooterBandHeight(int lineHeight);

protected:
    // "  " + text, and for a selection of relatives the person they are related to.
    void SetTitle(std::string_view text);
    // The parts asked for (PF_ flags) that the report settings switch on: header, footer, border.
    void DrawPageFrame(unsigned parts);

    void SelectBaseFont();
    // The base font scaled, bold and upright; nothing is selected when there is no base font.
    void SelectBoldFont(double scale);
    // The base font in italic, normal weight.
    void SelectItalicFont();

    int GetTextWidth(std::string_view text) const;
    void PutText(int x, int y, std::string_view text);
    void PutTextCentered(int x, int y, std::string_view text);
    void PutTextRight(int x, int y, std::string_view text);

    // Places one word at (x, y), first wrapping to (xWrap, next line) when it would pass
    // xLimit; x moves past the word. A word wider than the whole column is broken at the limit
    // and continued on the lines below. The Measure forms move x and y without drawing, so that
    // Paginate predicts exactly what PrintPage will draw.
    void FlowWord(int& x, int& y, int xWrap, int xLimit, std::string_view text);
    void MeasureFlowWord(int& x, int& y, int xWrap, int xLimit, std::string_view text);
    // The same for each blank-separated word of the text, each with one blank after it.
    void FlowText(int& x, int& y, int xWrap, int xLimit, std::string_view text);
    void MeasureFlowText(int& x, int& y, int xWrap, int xLimit, std::string_view text);
    // While set, FlowWord and FlowText draw only the words whose line lies in top..bottom
    // (bottom excluded) and measure the rest: a block continued over several pages draws on
    // each only the lines that fall on it.
    void SetFlowBand(int top, int bottom) {
        m_nFlowBandTop = top;
        m_nFlowBandBottom = bottom;
    }
    void ClearFlowBand() { SetFlowBand(INT_MIN, INT_MAX); }
    bool InFlowBand(int y) const { return y >= m_nFlowBandTop && y < m_nFlowBandBottom; }

    // Flows the text from (x, y) within x..xRight and frames it, at least minLines high; y ends
    // on the box's last line.
    void DrawTextBox(int x, int& y, int xRight, int minLines, std::string_view text);

    // The report settings of the document.
    const CReportSetupDlg& Setup() const;

    // Every person's children, each list in the registry's order, built once per run for the
    // reports that walk down the generations; the progress display counts the registry.
    using ChildrenMap = std::unordered_map<const CPerson*, std::vector<CPerson*>>;
    ChildrenMap BuildChildrenMap() const;

    // The person's picture for this run: read at the first call, from memory after; null when
    // the person has none that can be drawn. Ask in Paginate to measure and again in PrintPage
    // to draw; a picture that cannot be read is reported once per run (reports/ReportPictures.h).
    // The answer stays valid until the next call.
    const CDib* ReportPicture(const CPerson& person);

    Surface* m_pDC;                  // not owned; the same for every page of the run
    CKinfolioDoc* m_pDoc;            // not owned
    std::vector<CPerson*> m_persons; // in report order; the persons belong to the document
    PrintInfo* m_pInfo;              // not owned
    int16_t m_nAncestorGens = 0;
    int16_t m_nDescendantGens = 0;
    int16_t m_nPixPerInchX = 0;
    int16_t m_nPixPerInchY = 0;
    int16_t m_nPageWidth = 0;
    int16_t m_nPageHeight = 0;
    int16_t m_nLineHeight = 0;
    int16_t m_nAscent = 0;
    SurfaceRect m_rectMargins; // the four margin widths, not a rectangle on the page
    SurfaceRect m_rectBody;
    std::string m_strTitle;

    // Shared by every report for the whole run, made anew by each selection.
    static std::optional<SurfaceFont> s_fontBold;
    static std::optional<SurfaceFont> s_fontItalic;

private:
    std::unique_ptr<ReportPictures> m_pictures; // made at the first picture asked for
    int m_nFlowBandTop = INT_MIN;
    int m_nFlowBandBottom = INT_MAX;

    template <bool Draw>
    void PlaceWord(int& x, int& y, int xWrap, int xLimit, std::string_view text);
    // The bytes of the longest start of the text (at least one character) no wider than width;
    // textWidth is the whole text's.
    size_t FittingPrefix(std::string_view text, int width, int textWidth) const;
    template <bool Draw> void Flow(int& x, int& y, int xWrap, int xLimit, std::string_view text);
};
