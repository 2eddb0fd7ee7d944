#include "gedcom/GedcomExporter.h"

#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomNotes.h"
#include "platform/Archive.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "records/CNameParts.h"

#include <algorithm>

namespace {

constexpr size_t kNoteLineLength = 70;

std::string FamilyRef(int32_t number) {
    return "@F" + std::to_string(number) + "@";
}

// Both names, told apart however they are spelled.
std::string PairKey(const std::string& first, const std::string& second) {
    return std::to_string(first.size()) + ':' + first + second;
}

// A biography's lines: its text cut at each line break (CR LF, LF CR, CR or LF).
std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

} // namespace

GedcomExporter::GedcomExporter(CKinfolioDoc& doc) : m_doc(doc) {}

GedcomExporter::~GedcomExporter() = default;

const std::vector<std::string_view>& GedcomExporter::HeaderLines() {
    static const std::vector<std::string_view> lines = {
        "0 HEAD", "1 SOUR Kinfolio", "2 VERS 1.05", "1 DEST Kinfolio", "1 GEDC", "2 VERS 5.0",
    };
    return lines;
}

bool GedcomExporter::WriteTextLine(std::string_view text, bool bContinue) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // One line break, however it is spelled, is one blank.
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
            m_body.push_back(' ');
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80)
            m_bNonAscii = true;
        m_body.push_back(c);
    }
    if (!bContinue)
        m_body.append("\r\n");
    return true;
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
    m_progress = std::make_unique<CProgressDlg>(m_doc.Host(), "Exporting GEDCOM file...", 0, 100);
    AssignPersonNumbers();
    BuildParentFamilies();
    BuildPartnerFamilies();
    WritePersons();
    WriteFamilies();
    WriteTextLine("0 TRLR");
    CleanUp();

    // The header comes out last so that it can say whether the text needs UTF-8.
    std::string header;
    for (std::string_view line : HeaderLines())
        header.append(line).append("\r\n");
    if (m_bNonAscii)
        header.append(kCharLine).append("\r\n");
    ar.WriteBytes(header);
    ar.WriteBytes(m_body);
    m_progress.reset();
}

void GedcomExporter::AssignPersonNumbers() {
    StartStage("Exporting GEDCOM (1)--assign IDs to people", m_doc.m_mapPersons.size());
    int32_t k = 0;
    for (auto& entry : m_doc.m_mapPersons) {
        CPerson& person = *entry.value;
        person.SetTag(++k);
        person.SetOrder(0);
        StageDone(static_cast<size_t>(k));
    }
}

CGEDFam& GedcomExporter::FamilyOf(const std::string& name1, const std::string& name2,
                                  bool& created) {
    const bool inOrder = text::Compare(name1, name2) <= 0;
    const std::string& first = inOrder ? name1 : name2;
    const std::string& second = inOrder ? name2 : name1;
    const std::string pair = PairKey(first, second);
    created = false;
    if (auto it = m_familyOfPair.find(pair); it != m_familyOfPair.end())
        return *it->second;

    // Two different pairs may spell the same concatenation ('Ann' + 'Bob Lee' and 'AnnBob' +
    // ' Lee'); the later one then takes a key of its own rather than the other's family.
    std::string key = first + second;
    for (int n = 1; m_families.Contains(key); ++n)
        key = first + second + '\x1F' + std::to_string(n);
    auto family = std::make_unique<CGEDFam>();
    family->m_nNumber = ++m_nFamilies;
    CGEDFam& stored = *m_families.SetAt(key, std::move(family));
    m_familyOfPair.emplace(pair, &stored);
    created = true;
    return stored;
}

void GedcomExporter::BuildParentFamilies() {
    StartStage("Exporting GEDCOM (2)--assign IDs to anscestors", m_doc.m_mapPersons.size());

    // The first partnership of each pair, so that finding it is no walk through the list.
    std::unordered_map<std::string, const CPartner*> partnership;
    for (const auto& p : m_doc.m_listPartners) {
        const bool inOrder = text::Compare(p->GetPartner1(), p->GetPartner2()) <= 0;
        const std::string& a = inOrder ? p->GetPartner1() : p->GetPartner2();
        const std::string& b = inOrder ? p->GetPartner2() : p->GetPartner1();
        if (!a.empty() && !b.empty())
            partnership.emplace(PairKey(a, b), p.get());
    }

    size_t done = 0;
    for (auto& entry : m_doc.m_mapPersons) {
        CPerson& person = *entry.value;
        StageDone(++done);
        if (person.m_ancestors.empty())
            continue;
        const std::string& a1 = person.m_ancestors[0];
        static const std::string none;
        const std::string& a2 = person.m_ancestors.size() > 1 ? person.m_ancestors[1] : none;
        bool created = false;
        CGEDFam& family = FamilyOf(a1, a2, created);
        if (created) {
            if (!a1.empty() && !a2.empty() && a1 != a2) {
                const bool inOrder = text::Compare(a1, a2) <= 0;
                auto it = partnership.find(inOrder ? PairKey(a1, a2) : PairKey(a2, a1));
                if (it != partnership.end()) {
                    family.m_strDivorce = it->second->GetEndedText();
                    family.m_strMarriage = it->second->GetBeganText();
                }
            }
            bool wifeFilled = false;
            if (const CPerson* p1 = m_doc.LookupPerson(a1)) {
                if (p1->GetSex() == CPerson::kMale) {
                    family.m_strHusband = p1->GetGedcomRef();
                } else {
                    family.m_strWife = p1->GetGedcomRef();
                    wifeFilled = true;
                }
            }
            if (const CPerson* p2 = a2.empty() ? nullptr : m_doc.LookupPerson(a2)) {
                if (wifeFilled)
                    family.m_strHusband = p2->GetGedcomRef();
                else
                    family.m_strWife = p2->GetGedcomRef();
            }
        }
        family.m_children.push_back(person.GetGedcomRef());
        person.SetOrder(family.m_nNumber);
    }
}

void GedcomExporter::BuildPartnerFamilies() {
    StartStage("Exporting GEDCOM (3)--assign IDs to partners", m_doc.m_listPartners.size());
    size_t done = 0;
    for (const auto& p : m_doc.m_listPartners) {
        bool created = false;
        CGEDFam& family = FamilyOf(p->GetPartner1(), p->GetPartner2(), created);
        family.m_strDivorce = p->GetEndedText();
        family.m_strMarriage = p->GetBeganText();
        family.m_strHusband.clear();
        family.m_strWife.clear();
        if (const CPerson* first = m_doc.LookupPerson(p->GetPartner1())) {
            if (first->GetSex() == CPerson::kMale)
                family.m_strHusband = first->GetGedcomRef();
            else
                family.m_strWife = first->GetGedcomRef();
        }
        if (const CPerson* second = m_doc.LookupPerson(p->GetPartner2())) {
            if (second->GetSex() == CPerson::kMale && family.m_strHusband.empty())
                family.m_strHusband = second->GetGedcomRef();
            else
                family.m_strWife = second->GetGedcomRef();
        }
        StageDone(++done);
    }

    // Each person's own families, found once instead of by a walk over all families per person.
    for (const auto& entry : m_families) {
        const CGEDFam& family = *entry.value;
        if (!family.m_strHusband.empty())
            m_spouseFamilies[family.m_strHusband].push_back(family.m_nNumber);
        if (!family.m_strWife.empty() && family.m_strWife != family.m_strHusband)
            m_spouseFamilies[family.m_strWife].push_back(family.m_nNumber);
    }
}

void GedcomExporter::WritePersons() {
    StartStage("Exporting GEDCOM (4)--write people", m_doc.m_mapPersons.size());
    size_t done = 0;
    for (const auto& entry : m_doc.m_mapPersons) {
        WritePerson(*entry.value);
        StageDone(++done);
    }
}

void GedcomExporter::WritePerson(const CPerson& person) {
    const std::string ref = person.GetGedcomRef();
    WriteTextLine("0 " + ref + " INDI");
    WriteTextLine("1 NAME " + CNameParts(person.GetName()).FormatGedcom());
    WriteTextLine(person.GetSex() == CPerson::kMale ? "1 SEX M" : "1 SEX F");

    std::string bornPlace, diedPlace, notes;
    SplitBiography(person.GetBiography(), bornPlace, diedPlace, notes);

    auto writeEvent = [this](const char* line, const CGenDate& date, const std::string& place) {
        const std::string dateText = date.Format();
        if (dateText.empty() && place.empty())
            return;
        WriteTextLine(line);
        if (!dateText.empty())
            WriteTextLine("2 DATE " + date.FormatGedcom());
        if (!place.empty())
            WriteTextLine("2 PLAC " + place);
    };
    writeEvent("1 BIRT ", person.GetBorn(), bornPlace);
    writeEvent("1 DEAT ", person.GetDied(), diedPlace);

    if (!notes.empty())
        WriteNotes(notes);
    if (!person.GetPicture().empty())
        WriteTextLine("1 PHOTO @#A" + person.GetPicture() + " BMP @");
    if (person.GetOrder() != 0)
        WriteTextLine("1 FAMC " + FamilyRef(person.GetOrder()));
    if (auto it = m_spouseFamilies.find(ref); it != m_spouseFamilies.end())
        for (int32_t number : it->second)
            WriteTextLine("1 FAMS " + FamilyRef(number));
}

void GedcomExporter::WriteNotes(const std::string& notes) {
    // A line break of the biography starts a new continuation line; within a line the text is
    // cut into pieces that fit GEDCOM's line length.
    bool first = true;
    for (std::string rest : Paragraphs(notes)) {
        do {
            const std::string chunk = NextNoteChunk(rest, kNoteLineLength);
            WriteTextLine(first ? "1 NOTE " + chunk : chunk.empty() ? "2 CONT" : "2 CONT " + chunk);
            first = false;
        } while (!rest.empty());
    }
}

void GedcomExporter::WriteFamilies() {
    StartStage("Exporting GEDCOM (5)--write families", m_families.size());
    size_t done = 0;
    for (const auto& entry : m_families) {
        const CGEDFam& family = *entry.value;
        WriteTextLine("0 " + FamilyRef(family.m_nNumber) + " FAM");
        if (!family.m_strHusband.empty())
            WriteTextLine("1 HUSB " + family.m_strHusband);
        if (!family.m_strWife.empty())
            WriteTextLine("1 WIFE " + family.m_strWife);
        if (!family.m_strMarriage.empty()) {
            WriteTextLine("1 MARR");
            WriteTextLine("2 DATE " + CGenDate(family.m_strMarriage).FormatGedcom());
        }
        if (!family.m_strDivorce.empty()) {
            WriteTextLine("1 DIV");
            WriteTextLine("2 DATE " + CGenDate(family.m_strDivorce).FormatGedcom());
        }
        for (const std::string& child : family.m_children)
            WriteTextLine("1 CHIL " + child);
        StageDone(++done);
    }
}

void GedcomExporter::CleanUp() {
    StartStage("Exporting GEDCOM (6)--clean up", m_families.size());
    size_t done = 0;
    for (auto& entry : m_families) {
        entry.value->m_children.clear();
        entry.value.reset();
        StageDone(++done);
    }
    m_families.RemoveAll();
    m_familyOfPair.clear();
    m_spouseFamilies.clear();
}
