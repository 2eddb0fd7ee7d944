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
    key.assign(std::to_string(first.size())).append(":").append(first).append(second);
    return key;
}

// A biography's lines: its text cut at each line break (CR LF, LF CR, CR or LF).
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        const char pair = text[end] == '\r' ? '\n' : '\r';
        start = end + 1 < text.size() && text[end + 1] == pair ? end + 2 : end + 1;
    }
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
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            if (static_cast<unsigned char>(text[end]) >= 0x80)
                m_bNonAscii = true;
            ++end;
        }
        m_body.append(text.substr(i, end - i));
        if (end == text.size())
            break;
        // One line break, however it is spelled, is one blank.
        const char pair = text[end] == '\r' ? '\n' : '\r';
        if (end + 1 < text.size() && text[end + 1] == pair)
            ++end;
        m_body.push_back(' ');
        i = end + 1;
    }
    if (!bContinue)
        m_body.append("\r\n");
    return true;
}

void GedcomExporter::WriteLine(std::string_view start, std::string_view value) {
    WriteTextLine(start, true);
    WriteTextLine(value);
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
    m_body.reserve(m_doc.m_mapPersons.size() * 256);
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
    m_persons.reserve(m_doc.m_mapPersons.size());
    for (auto& entry : m_doc.m_mapPersons) {
        CPerson& person = *entry.value;
        m_persons.push_back(&person); // the later stages walk the registry's order from here
        person.SetTag(++k);
        person.SetOrder(0);
        StageDone(static_cast<size_t>(k));
    }
}

GedcomExporter::Couple GedcomExporter::OrderCouple(const std::string& name1,
                                                   const std::string& name2) {
    const bool inOrder = text::Compare(name1, name2) <= 0;
    return {inOrder ? name1 : name2, inOrder ? name2 : name1};
}

CGEDFam& GedcomExporter::FamilyOf(const Couple& couple, bool& created) {
    created = false;
    if (auto it = m_familyOfPair.find(PairKey(m_scratch, couple.first, couple.second));
        it != m_familyOfPair.end())
        return *it->second;

    // Two different pairs may spell the same concatenation ('Ann' + 'Bob Lee' and 'AnnBob' +
    // ' Lee'); the later one then takes a key of its own rather than the other's family.
    std::string key = couple.first + couple.second;
    for (int n = 1; m_families.Contains(key); ++n)
        key = couple.first + couple.second + '\x1F' + std::to_string(n);
    auto family = std::make_unique<CGEDFam>();
    family->m_nNumber = ++m_nFamilies;
    CGEDFam& stored = *m_families.SetAt(key, std::move(family));
    m_familyOfPair.emplace(m_scratch, &stored);
    created = true;
    return stored;
}

void GedcomExporter::BuildParentFamilies() {
    StartStage("Exporting GEDCOM (2)--assign IDs to anscestors", m_doc.m_mapPersons.size());

    // The first partnership of each pair, so that finding it is no walk through the list.
    TextMap<const CPartner*> partnership;
    partnership.reserve(m_doc.m_listPartners.size());
    for (const auto& p : m_doc.m_listPartners) {
        if (p->GetPartner1().empty() || p->GetPartner2().empty())
            continue;
        const Couple couple = OrderCouple(p->GetPartner1(), p->GetPartner2());
        partnership.emplace(PairKey(m_scratch, couple.first, couple.second), p.get());
    }

    size_t done = 0;
    m_familyOfPair.reserve(m_persons.size() / 2 + m_doc.m_listPartners.size());
    for (CPerson* p : m_persons) {
        CPerson& person = *p;
        StageDone(++done);
        if (person.m_ancestors.empty())
            continue;
        const std::string& a1 = person.m_ancestors[0];
        static const std::string none;
        const std::string& a2 = person.m_ancestors.size() > 1 ? person.m_ancestors[1] : none;
        const Couple couple = OrderCouple(a1, a2);
        bool created = false;
        CGEDFam& family = FamilyOf(couple, created);
        if (created) {
            if (!a1.empty() && !a2.empty() && a1 != a2) {
                // FamilyOf left the pair's key in m_scratch.
                if (auto it = partnership.find(m_scratch); it != partnership.end()) {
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
        CGEDFam& family = FamilyOf(OrderCouple(p->GetPartner1(), p->GetPartner2()), created);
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
    m_spouseFamilies.assign(m_persons.size() + 1, {});
    for (const auto& entry : m_families) {
        const CGEDFam& family = *entry.value;
        const int32_t husband = PersonNumber(family.m_strHusband);
        const int32_t wife = PersonNumber(family.m_strWife);
        if (husband > 0)
            m_spouseFamilies[static_cast<size_t>(husband)].push_back(family.m_nNumber);
        if (wife > 0 && wife != husband)
            m_spouseFamilies[static_cast<size_t>(wife)].push_back(family.m_nNumber);
    }
}

void GedcomExporter::WritePersons() {
    StartStage("Exporting GEDCOM (4)--write people", m_doc.m_mapPersons.size());
    size_t done = 0;
    for (const CPerson* person : m_persons) {
        WritePerson(*person);
        StageDone(++done);
    }
}

void GedcomExporter::WritePerson(const CPerson& person) {
    const std::string ref = person.GetGedcomRef();
    WriteTextLine("0 ", true);
    WriteTextLine(ref, true);
    WriteTextLine(" INDI");
    WriteLine("1 NAME ", CNameParts(person.GetName()).FormatGedcom());
    WriteTextLine(person.GetSex() == CPerson::kMale ? "1 SEX M" : "1 SEX F");

    std::string bornPlace, diedPlace, notes;
    SplitBiography(person.GetBiography(), bornPlace, diedPlace, notes);

    auto writeEvent = [this](const char* line, const CGenDate& date, const std::string& place) {
        const std::string dateText = date.Format();
        if (dateText.empty() && place.empty())
            return;
        WriteTextLine(line);
        if (!dateText.empty())
            WriteLine("2 DATE ", date.FormatGedcom());
        if (!place.empty())
            WriteLine("2 PLAC ", place);
    };
    writeEvent("1 BIRT ", person.GetBorn(), bornPlace);
    writeEvent("1 DEAT ", person.GetDied(), diedPlace);

    if (!notes.empty())
        WriteNotes(notes);
    if (!person.GetPicture().empty()) {
        WriteTextLine("1 PHOTO @#A", true);
        WriteTextLine(person.GetPicture(), true);
        WriteTextLine(" BMP @");
    }
    if (person.GetOrder() != 0)
        WriteLine("1 FAMC ", FamilyRef(person.GetOrder()));
    for (int32_t number : m_spouseFamilies[static_cast<size_t>(person.GetTag())])
        WriteLine("1 FAMS ", FamilyRef(number));
}

void GedcomExporter::WriteNotes(const std::string& notes) {
    // A line break of the biography starts a new continuation line; within a line the text is
    // cut into pieces that fit GEDCOM's line length.
    bool first = true;
    for (std::string_view rest : Paragraphs(notes)) {
        do {
            const std::string chunk = NextNoteChunk(rest, kNoteLineLength);
            if (first)
                WriteLine("1 NOTE ", chunk);
            else if (chunk.empty())
                WriteTextLine("2 CONT");
            else
                WriteLine("2 CONT ", chunk);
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
            WriteLine("1 HUSB ", family.m_strHusband);
        if (!family.m_strWife.empty())
            WriteLine("1 WIFE ", family.m_strWife);
        if (!family.m_strMarriage.empty()) {
            WriteTextLine("1 MARR");
            WriteLine("2 DATE ", CGenDate(family.m_strMarriage).FormatGedcom());
        }
        if (!family.m_strDivorce.empty()) {
            WriteTextLine("1 DIV");
            WriteLine("2 DATE ", CGenDate(family.m_strDivorce).FormatGedcom());
        }
        for (const std::string& child : family.m_children)
            WriteLine("1 CHIL ", child);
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
    m_persons.clear();
}
