#include "gedcom/GedcomExporter.h"

#include "platform/WorkerThreads.h"

#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomNotes.h"
#include "gedcom/GedcomOwnTags.h"
#include "platform/Archive.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "records/CNameParts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <thread>

namespace {

// The PHOTO line's closing words, naming the picture's format by its extension. Bitmaps, and
// any file of a kind the program does not know, keep the line they always had.
const char* PhotoFormatWord(std::string_view path) {
    const size_t dot = path.find_last_of(".\\/");
    if (dot == std::string_view::npos || path[dot] != '.')
        return " BMP @";
    const std::string extension = text::ToLower(path.substr(dot + 1));
    if (extension == "png")
        return " PNG @";
    if (extension == "jpg" || extension == "jpeg")
        return " JPEG @";
    if (extension == "gif")
        return " GIF @";
    if (extension == "webp")
        return " WEBP @";
    return " BMP @";
}

constexpr size_t kNoteLineLength = 70;
constexpr size_t kAhead = 8; // persons asked for ahead of the one being worked on

// The persons are written in runs of at least this many, each on a thread.
constexpr size_t kDefaultPersonsPerRun = 16384;
size_t g_personsPerRun = kDefaultPersonsPerRun;

// Appends the line of a reference, "1 FAMS @F12@" or "0 @I7@ INDI": the program's own words
// and a number, with nothing in them to escape or to break.
void AppendRefLine(std::string& out, std::string_view start, char letter, int32_t number,
                   std::string_view end = {}) {
    char digits[16];
    const char* const last = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(start).append("@").append(1, letter);
    out.append(digits, static_cast<size_t>(last - digits)).append("@").append(end).append("\r\n");
}

// The record number in a person reference "@I12@"; 0 for none.
int32_t PersonNumber(std::string_view ref) {
    if (ref.size() < 4 || ref.substr(0, 2) != "@I" || ref.back() != '@')
        return 0;
    int32_t n = 0;
    for (char c : ref.substr(2, ref.size() - 3)) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Both names, told apart however they are spelled, written into `key`.
const std::string& PairKey(std::string& key, std::string_view first, std::string_view second) {
    char digits[24];
    const char* const last = std::to_chars(digits, digits + sizeof digits, first.size()).ptr;
    key.assign(digits, static_cast<size_t>(last - digits)).append(":").append(first).append(second);
    return key;
}

// A biography's lines: its text cut at each line break (CR LF, LF CR, CR or LF).
void Paragraphs(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.push_back(text.substr(start, i - start));
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == pair)
            ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
}

} // namespace

GedcomExporter::GedcomExporter(CKinfolioDoc& doc, GedcomForm form) : m_doc(doc), m_form(form) {}

GedcomExporter::~GedcomExporter() = default;

const std::vector<std::string_view>& GedcomExporter::HeaderLines() {
    static const std::vector<std::string_view> lines = {
        "0 HEAD", "1 SOUR Kinfolio", "2 VERS 1.05", "1 DEST Kinfolio", "1 GEDC", "2 VERS 5.0",
    };
    return lines;
}

GedcomStamp GedcomStamp::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string GedcomExporter::Header551(const GedcomStamp& stamp) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%d %s %d", stamp.day,
                  kMonths[std::clamp(stamp.month, 1, 12) - 1], stamp.year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", stamp.hour, stamp.minute, stamp.second);
    // The program has no user of its own to name: the submitter is the program.
    std::string header;
    for (std::string_view line :
         {std::string_view("0 HEAD"), std::string_view("1 SOUR Kinfolio"),
          std::string_view("2 VERS 1.05"), std::string_view("2 NAME Kinfolio")})
        header.append(line).append("\r\n");
    header.append("1 DATE ").append(date).append("\r\n");
    header.append("2 TIME ").append(time).append("\r\n");
    header.append("1 SUBM @U1@\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n");
    header.append(kCharLine).append("\r\n");
    return header;
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Whether any of the eight bytes of w is b.
uint64_t HasByte(uint64_t w, uint8_t b) {
    const uint64_t x = w ^ (kOnes * b);
    return (x - kOnes) & ~x & kHighs;
}

// Looks at the text eight bytes at a time: true when it holds a line break; sets nonAscii when
// it holds a byte beyond ASCII.
bool HasLineBreak(std::string_view text, bool& nonAscii) {
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        if (w & kHighs)
            nonAscii = true;
        if (HasByte(w, '\r') | HasByte(w, '\n'))
            return true;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            nonAscii = true;
        if (c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

bool GedcomExporter::WriteTextLine(Output& out, std::string_view text, bool bContinue) {
    if (!HasLineBreak(text, out.nonAscii)) {
        out.body.append(text);
    } else {
        // One line break, however it is spelled, is one blank.
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '\r' && c != '\n') {
                out.body.push_back(c);
                continue;
            }
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
            out.body.push_back(' ');
        }
    }
    if (!bContinue)
        out.body.append("\r\n");
    return true;
}

void GedcomExporter::WriteLine(Output& out, std::string_view start, std::string_view value) {
    out.body.append(start); // the program's own words: no line break, nothing beyond ASCII
    WriteTextLine(out, value);
}

void GedcomExporter::StartStage(const char* message, size_t count) {
    m_stageCount = count;
    m_progress->Reset(message, 0, static_cast<uint16_t>(std::min<size_t>(count, 0xFFFF)));
}

void GedcomExporter::StageDone(size_t done) {
    const size_t pos = m_stageCount <= 0xFFFF ? done : done * 0xFFFF / m_stageCount;
    m_progress->SetPos(static_cast<uint16_t>(pos));
}

void GedcomExporter::Run(Archive& ar) {
    // The families take some hundred bytes a person; room for more is only address space
    // until it is written.
    m_out.body.reserve(m_doc.m_mapPersons.size() * 128);
    m_progress = std::make_unique<CProgressDlg>(m_doc.Host(), "Exporting GEDCOM file...", 0, 100);
    AssignPersonNumbers();
    BuildParentFamilies();
    BuildPartnerFamilies();
    WritePersons();
    MarkPartnershipOrder();
    WriteFamilies();
    WriteTextLine("0 TRLR");

    // The header goes in front last, so that it can say whether the text needs UTF-8.
    std::string header;
    if (m_form == GedcomForm::v551) {
        header = Header551(m_stamp ? *m_stamp : GedcomStamp::Now());
    } else {
        for (std::string_view line : HeaderLines())
            header.append(line).append("\r\n");
        bool nonAscii = m_out.nonAscii;
        for (const Output& run : m_personRuns)
            nonAscii = nonAscii || run.nonAscii;
        if (nonAscii)
            header.append(kCharLine).append("\r\n");
    }
    if (const CPerson* current = CurrentToMark())
        header.append("1 ")
            .append(kCurrentTag)
            .append(" ")
            .append(current->GetGedcomRef())
            .append("\r\n");
    if (m_form == GedcomForm::v551)
        header.append(kSubmitterRecord);
    size_t total = header.size() + m_out.body.size();
    for (const Output& run : m_personRuns)
        total += run.body.size();
    ar.ReserveToWrite(total);
    ar.WriteBytes(header);
    for (Output& run : m_personRuns) {
        ar.WriteBytes(run.body);
        std::string().swap(run.body);
    }
    std::vector<Output>().swap(m_personRuns);
    ar.WriteBytes(m_out.body);
    std::string().swap(m_out.body);

    CleanUp();
    m_progress.reset();
}

void GedcomExporter::AssignPersonNumbers() {
    StartStage("Exporting GEDCOM (1)--assign IDs to people", m_doc.m_mapPersons.size());
    // The later stages walk the registry's order from this list.
    m_persons.reserve(m_doc.m_mapPersons.size());
    std::vector<std::string_view> keys;
    keys.reserve(m_doc.m_mapPersons.size());
    for (auto& entry : m_doc.m_mapPersons) {
        m_persons.push_back(entry.value.get());
        keys.push_back(entry.key());
    }
    m_byName.Reserve(m_persons.size());
    for (size_t i = 0; i < m_persons.size(); ++i) {
        Prefetch(i + kAhead);
        if (i + kAhead < keys.size())
            m_byName.Prefetch(keys[i + kAhead]);
        CPerson& person = *m_persons[i];
        m_byName.Insert(keys[i], &person);
        person.SetTag(static_cast<int32_t>(i + 1));
        person.SetOrder(0);
        StageDone(i + 1);
    }
}

void GedcomExporter::Prefetch(size_t i) const {
    // The persons and their texts lie wherever they were made; asking for them a few steps
    // ahead of the walk lets it overlap the waits for memory. The person comes first; its texts
    // can be asked for once the person itself has arrived.
    if (i < m_persons.size())
        __builtin_prefetch(m_persons[i]);
    const size_t nearer = i - kAhead / 2;
    if (i >= kAhead / 2 && nearer < m_persons.size()) {
        const CPerson& p = *m_persons[nearer];
        __builtin_prefetch(p.m_strName.data());
        __builtin_prefetch(p.m_strBiography.data());
        __builtin_prefetch(p.m_ancestors.data());
    }
}

const CPerson* GedcomExporter::Registered(const std::string& name) {
    CPerson** person = m_byName.Find(name);
    return person ? *person : nullptr;
}

const std::string& GedcomExporter::CoupleKey(const std::string& name1, const std::string& name2) {
    // Byte order is enough to tell couples apart; the collation decides only the family map's
    // key, and only when a family is new.
    return name1 <= name2 ? PairKey(m_scratch, name1, name2) : PairKey(m_scratch, name2, name1);
}

CGEDFam& GedcomExporter::FamilyOf(const std::string& name1, const std::string& name2,
                                  bool& created) {
    created = false;
    if (CGEDFam** known = m_familyOfPair.Find(CoupleKey(name1, name2)))
        return **known;
    CGEDFam& family = NewFamily(name1, name2);
    m_familyOfPair.Insert(m_pairKeys.Store(m_scratch), &family);
    created = true;
    return family;
}

CGEDFam& GedcomExporter::NewFamily(const std::string& name1, const std::string& name2, bool again) {
    // The key puts the name that sorts first in front. Two different couples may spell the same
    // concatenation ('Ann' + 'Bob Lee' and 'AnnBob' + ' Lee'), and a couple's second
    // partnership has the same names again; the later one then takes a key of its own rather
    // than the other's family.
    const bool inOrder = text::Compare(name1, name2) <= 0;
    const std::string& first = inOrder ? name1 : name2;
    const std::string& second = inOrder ? name2 : name1;
    CGEDFam* family = &m_familyRecords.emplace_back();
    family->m_nNumber = ++m_nFamilies;
    m_partnered.push_back(false);
    std::string& key = m_familyKey;
    key.assign(first).append(second);
    if (again)
        key.append("\x1F#").append(std::to_string(family->m_nNumber));
    const size_t base = key.size();
    for (int n = 1; m_familyKeys.Find(key); ++n) {
        key.resize(base);
        key.append("\x1F").append(std::to_string(n));
    }
    m_familyKeys.Insert(m_pairKeys.Store(key), family);
    m_familyBuckets.push_back(static_cast<uint8_t>(BucketMapHash(key) % BucketMap<int>::kBuckets));
    return *family;
}

void GedcomExporter::FillParents(CGEDFam& family, const std::string& a1, const std::string& a2) {
    const CPerson* p1 = Registered(a1);
    const CPerson* p2 = a2.empty() ? nullptr : Registered(a2);
    if (p1 && p2 && p1->GetSex() == p2->GetSex()) {
        // Two parents of the same sex keep the child's order, which the import reads back as
        // husband then wife.
        family.m_strHusband = p1->GetGedcomRef();
        family.m_strWife = p2->GetGedcomRef();
        return;
    }
    bool wifeFilled = false;
    if (p1) {
        if (p1->GetSex() == CPerson::kMale) {
            family.m_strHusband = p1->GetGedcomRef();
        } else {
            family.m_strWife = p1->GetGedcomRef();
            wifeFilled = true;
        }
    }
    if (p2) {
        if (wifeFilled)
            family.m_strHusband = p2->GetGedcomRef();
        else
            family.m_strWife = p2->GetGedcomRef();
    }
}

void GedcomExporter::BuildParentFamilies() {
    StartStage("Exporting GEDCOM (2)--assign IDs to anscestors", m_doc.m_mapPersons.size());

    // The first partnership of each pair, so that finding it is no walk through the list.
    TextIndex<const CPartner*, std::string_view> partnership;
    TextArena partnershipKeys;
    partnership.Reserve(m_doc.m_listPartners.size());
    for (const auto& p : m_doc.m_listPartners) {
        if (p->GetPartner1().empty() || p->GetPartner2().empty())
            continue;
        const std::string& key = CoupleKey(p->GetPartner1(), p->GetPartner2());
        if (!partnership.Find(key))
            partnership.Insert(partnershipKeys.Store(key), p.get());
    }

    size_t done = 0;
    m_familyOfPair.Reserve(m_persons.size() / 2 + m_doc.m_listPartners.size());
    m_familyKeys.Reserve(m_persons.size() / 2 + m_doc.m_listPartners.size());
    std::string laterKey;
    for (size_t i = 0; i < m_persons.size(); ++i) {
        Prefetch(i + kAhead);
        // Each person's lookups land anywhere in two large tables: those of a person a couple of
        // steps ahead (whose ancestor list has arrived by now) are asked for early.
        if (i + 2 < m_persons.size()) {
            const AncestorList& later = m_persons[i + 2]->m_ancestors;
            if (!later.empty()) {
                const std::string& b1 = later[0];
                const std::string_view b2 = later.size() > 1 ? std::string_view(later[1]) : "";
                m_byName.Prefetch(b1);
                m_byName.Prefetch(b2);
                m_familyOfPair.Prefetch(b1 <= b2 ? PairKey(laterKey, b1, b2)
                                                 : PairKey(laterKey, b2, b1));
            }
        }
        CPerson& person = *m_persons[i];
        StageDone(++done);
        if (person.m_ancestors.empty())
            continue;
        // The first two ancestors are the family the person is a child of; any further ones
        // (files of other programs bring a birth and an adoptive family) are families of their
        // own, two by two, so that none of them is lost.
        const AncestorList& ancestors = person.m_ancestors;
        for (size_t a = 0; a < ancestors.size(); a += 2) {
            static const std::string none;
            const std::string& a1 = ancestors[a];
            const std::string& a2 = a + 1 < ancestors.size() ? ancestors[a + 1] : none;
            bool created = false;
            CGEDFam& family = FamilyOf(a1, a2, created);
            if (created) {
                if (!a1.empty() && !a2.empty() && a1 != a2) {
                    // FamilyOf left the pair's key in m_scratch.
                    if (const CPartner* const* first = partnership.Find(m_scratch)) {
                        family.m_strDivorce = (*first)->GetEndedText();
                        family.m_strMarriage = (*first)->GetBeganText();
                    }
                }
                FillParents(family, a1, a2);
            }
            if (a == 0) {
                family.m_children.push_back(person.GetGedcomRef());
                person.SetOrder(family.m_nNumber);
                continue;
            }
            family.m_children.push_back(person.GetGedcomRef());
            m_moreParentFamilies[person.GetTag()].push_back(family.m_nNumber);
        }
    }
}

void GedcomExporter::BuildPartnerFamilies() {
    StartStage("Exporting GEDCOM (3)--assign IDs to partners", m_doc.m_listPartners.size());
    size_t done = 0;
    // As with the parents: the lookups of a partnership a few places ahead are asked for early.
    auto ahead = m_doc.m_listPartners.begin();
    for (int n = 0; n < 3 && ahead != m_doc.m_listPartners.end(); ++n)
        ++ahead;
    std::string laterKey;
    for (const auto& p : m_doc.m_listPartners) {
        if (ahead != m_doc.m_listPartners.end()) {
            const CPartner& later = **ahead++;
            const std::string& b1 = later.GetPartner1();
            const std::string& b2 = later.GetPartner2();
            m_byName.Prefetch(b1);
            m_byName.Prefetch(b2);
            m_familyOfPair.Prefetch(b1 <= b2 ? PairKey(laterKey, b1, b2)
                                             : PairKey(laterKey, b2, b1));
        }
        bool created = false;
        CGEDFam* family = &FamilyOf(p->GetPartner1(), p->GetPartner2(), created);
        // The couple's first partnership is the family of their children; a second one (they
        // married again) is a family of its own, or its dates would replace the first's.
        if (m_partnered[static_cast<size_t>(family->m_nNumber - 1)])
            family = &NewFamily(p->GetPartner1(), p->GetPartner2(), true);
        m_partnered[static_cast<size_t>(family->m_nNumber - 1)] = true;
        m_partnershipOf.resize(m_familyRecords.size());
        PartnershipPlace& place = m_partnershipOf[static_cast<size_t>(family->m_nNumber - 1)];
        place = {p.get(), done + 1};
        family->m_strDivorce = p->GetEndedText();
        family->m_strMarriage = p->GetBeganText();
        const CPerson* first = Registered(p->GetPartner1());
        const CPerson* second = Registered(p->GetPartner2());
        if (first && second && first->GetSex() == second->GetSex()) {
            // Partners of the same sex both have a slot, in the partnership's order; but when
            // they are parents, in the order their child names them, which the import gives
            // back as its ancestors' order (the partnership is the same in either order).
            std::string husband = first->GetGedcomRef(), wife = second->GetGedcomRef();
            if (family->m_strHusband != wife || family->m_strWife != husband) {
                family->m_strHusband = std::move(husband);
                family->m_strWife = std::move(wife);
            }
        } else {
            family->m_strHusband.clear();
            family->m_strWife.clear();
            if (first) {
                if (first->GetSex() == CPerson::kMale)
                    family->m_strHusband = first->GetGedcomRef();
                else
                    family->m_strWife = first->GetGedcomRef();
            }
            if (second) {
                if (second->GetSex() == CPerson::kMale && family->m_strHusband.empty())
                    family->m_strHusband = second->GetGedcomRef();
                else
                    family->m_strWife = second->GetGedcomRef();
            }
        }
        // The family's partners are final now; the import names the husband first.
        place.wifeFirst = first && second && first != second &&
                          family->m_strWife == first->GetGedcomRef() &&
                          family->m_strHusband == second->GetGedcomRef();
        StageDone(++done);
    }

    // Each person's own families, found once instead of by a walk over all families per person:
    // counted first, then filled in the family map's order.
    struct Spouses {
        int32_t husband, wife, family;
    };
    OrderFamilies();
    std::vector<Spouses> spouses;
    spouses.reserve(m_familyOrder.size());
    m_spouseStart.assign(m_persons.size() + 2, 0);
    for (const CGEDFam* entry : m_familyOrder) {
        const CGEDFam& family = *entry;
        Spouses s{PersonNumber(family.m_strHusband), PersonNumber(family.m_strWife),
                  family.m_nNumber};
        if (s.wife == s.husband)
            s.wife = 0;
        for (int32_t k : {s.husband, s.wife})
            if (k > 0)
                ++m_spouseStart[static_cast<size_t>(k) + 1];
        spouses.push_back(s);
    }
    for (size_t k = 1; k < m_spouseStart.size(); ++k)
        m_spouseStart[k] += m_spouseStart[k - 1];
    m_spouseFamilies.resize(m_spouseStart.back());
    std::vector<uint32_t> next(m_spouseStart.begin(), m_spouseStart.end() - 1);
    for (const Spouses& s : spouses)
        for (int32_t k : {s.husband, s.wife})
            if (k > 0)
                m_spouseFamilies[next[static_cast<size_t>(k)]++] = s.family;
}

void GedcomExporter::OrderFamilies() {
    // Bucket by bucket, and within a bucket the family made last first.
    m_familyOrder = InBucketWalkOrder(m_familyRecords, m_familyBuckets);
}

void GedcomExporter::SetPersonsPerRun(size_t persons) {
    g_personsPerRun = persons == 0 ? kDefaultPersonsPerRun : persons;
}

void GedcomExporter::WritePersons() {
    StartStage("Exporting GEDCOM (4)--write people", m_doc.m_mapPersons.size());
    // A large database's persons are written in runs side by side, each into an output of its
    // own; the outputs go into the file in order. The first run shows the progress for all.
    const size_t count = m_persons.size();
    const size_t runs = std::clamp<size_t>(count / g_personsPerRun, 1, WorkerThreadCount());
    m_personRuns.assign(runs, Output{});
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> failed(runs);
    for (size_t r = 1; r < runs; ++r)
        threads.emplace_back([&, r] {
            try {
                WritePersonRun(m_personRuns[r], count * r / runs, count * (r + 1) / runs, nullptr,
                               &stop);
            } catch (...) {
                failed[r] = std::current_exception();
            }
        });
    {
        JoinAll join{threads};
        try {
            WritePersonRun(m_personRuns[0], 0, count / runs, &runs, nullptr);
        } catch (...) {
            stop = true; // a Cancel: the others end their runs early
            throw;
        }
    }
    for (const std::exception_ptr& f : failed)
        if (f)
            std::rethrow_exception(f);
}

void GedcomExporter::WritePersonRun(Output& out, size_t begin, size_t end, const size_t* runs,
                                    const std::atomic<bool>* stop) {
    // Some 300 bytes a person; room for more is only address space until it is written.
    out.body.reserve((end - begin) * 384);
    for (size_t i = begin; i < end; ++i) {
        if (stop && (i & 1023) == 0 && stop->load(std::memory_order_relaxed))
            return;
        Prefetch(i + kAhead);
        WritePerson(out, *m_persons[i]);
        // The other runs go at about the same pace.
        if (runs)
            StageDone(std::min((i - begin + 1) * *runs, m_persons.size()));
    }
}

void GedcomExporter::WritePerson(Output& out, const CPerson& person) const {
    const bool modern = m_form == GedcomForm::v551;
    AppendRefLine(out.body, "0 ", 'I', person.GetTag(), " INDI");

    // The three keep their buffers from one person to the next.
    std::string& bornPlace = out.bornPlace;
    std::string& diedPlace = out.diedPlace;
    std::string& notes = out.notes;
    SplitBiography(person.GetBiography(), bornPlace, diedPlace, notes);

    const std::string name = CNameParts(person.GetName()).FormatGedcom();
    if (!modern) {
        WriteLine(out, "1 NAME ", name);
    } else if (Escape551(out, "1 NAME ", name)) {
        WriteLine(out, "1 NAME ", out.escaped);
    } else {
        // A name is never continued: the line takes the whole characters that fit of it (the
        // 5.0 form writes it whole).
        size_t bytes = 0, end = 0;
        while (end < name.size()) {
            const size_t size = text::PrefixBytes(std::string_view(name).substr(end), 1);
            const size_t cost = name[end] == '@' ? 2 : size;
            if (bytes + cost > kLineLimit - 7)
                break;
            bytes += cost;
            end += size;
        }
        Escape551(out, "1 NAME ", std::string_view(name).substr(0, end));
        WriteLine(out, "1 NAME ", out.escaped);
    }
    WriteTextLine(out, person.GetSex() == CPerson::kMale ? "1 SEX M" : "1 SEX F");

    auto writeEvent = [this, &out, modern](const char* line, const CGenDate& date,
                                           const std::string& place) {
        // The date's text (Format) is empty exactly when no part of the date is known.
        const bool hasDate = date.m_nDay != 0 || date.m_nMonth != 0 || date.m_nYear != 0;
        // A place is never continued either: one too long for its line is only in the note.
        const bool writePlace = !place.empty() && (!modern || Escape551(out, "2 PLAC ", place));
        if (!hasDate && !writePlace)
            return;
        WriteTextLine(out, modern ? std::string_view(line, std::strlen(line) - 1) : line);
        if (hasDate)
            WriteDate(out, date);
        if (writePlace)
            WriteLine(out, "2 PLAC ", modern ? std::string_view(out.escaped) : place);
    };
    writeEvent("1 BIRT ", person.GetBorn(), bornPlace);
    writeEvent("1 DEAT ", person.GetDied(), diedPlace);

    // The note is the biography itself, places and line breaks included, so that reading the
    // file back gives the same biography; the places are also written above, where other
    // programs look for them.
    const std::string& biography = person.GetBiography();
    if (biography.find_first_not_of(' ') != std::string::npos) {
        if (modern)
            WriteNotes551(out, biography, !bornPlace.empty() || !diedPlace.empty());
        else
            WriteNotes(out, biography, !bornPlace.empty() || !diedPlace.empty());
    }
    const std::string& picture = person.GetPicture();
    if (!picture.empty()) {
        if (modern) {
            WritePicture551(out, picture);
        } else {
            WriteTextLine(out, "1 PHOTO @#A", true);
            WriteTextLine(out, picture, true);
            WriteTextLine(out, PhotoFormatWord(picture));
        }
    }
    if (person.GetOrder() != 0)
        AppendRefLine(out.body, "1 FAMC ", 'F', person.GetOrder());
    if (!m_moreParentFamilies.empty()) {
        if (auto it = m_moreParentFamilies.find(person.GetTag()); it != m_moreParentFamilies.end())
            for (int32_t family : it->second)
                AppendRefLine(out.body, "1 FAMC ", 'F', family);
    }
    const size_t k = static_cast<size_t>(person.GetTag());
    for (uint32_t i = m_spouseStart[k]; i < m_spouseStart[k + 1]; ++i)
        AppendRefLine(out.body, "1 FAMS ", 'F', m_spouseFamilies[i]);
}

void GedcomExporter::WriteNotes(Output& out, const std::string& biography, bool hasPlaces) const {
    // Within a line of the biography the text is cut into pieces that fit GEDCOM's line length.
    // Read by the rules of the format's first versions, every continuation joins with a blank,
    // so a line break and a cut inside a word would not come back, nor would the places be
    // known to be in the text already. Such a note says so with a line of its own below it:
    // then a line break starts a CONT line, and a piece is a CONC line that joins the one
    // before it as it stands (the blank at which the text was cut ends the line before).
    Paragraphs(biography, out.paragraphs);
    bool marked = hasPlaces || out.paragraphs.size() > 1;
    for (std::string_view rest = out.paragraphs.front(); !marked && !rest.empty();) {
        rest.remove_prefix(NextNoteCut(rest, kNoteLineLength));
        marked = !rest.empty() && rest.front() != ' ';
    }

    // Each piece is written once the next is known, which may take its leading blank.
    std::string& pending = out.chunk;
    std::string& next = out.nextChunk;
    const char* pendingStart = nullptr;
    auto flush = [&] {
        if (pending.empty() && pendingStart[0] == '2')
            WriteTextLine(out, std::string_view(pendingStart, 6));
        else
            WriteLine(out, pendingStart, pending);
    };
    for (std::string_view paragraph : out.paragraphs) {
        std::string_view rest = paragraph;
        bool lineStart = true;
        do {
            NextNoteChunk(rest, kNoteLineLength, next);
            const char* start = !pendingStart ? "1 NOTE "
                                : lineStart   ? "2 CONT "
                                : marked      ? "2 CONC "
                                              : "2 CONT ";
            if (pendingStart) {
                if (marked && !lineStart && next.starts_with(' ')) {
                    pending.push_back(' ');
                    next.erase(0, 1);
                }
                flush();
            }
            std::swap(pending, next);
            pendingStart = start;
            lineStart = false;
        } while (!rest.empty());
    }
    flush();
    if (marked)
        WriteLine(out, "2 ", kBiographyTag);
}

void GedcomExporter::WriteNotes551(Output& out, const std::string& biography,
                                   bool hasPlaces) const {
    // A line break of the biography is a CONT line; within a line the text goes on in CONC
    // pieces, cut mid-word as the standard asks, which join without a separator. A note of
    // more than one line, or that holds the places written above, is marked as the whole
    // biography, as in the 5.0 form, so that reading it back gives the biography as it was.
    Paragraphs(biography, out.paragraphs);
    std::string& chunk = out.chunk;
    bool first = true;
    bool marked = hasPlaces;
    for (std::string_view rest : out.paragraphs) {
        bool paragraphStart = true;
        do {
            NextConcPiece(rest, kLineLimit - 7, chunk);
            const std::string_view tag = first ? "1 NOTE" : paragraphStart ? "2 CONT" : "2 CONC";
            if (chunk.empty()) {
                WriteTextLine(out, tag);
            } else {
                out.body.append(tag).push_back(' ');
                WriteTextLine(out, chunk);
            }
            marked = marked || !first;
            first = paragraphStart = false;
        } while (!rest.empty());
    }
    if (marked)
        WriteLine(out, "2 ", kBiographyTag);
}

void GedcomExporter::WritePicture551(Output& out, const std::string& path) const {
    if (!Escape551(out, "2 FILE ", path))
        return; // a path is never continued; the 5.0 form writes it whole
    // The path as stored, with the separators the standard asks for.
    std::replace(out.escaped.begin(), out.escaped.end(), '\\', '/');
    WriteTextLine(out, "1 OBJE");
    WriteLine(out, "2 FILE ", out.escaped);
    // The kind of picture, from the file's extension; a kind the program does not know is
    // written as a bitmap, as the PHOTO line of the 5.0 form does, so that the path comes back.
    std::string form = text::ToLower(PhotoFormatWord(path));
    form = form.substr(1, form.find(' ', 1) - 1);
    if (form == "jpeg")
        form = "jpg";
    WriteLine(out, "3 FORM ", form);
}

void GedcomExporter::WriteDate(Output& out, const CGenDate& date) const {
    std::string text = date.FormatGedcom();
    if (m_form == GedcomForm::v551)
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    WriteLine(out, "2 DATE ", text);
}

bool GedcomExporter::Escape551(Output& out, std::string_view start, std::string_view value) const {
    out.escaped.clear();
    AppendEscaped(out.escaped, value);
    return start.size() + out.escaped.size() <= kLineLimit;
}

void GedcomExporter::WriteFamilies() {
    StartStage("Exporting GEDCOM (5)--write families", m_familyOrder.size());
    size_t done = 0;
    for (const CGEDFam* entry : m_familyOrder) {
        const CGEDFam& family = *entry;
        AppendRefLine(m_out.body, "0 ", 'F', family.m_nNumber, " FAM");
        if (!family.m_strHusband.empty())
            WriteLine("1 HUSB ", family.m_strHusband);
        if (!family.m_strWife.empty())
            WriteLine("1 WIFE ", family.m_strWife);
        if (!family.m_strMarriage.empty()) {
            WriteTextLine("1 MARR");
            WriteDate(m_out, CGenDate(family.m_strMarriage));
        }
        if (!family.m_strDivorce.empty()) {
            WriteTextLine("1 DIV");
            WriteDate(m_out, CGenDate(family.m_strDivorce));
        }
        for (const std::string& child : family.m_children)
            WriteLine("1 CHIL ", child);
        WritePartnershipMark(family);
        StageDone(++done);
    }
}

void GedcomExporter::CleanUp() {
    StartStage("Exporting GEDCOM (6)--clean up", m_familyRecords.size());
    m_familyKeys.Clear();
    m_familyBuckets.clear();
    m_familyOrder.clear();
    m_familyOfPair.Clear();
    m_pairKeys.Clear();
    // The records in the order they were made, which is the order they lie in memory.
    size_t done = 0;
    for (CGEDFam& family : m_familyRecords) {
        family = CGEDFam();
        StageDone(++done);
    }
    m_familyRecords.clear();
    m_byName.Clear();
    m_spouseFamilies.clear();
    m_spouseStart.clear();
    m_moreParentFamilies.clear();
    m_partnered.clear();
    m_partnershipOf.clear();
    m_persons.clear();
}
