/*
 * Answers picture requests from a map keyed by the stored path, filled at the first request for
 * each path. A usable picture is either kept in its entry or, past the byte budget, held in the
 * single scratch slot and loaded again through Reload when next asked for.
 */
#include "reports/ReportPictures.h"

#include "document/CKinfolioDoc.h"
#include "platform/UiHost.h"

namespace {

// The second reading of a picture already reported: its messages were shown the first time.
// Photos are decoded again by the document's own host.
class QuietHost : public UiHost {
public:
    explicit QuietHost(UiHost& host) : m_host(host) {}
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::ok;
    }
    bool DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) override {
        return m_host.DecodePicture(file, packed);
    }

private:
    UiHost& m_host;
};

bool HoldsBitmap(const CDib& dib) {
    return dib.GetHandle() != nullptr && !dib.GetHandle()->empty();
}

} // namespace

ReportPictures::ReportPictures(const CKinfolioDoc& doc, size_t keptBytes)
    : m_doc(doc), m_budget(keptBytes) {}

ReportPictures::~ReportPictures() = default;

const CDib* ReportPictures::Get(std::string_view storedPath) {
    if (storedPath.empty())
        return nullptr;
    auto found = m_entries.find(std::string(storedPath));
    if (found != m_entries.end()) {
        const Entry& entry = found->second;
        // A failed first reading is remembered, so the file is not tried again.
        if (!entry.usable)
            return nullptr;
        return entry.kept ? entry.kept.get() : Reload(entry);
    }

    Entry entry;
    entry.resolved = m_doc.ResolvePicturePath(storedPath);
    auto dib = std::make_unique<CDib>();
    ++m_reads;
    entry.usable = dib->Load(entry.resolved, m_doc.Host()) && HoldsBitmap(*dib);
    const CDib* answer = nullptr;
    if (entry.usable) {
        const size_t bytes = dib->GetHandle()->size();
        // The budget is checked for each picture: with 100 bytes allowed and 90 kept, one of 20
        // goes to scratch, but a later one of 10 is still kept.
        if (m_keptBytes + bytes <= m_budget) {
            m_keptBytes += bytes;
            entry.kept = std::move(dib);
            answer = entry.kept.get();
        } else {
            // This frees the previous scratch picture, which is why an answer lasts only until the
            // next call.
            m_scratch = std::move(dib);
            answer = m_scratch.get();
        }
    }
    // Moving the entry moves only the pointer to the picture, so the answer stays valid.
    m_entries.emplace(std::string(storedPath), std::move(entry));
    return answer;
}

const CDib* ReportPictures::Reload(const Entry& entry) {
    QuietHost quiet(m_doc.Host());
    ++m_reads;
    m_scratch = std::make_unique<CDib>();
    if (!m_scratch->Load(entry.resolved, quiet) || !HoldsBitmap(*m_scratch))
        return nullptr;
    return m_scratch.get();
}
