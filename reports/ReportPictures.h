#pragma once
// The persons' pictures of one report run, each file read once for the whole run.
//
// How a report uses it: call CReport::ReportPicture(person) while laying out (Paginate) to
// learn the picture's size (GetRect() of the result, times the picture size of Report Setup),
// and call it again for the same person while drawing (PrintPage) to draw it (DrawScaled into
// the rectangle the layout gave it). The first call reads the file through the document's
// ResolvePicturePath and CDib, exactly as the form does; every later call, on any page, is
// answered from memory. A report that lays out nothing in advance simply asks while drawing.
//
// A picture that cannot be read is reported once, through the document's UiHost, when it is
// first asked for, never again for each page it would have stood on; after that, and for an
// empty path or a missing file (which give no message at all), the answer is null and the
// report draws what it draws for a person without a picture. Persons sharing a stored path
// share the one reading.
//
// The answer stays valid until the next call. Pictures are kept in memory up to a budget; one
// asked for beyond it is read again, quietly, when it is drawn, so a run over thousands of
// large pictures does not hold them all at once.

#include "document/CDib.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class CKinfolioDoc;

class ReportPictures {
public:
    explicit ReportPictures(const CKinfolioDoc& doc, size_t keptBytes = kDefaultKeptBytes);
    ~ReportPictures();
    ReportPictures(const ReportPictures&) = delete;
    ReportPictures& operator=(const ReportPictures&) = delete;

    // The picture stored as this path (a person's m_strPicture), or null when there is none
    // that can be drawn.
    const CDib* Get(std::string_view storedPath);

    // How many files were read, for tests of the once-only rule.
    size_t ReadCount() const { return m_reads; }

    static constexpr size_t kDefaultKeptBytes = size_t{512} << 20;

private:
    struct Entry {
        bool usable = false;        // it loaded and holds a bitmap
        std::string resolved;       // where it was found
        std::unique_ptr<CDib> kept; // null when it was past the budget
    };
    const CDib* Reload(const Entry& entry);

    const CKinfolioDoc& m_doc;
    size_t m_budget;
    size_t m_keptBytes = 0;
    size_t m_reads = 0;
    std::unordered_map<std::string, Entry> m_entries;
    std::unique_ptr<CDib> m_scratch; // the last picture read past the budget
};
