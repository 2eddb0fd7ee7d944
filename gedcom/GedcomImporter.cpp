#include "gedcom/GedcomImporter.h"

#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomLineReader.h"
#include "gedcom/GedcomName.h"
#include "platform/ProgressDlg.h"
#include "platform/UiHost.h"

#include <algorithm>
#include <vector>

namespace {

// What an individual's level-1 lines become.
enum class IndiField { birth, death, name, photo, sex, title, family, note, fact };

IndiField IndividualField(const std::string& tag) {
    static const std::unordered_map<std::string, IndiField> fields = {
        {"BIRT", IndiField::birth},  {"DEAT", IndiField::death},  {"NAME", IndiField::name},
        {"PHOTO", IndiField::photo}, {"SEX", IndiField::sex},     {"TITL", IndiField::title},
        {"FAMC", IndiField::family}, {"FAMS", IndiField::family}, {"NOTE", IndiField::note},
    };
    const auto it = fields.find(tag);
    return it == fields.end() ? IndiField::fact : it->second;
}

// The place of a folded event text: everything after "PLAC:" (beginning with the blank that
// follows it), cut before "DATE:". False when the event has no place.
bool EventPlace(const std::string& event, std::string& place) {
    const size_t at = event.find("PLAC:");
    if (at == std::string::npos)
        return false;
    place = event.substr(at + 5);
    const size_t date = place.find("DATE:");
    if (date != std::string::npos)
        place.resize(date);
    return true;
}

void AppendSentence(std::string& biography, std::string_view sentence) {
    if (!biography.empty())
        biography.append(". ");
    biography.append(sentence);
}

// The picture path of a PHOTO text of the form '@#AC:\PICS\JOHN.BMP BMP @'; empty for any other.
std::string PicturePath(const std::string& photo) {
    if (photo.size() < 3 || photo[0] != '@' || photo[1] != '#' ||
        (photo[2] != 'A' && photo[2] != 'a'))
        return {};
    std::vector<std::string_view> words;
    std::string_view rest(photo);
    rest.remove_prefix(3);
    while (words.size() < 2 && !rest.empty()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const size_t end = std::min(rest.find(' '), rest.size());
        words.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return words.size() == 2 && words[1] == "BMP" ? std::string(words[0]) : std::string();
}

// An ancestor list this long is searched through a set of its own.
constexpr size_t kManyAncestors = 32;

} // namespace

GedcomImporter::GedcomImporter(CKinfolioDoc& doc, std::span<const uint8_t> text,
                               uint64_t fileLength)
    : m_doc(doc), m_in(text), m_fileLength(fileLength),
      m_namesakes([&doc](std::string_view name) { return doc.m_mapPersons.Contains(name); }) {
    while ((m_fileLength >> m_progressShift) > 0xFFFF)
        ++m_progressShift;
}

GedcomImporter::~GedcomImporter() = default;

void GedcomImporter::ReadLine() {
    m_more = ReadGedcomLine(m_in, m_level, m_xref, m_tag, m_value);
}

std::string GedcomImporter::Collect() {
    std::string text;
    m_more = CollectGedcomText(m_in, text, m_level, m_xref, m_tag, m_value);
    return text;
}

uint16_t GedcomImporter::ProgressPos() const {
    // Positions are in the decoded text; the display counts the file's own bytes.
    const size_t size = m_in.Size();
    const uint64_t filePos = size == 0
                                 ? m_fileLength
                                 : static_cast<uint64_t>(static_cast<long double>(m_in.Position()) *
                                                         static_cast<long double>(m_fileLength) /
                                                         static_cast<long double>(size));
    return static_cast<uint16_t>(std::min<uint64_t>(filePos >> m_progressShift, 0xFFFF));
}

bool GedcomImporter::Run() {
    for (;;) {
        ReadLine();
        if (m_level == 0 && m_tag == "HEAD")
            break;
        if (!m_more)
            return false;
    }

    m_progress = std::make_unique<CProgressDlg>(
        m_doc.Host(), "Importing GEDCOM file...", ProgressPos(),
        static_cast<uint16_t>(std::min<uint64_t>(m_fileLength >> m_progressShift, 0xFFFF)));

    while (!AtEnd() && !(m_level == 0 && m_tag == "TRLR")) {
        if (m_level == 0 && m_tag == "INDI")
            ImportIndividual();
        else if (m_level == 0 && m_tag == "FAM")
            ImportFamily();
        else
            ReadLine(); // a line of a record that is skipped, or a record not taken
        m_progress->SetPos(ProgressPos());
    }

    LinkFamilies();
    m_personsByRef.clear();
    m_familiesByRef.RemoveAll();
    m_manyAncestors.clear();

    if (!m_doc.m_mapPersons.empty())
        m_doc.GoToPerson(m_doc.m_mapPersons.begin()->key());
    m_doc.SetModifiedFlag(false);
    m_progress.reset();
    return true;
}

void GedcomImporter::ImportIndividual() {
    const std::string ref = m_xref;
    std::string birth, death, name, photo, sex, title, biography, facts;

    ReadLine();
    while (m_level == 1) {
        const std::string tag = m_tag;
        std::string folded = Collect();
        switch (IndividualField(tag)) {
        case IndiField::birth:
            birth = std::move(folded);
            break;
        case IndiField::death:
            death = std::move(folded);
            break;
        case IndiField::name:
            name = std::move(folded);
            break;
        case IndiField::photo:
            photo = std::move(folded);
            break;
        case IndiField::sex:
            sex = std::move(folded);
            break;
        case IndiField::title:
            title = std::move(folded);
            break;
        case IndiField::family:
            break; // families are linked from the family records
        case IndiField::note:
            if (!folded.empty() && !biography.empty())
                biography.push_back(' ');
            biography.append(folded);
            break;
        case IndiField::fact:
            facts.append(tag).append(": ").append(folded);
            if (!facts.ends_with(". "))
                facts.append(". ");
            break;
        }
    }

    std::string place;
    if (EventPlace(birth, place))
        AppendSentence(biography, "Born" + place);
    if (EventPlace(death, place))
        AppendSentence(biography, "Died" + place);
    if (!m_doc.m_bLimitGedcom && !facts.empty())
        AppendSentence(biography, facts);

    const std::string unique = m_namesakes.Resolve(RebuildGedcomName(name, title));

    auto owned = std::make_unique<CPerson>();
    CPerson* person = owned.get();
    person->SetName(unique);
    // The registry key and the name must agree; the name given is canonical already.
    person->m_strName = unique;
    m_doc.m_mapPersons.SetAt(unique, std::move(owned));
    person->SetBornText(birth);
    person->SetDiedText(death);
    person->SetBiography(biography);
    const std::string picture = PicturePath(photo);
    if (!picture.empty())
        person->SetPicture(picture);
    if (!sex.empty())
        person->SetSex(sex[0] == 'M' ? CPerson::kMale : CPerson::kFemale);

    auto [it, inserted] = m_personsByRef.try_emplace(ref, person);
    if (!inserted) {
        m_doc.Host().MessageBox("GEDCOM error--the reference \"" + ref +
                                "\" assigned to two individuals.");
        it->second = person;
    }
}

void GedcomImporter::ImportFamily() {
    const std::string ref = m_xref;
    std::unique_ptr<CGEDFam> ownRecord; // for a family that no reference can reach
    CGEDFam* family = nullptr;
    if (ref.empty()) {
        m_doc.Host().MessageBox("GEDCOM error: FAM with blank x-ref");
        ownRecord = std::make_unique<CGEDFam>();
        family = ownRecord.get();
    } else if (std::unique_ptr<CGEDFam>* known = m_familiesByRef.Lookup(ref)) {
        m_doc.Host().MessageBox("GEDCOM error: FAM with duplicate x-ref");
        family = known->get();
    } else {
        family = m_familiesByRef.SetAt(ref, std::make_unique<CGEDFam>()).get();
    }

    ReadLine();
    while (m_level == 1) {
        const std::string tag = m_tag;
        if (tag == "CHIL") {
            family->m_children.push_back(m_xref);
            Collect();
        } else if (tag == "DIV" || tag == "ANUL" || tag == "DIVF") {
            family->m_strDivorce = Collect();
        } else if (tag == "MARR") {
            family->m_strMarriage = Collect();
        } else if (tag == "HUSB") {
            family->m_strHusband = m_xref;
            Collect();
        } else if (tag == "WIFE") {
            family->m_strWife = m_xref;
            Collect();
        } else {
            Collect();
        }
    }
}

void GedcomImporter::LinkFamilies() {
    auto find = [this](const std::string& ref) -> CPerson* {
        if (ref.empty())
            return nullptr;
        const auto it = m_personsByRef.find(ref);
        return it == m_personsByRef.end() ? nullptr : it->second;
    };
    for (auto& entry : m_familiesByRef) {
        const CGEDFam& family = *entry.value;
        CPerson* husband = find(family.m_strHusband);
        CPerson* wife = find(family.m_strWife);
        if (husband && wife)
            m_doc.m_listPartners.push_back(std::make_unique<CPartner>(
                husband->GetName(), wife->GetName(), family.m_strMarriage, family.m_strDivorce));
        for (const std::string& childRef : family.m_children) {
            CPerson* child = find(childRef);
            if (!child)
                continue;
            if (husband)
                AddAncestor(*child, husband->GetName());
            if (wife)
                AddAncestor(*child, wife->GetName());
        }
        entry.value.reset();
    }
}

void GedcomImporter::AddAncestor(CPerson& child, const std::string& name) {
    if (child.m_ancestors.size() < kManyAncestors) {
        child.AddAncestor(name);
        return;
    }
    std::unordered_set<std::string>& known = m_manyAncestors[&child];
    if (known.empty())
        known.insert(child.m_ancestors.begin(), child.m_ancestors.end());
    if (known.insert(name).second)
        child.m_ancestors.push_back(name);
}
