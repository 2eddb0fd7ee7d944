/*
 * Reads the page metrics from the output surface once and supplies the text, font and frame steps
 * that concrete reports draw with. Line height, header and footer bands and the body rectangle are
 * derived in the constructor, and the flow helpers then advance by that line height. Word
 * placement has a single implementation, PlaceWord, compiled in a drawing and a measuring form, so
 * both take the same wrapping decisions. The font helpers leave their font selected on the
 * surface, so a caller that needs the base font again has to select it.
 */
#include "reports/CReport.h"

#include "platform/CountedProgress.h"

#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "document/PrintOptions.h"
#include "platform/Clock.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"
#include "reports/ReportPictures.h"

#include <algorithm>
#include <cstdio>

std::optional<SurfaceFont> CReport::s_fontBold;
std::optional<SurfaceFont> CReport::s_fontItalic;

namespace {

constexpr SurfaceColor kBlack{0, 0, 0};
constexpr SurfaceColor kBandGrey{250, 250, 250};
constexpr unsigned kBandText = DT_VCENTER | DT_SINGLELINE;

// The footer's date, "%B %d, %Y" in English whatever the user's locale: "March 05, 2024".
std::string FormatFooterDate(const clock_today::LocalDate& d) {
    static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    // A month outside 1 to 12 gives an empty name instead of reading past the table; the result
    // then begins with a blank, as in " 05, 2024".
    const char* month = d.month >= 1 && d.month <= 12 ? kMonths[d.month - 1] : "";
    char day[16];
    std::snprintf(day, sizeof day, "%02d", d.day);
    char year[16];
    std::snprintf(year, sizeof year, "%04d", d.year);
    return std::string(month) + " " + day + ", " + year;
}

} // namespace

CReport::CReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo)
    : m_pDC(pDC), m_pDoc(pDoc), m_pInfo(pInfo) {
    SetTitle("");

    // The font has to be selected first, because the metrics read next are those of the surface's
    // current font. With no base font in the settings, whatever font the surface already has is
    // measured.
    SelectBaseFont();
    SurfaceTextMetrics tm = m_pDC->GetTextMetrics();
    m_nLineHeight = static_cast<int16_t>(tm.height);
    m_nAscent = static_cast<int16_t>(tm.ascent);

    m_nPixPerInchX = static_cast<int16_t>(m_pDC->PixelsPerInchX());
    m_nPixPerInchY = static_cast<int16_t>(m_pDC->PixelsPerInchY());
    m_nPageWidth = static_cast<int16_t>(m_pDC->PageWidth());
    m_nPageHeight = static_cast<int16_t>(m_pDC->PageHeight());

    // The margin options are in inches, so each is multiplied by the resolution of its own axis
    // and truncated: 0.75 at 600 pixels per inch gives 450.
    m_rectMargins.left = static_cast<int>(m_nPixPerInchX * g_fMarginLeft);
    m_rectMargins.top = static_cast<int>(m_nPixPerInchY * g_fMarginTop);
    m_rectMargins.right = static_cast<int>(m_nPixPerInchX * g_fMarginRight);
    m_rectMargins.bottom = static_cast<int>(m_nPixPerInchY * g_fMarginBottom);

    // The bands stay reserved when the header or footer is switched off, so that switching
    // them never moves the body.
    m_rectBody.left = m_rectMargins.left;
    m_rectBody.top = m_rectMargins.top + HeaderBandHeight(m_nLineHeight);
    m_rectBody.right = m_nPageWidth - m_rectMargins.right;
    m_rectBody.bottom = m_nPageHeight - m_rectMargins.bottom - FooterBandHeight(m_nLineHeight);
}

CReport::~CReport() = default;

// The band factors 1.68 and 1.4 are applied exactly: in binary floating point 1.4 x 45 comes
// out as 62.99999..., which would cost the footer of the standard font a unit.
int CReport::HeaderBandHeight(int lineHeight) {
    // Widened before multiplying, and the fraction is dropped: a line height of 45 gives 7560 /
    // 100 = 75.
    return static_cast<int>(static_cast<long long>(lineHeight) * 168 / 100);
}

int CReport::FooterBandHeight(int lineHeight) {
    return static_cast<int>(static_cast<long long>(lineHeight) * 14 / 10);
}

const CReportSetupDlg& CReport::Setup() const {
    return m_pDoc->m_reportSetup;
}

const CDib* CReport::ReportPicture(const CPerson& person) {
    if (!m_pictures)
        m_pictures = std::make_unique<ReportPictures>(*m_pDoc);
    return m_pictures->Get(person.m_strPicture);
}

void CReport::SetTitle(std::string_view text) {
    m_strTitle = "  ";
    m_strTitle += text;
    // The setting is read at the moment of the call, so a later change to it does not alter a
    // title already built.
    if (Setup().m_peopleDlg.m_bGeneticOnly) {
        m_strTitle += " for ancestors and descendents of ";
        m_strTitle += CNameParts(m_pDoc->m_current.GetName()).FormatInitialsLast();
    }
}

void CReport::SelectBaseFont() {
    const std::optional<SurfaceFont>& base = Setup().m_font;
    if (base)
        m_pDC->SelectFont(*base);
}

void CReport::SelectBoldFont(double scale) {
    const std::optional<SurfaceFont>& base = Setup().m_font;
    // Dropped before the check, so without a base font the stored font ends up empty and the
    // surface keeps its current one. Each call rebuilds it, so it holds the scale of the latest
    // call.
    s_fontBold.reset();
    if (!base)
        return;
    SurfaceFont font = *base;
    font.height = static_cast<int>(font.height * scale);
    font.weight = 700;
    font.italic = false;
    s_fontBold = font;
    m_pDC->SelectFont(*s_fontBold);
}

void CReport::SelectItalicFont() {
    const std::optional<SurfaceFont>& base = Setup().m_font;
    s_fontItalic.reset();
    if (!base)
        return;
    SurfaceFont font = *base;
    font.weight = 400;
    font.italic = true;
    s_fontItalic = font;
    m_pDC->SelectFont(*s_fontItalic);
}

int CReport::GetTextWidth(std::string_view text) const {
    return m_pDC->GetTextExtent(text);
}

void CReport::PutText(int x, int y, std::string_view text) {
    m_pDC->TextOut(x, y, text);
}

void CReport::PutTextCentered(int x, int y, std::string_view text) {
    // The half width is rounded down: centred on x = 100, a text 31 wide starts at 85.
    m_pDC->TextOut(x - GetTextWidth(text) / 2, y, text);
}

void CReport::PutTextRight(int x, int y, std::string_view text) {
    m_pDC->TextOut(x - GetTextWidth(text), y, text);
}

void CReport::FlowWord(int& x, int& y, int xWrap, int xLimit, std::string_view text) {
    PlaceWord<true>(x, y, xWrap, xLimit, text);
}

void CReport::MeasureFlowWord(int& x, int& y, int xWrap, int xLimit, std::string_view text) {
    PlaceWord<false>(x, y, xWrap, xLimit, text);
}

namespace {

// The byte length of the first n code points of the text (the whole text if it has fewer).
size_t CodePointsPrefix(std::string_view text, size_t n) {
    // Takes each character's first byte, then its UTF-8 continuation bytes (10xxxxxx), so a cut
    // never falls inside a character. For n = 1 a text starting with a two-byte letter gives 2.
    size_t i = 0;
    for (size_t cp = 0; cp < n && i < text.size(); ++cp) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

size_t CountCodePoints(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

size_t CReport::FittingPrefix(std::string_view text, int width, int textWidth) const {
    // Start from the share of the text that its average character width promises, then step
    // to the exact point: each measure is of a prefix about a line long, never the whole text.
    const size_t count = CountCodePoints(text);
    // Assumes evenly wide characters: with 200 characters 2000 wide and a width of 500 the search
    // starts at 50. A negative width counts as 0, and the clamp raises the result to at least 1.
    size_t n =
        textWidth > 0
            ? static_cast<size_t>(static_cast<long long>(count) * std::max(width, 0) / textWidth)
            : count;
    n = std::clamp<size_t>(n, 1, count);
    // Stops at one character even if that is still too wide, so PlaceWord always has something to
    // cut off and its loop ends.
    while (n > 1 && GetTextWidth(text.substr(0, CodePointsPrefix(text, n))) > width)
        --n;
    while (n < count && GetTextWidth(text.substr(0, CodePointsPrefix(text, n + 1))) <= width)
        ++n;
    return CodePointsPrefix(text, n);
}

// A word wider than the whole column still moves down a line first; then, rather than run
// past the limit and off the paper, it is broken where it reaches the limit and goes on at
// xWrap on the lines below.
template <bool Draw>
void CReport::PlaceWord(int& x, int& y, int xWrap, int xLimit, std::string_view text) {
    int w = GetTextWidth(text);
    if (x + w > xLimit) {
        x = xWrap;
        y += m_nLineHeight;
    }
    // A column without any width is left out of the breaking; otherwise the word would go down the
    // page one character to a line.
    while (x + w > xLimit && xLimit > xWrap && !text.empty()) {
        const size_t cut = FittingPrefix(text, xLimit - x, w);
        // The rest fits, or is one character that cannot be split. It is placed after the loop, so
        // that y does not move down another line for nothing.
        if (cut >= text.size())
            break;
        const std::string_view piece = text.substr(0, cut);
        const int pieceWidth = GetTextWidth(piece);
        if constexpr (Draw)
            if (InFlowBand(y))
                PutText(x, y, piece);
        text.remove_prefix(cut);
        // Subtracting saves measuring a long remainder on every line. The result is an estimate,
        // since the widths of pieces need not add up to the width of the whole, so it is measured
        // again once it seems to fit.
        w = std::max(0, w - pieceWidth);
        x = xWrap;
        y += m_nLineHeight;
        if (w <= xLimit - xWrap)
            w = GetTextWidth(text); // the last piece exactly
    }
    if constexpr (Draw)
        if (InFlowBand(y))
            PutText(x, y, text);
    x += w;
}

template <bool Draw>
void CReport::Flow(int& x, int& y, int xWrap, int xLimit, std::string_view text) {
    std::string word;
    size_t i = 0;
    while (i < text.size()) {
        // Leading and repeated blanks are skipped, so they add no width; a text of blanks alone
        // leaves x and y as they were.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos)
            end = text.size();
        word.assign(text.substr(i, end - i));
        // The added blank counts in the width, so a word also wraps when only its blank would pass
        // xLimit.
        word += ' ';
        if constexpr (Draw)
            FlowWord(x, y, xWrap, xLimit, word);
        else
            MeasureFlowWord(x, y, xWrap, xLimit, word);
        i = end;
    }
}

void CReport::FlowText(int& x, int& y, int xWrap, int xLimit, std::string_view text) {
    Flow<true>(x, y, xWrap, xLimit, text);
}

void CReport::MeasureFlowText(int& x, int& y, int xWrap, int xLimit, std::string_view text) {
    Flow<false>(x, y, xWrap, xLimit, text);
}

void CReport::DrawTextBox(int x, int& y, int xRight, int minLines, std::string_view text) {
    const int y0 = y;
    // Only the copy moves along the line; x is still needed as the wrap position and the left edge
    // of the frame.
    int xFlow = x;
    FlowText(xFlow, y, x, xRight, text);
    const int yMin = y0 + (minLines - 1) * m_nLineHeight;
    if (y < yMin)
        y = yMin;
    m_pDC->FrameRect({x - 3, y0 - 3, xRight + 3, y + m_nLineHeight + 3}, kBlack);
}

void CReport::DrawPageFrame(unsigned parts) {
    const CReportSetupDlg& setup = Setup();
    // Transparent, so that the texts do not paint their own background over the grey bands.
    m_pDC->SetBkMode(SurfaceBkMode::transparent);
    const SurfaceBrush grey{kBandGrey};
    const SurfacePen previousPen = m_pDC->SelectPen(SurfacePen{1, kBlack});

    const SurfaceRect header{m_rectBody.left, m_rectBody.top - HeaderBandHeight(m_nLineHeight),
                             m_rectBody.right, m_rectBody.top};
    const SurfaceRect footer{m_rectBody.left, m_rectBody.bottom, m_rectBody.right,
                             m_rectBody.bottom + FooterBandHeight(m_nLineHeight)};

    if ((parts & PF_HEADER) && setup.m_bHeader) {
        SurfaceBrush previous = m_pDC->SelectBrush(grey);
        m_pDC->Rectangle(header);
        m_pDC->SelectBrush(previous);
        SelectBoldFont(1.2);
        m_pDC->DrawText("Page " + std::to_string(m_pInfo->m_nCurPage) + "  ", header,
                        DT_RIGHT | kBandText);
        m_pDC->DrawText(m_strTitle, header, DT_LEFT | kBandText);
        SelectBaseFont();
    }
    if ((parts & PF_FOOTER) && setup.m_bFooter) {
        SurfaceBrush previous = m_pDC->SelectBrush(grey);
        m_pDC->Rectangle(footer);
        m_pDC->SelectBrush(previous);
        // Drawn in the font that is current: the base font after a header, otherwise the one the
        // caller left selected.
        m_pDC->DrawText(FormatFooterDate(clock_today::Today()) + "  ", footer,
                        DT_RIGHT | kBandText);
        m_pDC->DrawText("  " + m_pDoc->GetTitle(), footer, DT_LEFT | kBandText);
        SelectBaseFont();
    }
    if ((parts & PF_BORDER) && setup.m_bBorder)
        m_pDC->FrameRect(m_rectBody, kBlack);

    m_pDC->SelectPen(previousPen);
    m_pDC->SetBkMode(SurfaceBkMode::opaque);
}

CReport::ChildrenMap CReport::BuildChildrenMap() const {
    ChildrenMap children;
    CountedProgress progress(m_pDoc->Host(), "Building Descendent Map...",
                             m_pDoc->m_mapPersons.size());
    children.reserve(m_pDoc->m_mapPersons.size());
    size_t k = 0;
    for (auto& entry : m_pDoc->m_mapPersons) {
        progress.Item(k++);
        CPerson* x = entry.value.get();
        // Names that match no person are passed over. A person nobody names as an ancestor gets no
        // entry at all, so users must look up with find and expect a miss.
        for (const std::string& name : x->GetAncestors())
            if (const CPerson* parent = m_pDoc->LookupPerson(name))
                children[parent].push_back(x);
    }
    return children;
}
