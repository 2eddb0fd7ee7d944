#include "document/FamFile.h"

#include "document/CKinfolioDoc.h"
#include "platform/Archive.h"
#include "platform/ArchiveObjectTable.h"
#include "platform/CountedProgress.h"
#include "platform/DeferredFree.h"
#include "platform/Text.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fam_file {

const char kHeader1002[] = "===== Lineagebook Version 1.002 =====\x19";
const char kUtf8Marker[] = "UTF-8";

namespace {

constexpr ArchiveClass kPersonClass{"CPerson", 1};
constexpr ArchiveClass kPartnerClass{"CPartner", 1};

// A database file of fewer objects is read or written in a blink: a progress display would only
// flash. From this size on it shows, and the user may cancel.
constexpr size_t kProgressFrom = 20000;

void ShowProgress(std::optional<CountedProgress>& progress, CKinfolioDoc& doc, const char* message,
                  size_t count) {
    if (count >= kProgressFrom)
        progress.emplace(doc.Host(), message, count);
}

bool Fits1252(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::string out;
            return text::Utf8ToWin1252(s, out);
        }
    return true;
}

// Windows-1252 keeps the files readable by the old program; a file needs UTF-8 only when some
// text has no Windows-1252 form.
bool NeedsUtf8(const CKinfolioDoc& doc, std::optional<CountedProgress>& progress) {
    if (!Fits1252(doc.m_current.m_strName))
        return true;
    for (const auto& entry : doc.m_mapPersons) {
        if (progress)
            progress->Check();
        const CPerson& p = *entry.value;
        if (!Fits1252(entry.key()) || !Fits1252(p.m_strName) || !Fits1252(p.m_strPicture) ||
            !Fits1252(p.m_strBiography))
            return true;
        for (const std::string& a : p.m_ancestors)
            if (!Fits1252(a))
                return true;
    }
    for (const auto& partner : doc.m_listPartners)
        if (!Fits1252(partner->GetPartner1()) || !Fits1252(partner->GetPartner2()))
            return true;
    return false;
}

} // namespace

bool ReadHeader(Archive& ar) {
    std::string header;
    try {
        header = ar.ReadRawString();
    } catch (const ArchiveException&) {
        return false;
    }
    return header == std::string_view(kHeader1002, sizeof kHeader1002 - 1);
}

bool StartsWithHeader(std::span<const uint8_t> start) {
    // The header's string in its longest form (0xFF and a 16-bit length) fits in these.
    constexpr size_t kEnough = 3 + sizeof kHeader1002;
    Archive ar(
        std::vector<uint8_t>(start.begin(), start.begin() + std::min(start.size(), kEnough)));
    return ReadHeader(ar);
}

void ReadBody(CKinfolioDoc& doc, Archive& ar) {
    ar.SetUtf8(ar.ReadRawString() == kUtf8Marker);
    const std::string current = ar.ReadString();
    ArchiveObjectTable table;
    const uint32_t persons = ar.ReadCount();
    std::vector<std::pair<std::string, std::unique_ptr<CPerson>>> entries;
    std::optional<CountedProgress> progress;
    ShowProgress(progress, doc, "Reading the database...", persons);
    try {
        for (uint32_t i = 0; i < persons; ++i) {
            if (progress)
                progress->Item(i);
            std::string key = ar.ReadString();
            table.ReadObjectTag(ar, kPersonClass);
            auto person = std::make_unique<CPerson>();
            person->Serialize(ar);
            entries.emplace_back(std::move(key), std::move(person));
        }
    } catch (...) {
        // A cancel (or a damaged file) need not wait for the persons read so far to be freed.
        if (entries.size() >= kProgressFrom)
            DeferredFree::Later(std::move(entries));
        throw;
    }
    // The file holds the registry in its walking order, newest key of a bucket first. Taking
    // the entries in from the last one rebuilds that very order, so a database reads back as it
    // was written and saving it again gives the same file. (Of a key written twice, the later
    // entry counts.)
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (progress)
            progress->Check();
        if (!doc.m_mapPersons.Contains(it->first))
            doc.m_mapPersons.SetAt(it->first, std::move(it->second));
    }
    const uint32_t partners = ar.ReadCount();
    for (uint32_t i = 0; i < partners; ++i) {
        if (progress)
            progress->Check();
        table.ReadObjectTag(ar, kPartnerClass);
        auto partner = std::make_unique<CPartner>();
        partner->Serialize(ar);
        doc.m_listPartners.push_back(std::move(partner));
    }
    doc.GoToPerson(current);
}

void Write(CKinfolioDoc& doc, Archive& ar) {
    // Shown before the look at every text, which takes its time in a large database too.
    std::optional<CountedProgress> progress;
    ShowProgress(progress, doc, "Saving the database...",
                 doc.m_mapPersons.size() + doc.m_listPartners.size());
    const bool utf8 = NeedsUtf8(doc, progress);
    ar.WriteRawString(std::string_view(kHeader1002, sizeof kHeader1002 - 1));
    ar.WriteRawString(utf8 ? kUtf8Marker : "");
    ar.SetUtf8(utf8);
    ar.WriteString(doc.m_current.m_strName);
    ArchiveObjectTable table;
    ar.WriteCount(doc.m_mapPersons.size());
    size_t i = 0;
    for (auto& entry : doc.m_mapPersons) {
        if (progress)
            progress->Item(i++);
        ar.WriteString(entry.key());
        table.WriteObjectTag(ar, kPersonClass);
        entry.value->Serialize(ar);
    }
    ar.WriteCount(doc.m_listPartners.size());
    for (auto& partner : doc.m_listPartners) {
        if (progress)
            progress->Item(i++);
        table.WriteObjectTag(ar, kPartnerClass);
        partner->Serialize(ar);
    }
}

} // namespace fam_file
