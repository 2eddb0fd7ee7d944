#include "gedcom/GedcomImporter.h"

#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomLineReader.h"
#include "gedcom/GedcomName.h"
#include "gedcom/GedcomNotes.h"
#include "gedcom/GedcomOwnTags.h"
#include "gedcom/ReferenceProblems.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "platform/UiHost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// What an individual's level-1 lines become.
enum class IndiField { birth, death, name, photo, object, sex, title, family, note, fact };

IndiField IndividualField(std::string_view tag) {
    // Compared directly: this runs for every line of every individual.
    switch (tag.size()) {
    case 3:
        return tag == "SEX" ? IndiField::sex : IndiField::fact;
    case 4:
        if (tag == "NAME")
            return IndiField::name;
        if (tag == "BIRT")
            return IndiField::birth;
        if (tag == "DEAT")
            return IndiField::death;
        if (tag == "NOTE")
            return IndiField::note;
        if (tag == "FAMC" || tag == "FAMS")
            return IndiField::family;
        if (tag == "TITL")
            return IndiField::title;
        if (tag == "OBJE")
            return IndiField::object;
        return IndiField::fact;
    case 5:
        return tag == "PHOTO" ? IndiField::photo : IndiField::fact;
    default:
        return IndiField::fact;
    }
}

// The place of a folded event text: everything after "PLAC:" (beginning with the blank that
// follows it), cut before "DATE:". False when the event has no place.
bool EventPlace(std::string_view event, std::string_view& place) {
    const size_t at = event.find("PLAC:");
    if (at == std::string_view::npos)
        return false;
    place = event.substr(at + 5);
    place = place.substr(0, place.find("DATE:"));
    return true;
}

// Whether an event's place is the one the biography names, as the export writes it and the
// line reader reads it back: a line break in it is a blank, a run of blanks is one, and blanks
// around it do not count.
bool SamePlace(std::string_view place, std::string_view named) {
    auto written = [](std::string_view s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c == '\r' || c == '\n') {
                if (i + 1 < s.size() && s[i + 1] == (c == '\r' ? '\n' : '\r'))
                    ++i;
                c = ' ';
            }
            if (c != ' ' || out.empty() || out.back() != ' ')
                out.push_back(c);
        }
        const size_t first = out.find_first_not_of(' ');
        if (first == std::string::npos)
            return std::string();
        return out.substr(first, out.find_last_not_of(' ') + 1 - first);
    };
    return written(place) == written(named);
}

// Appends ". " (unless the biography is empty) and the sentence's words.
void AppendSentence(std::string& biography, std::string_view first, std::string_view rest = {}) {
    if (!biography.empty())
        biography.append(". ");
    biography.append(first).append(rest);
}

// The picture formats the program shows, as a PHOTO line names them.
bool IsPictureFormat(std::string_view format) {
    for (std::string_view known : {"BMP", "PNG", "JPEG", "JPG", "GIF", "WEBP"})
        if (format == known)
            return true;
    return false;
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
    return words.size() == 2 && IsPictureFormat(words[1]) ? std::string(words[0]) : std::string();
}

// The file of a folded multimedia link ("FILE: c:\pics\ann.jpg. FORM: jpeg") when it is a
// picture the program shows, told by its FORM or else by its extension; empty otherwise.
std::string ObjectPicturePath(std::string_view object) {
    const size_t file = object.find("FILE: ");
    if (file == std::string_view::npos || (file != 0 && object.substr(file - 2, 2) != ". "))
        return {};
    std::string_view path = object.substr(file + 6);
    // The next folded line starts ". TAG:"; a path may itself hold ". ".
    for (size_t at = path.find(". "); at != std::string_view::npos; at = path.find(". ", at + 1)) {
        const std::string_view next = path.substr(at + 2);
        const size_t colon = next.find(':');
        if (colon != std::string_view::npos && colon > 0 &&
            next.substr(0, colon).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                std::string_view::npos) {
            path = path.substr(0, at);
            break;
        }
    }
    std::string format;
    const size_t form = object.find("FORM: ");
    if (form != std::string_view::npos) {
        const std::string_view value = object.substr(form + 6);
        format = text::ToUpper(std::string(value.substr(0, value.find_first_of(". "))));
    } else {
        const size_t dot = path.find_last_of(".\\/");
        if (dot != std::string_view::npos && path[dot] == '.')
            format = text::ToUpper(std::string(path.substr(dot + 1)));
    }
    return !path.empty() && IsPictureFormat(format) ? std::string(path) : std::string();
}

// An ancestor list this long is searched through a set of its own.
constexpr size_t kManyAncestors = 32;

} // namespace

GedcomImporter::GedcomImporter(CKinfolioDoc& doc, std::span<const uint8_t> text,
                               uint64_t fileLength, std::unique_ptr<CProgressDlg> progress,
                               ReadUpTo readUpTo)
    : m_doc(doc), m_in(text), m_fileLength(fileLength), m_readUpTo(std::move(readUpTo)),
      m_namesakes([&doc](std::string_view name) { return doc.m_mapPersons.Contains(name); }) {
    m_progress = std::move(progress);
    m_progressShift = ProgressShift(m_fileLength);
    // Individuals take a few hundred bytes each, some 300 with their share of the families;
    // growing the index step by step would move it many times over in a large file. Taking
    // more than that would leave most of a table twice the size it needs empty.
    const size_t individuals = static_cast<size_t>(text.size() / 320);
    m_personsByRef.Reserve(individuals);
    // The index above has room for twice as many; the registry's table would double once the
    // guess is passed, holding both tables at the end of a large import, so it gets a margin.
    m_doc.m_mapPersons.Reserve(individuals + individuals / 4);
    m_familiesByRef.Reserve(individuals / 2);
    m_familyBuckets.reserve(individuals / 2);
}

std::string_view GedcomImporter::Lasting(std::string_view ref) {
    const std::span<const uint8_t> text = m_in.Bytes();
    const std::less<const char*> before;
    const char* const begin = reinterpret_cast<const char*>(text.data());
    if (!m_readUpTo && !before(ref.data(), begin) &&
        !before(begin + text.size(), ref.data() + ref.size()))
        return ref;
    return m_refCopies.Store(ref);
}

GedcomImporter::~GedcomImporter() = default;

void GedcomImporter::ReadLine() {
    m_more = ReadGedcomLine(m_in, m_line);
}

void GedcomImporter::Collect(std::string& text) {
    m_more = CollectGedcomText(m_in, text, m_line);
}

void GedcomImporter::CollectEvent(std::string& text, std::string& date) {
    m_more = CollectGedcomEvent(m_in, text, date, m_line);
}

unsigned GedcomImporter::ProgressShift(uint64_t fileLength) {
    unsigned shift = 10; // kilobytes, or larger units when those overflow 16 bits
    while ((fileLength >> shift) > 0xFFFF)
        ++shift;
    return shift;
}

uint16_t GedcomImporter::ProgressEnd(uint64_t fileLength) {
    return static_cast<uint16_t>(
        std::min<uint64_t>(fileLength >> ProgressShift(fileLength), 0xFFFF));
}

void GedcomImporter::TellReadUpTo() {
    constexpr size_t kStep = size_t{1} << 20;
    if (!m_readUpTo || m_in.Position() < m_toldUpTo + kStep)
        return;
    // What has been taken from the text is held as copies, except the current line, whose
    // parts may be views into the text: everything before the first of them is done with.
    const std::span<const uint8_t> text = m_in.Bytes();
    const uintptr_t begin = reinterpret_cast<uintptr_t>(text.data());
    size_t end = m_in.Position();
    for (std::string_view part : {m_line.xref, m_line.tag, m_line.value}) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(part.data());
        if (!part.empty() && at >= begin && at - begin < end)
            end = static_cast<size_t>(at - begin);
    }
    if (end < m_toldUpTo + kStep)
        return;
    // The reader's judgement of the line ends looks at the whole text, the first time it is
    // asked: it has to be made while all of the text is there.
    if (m_toldUpTo == 0)
        m_in.LineFeedsEndLines();
    m_toldUpTo = end;
    m_readUpTo(end);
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
        if (m_line.level == 0 && m_line.tag == "HEAD")
            break;
        if (!m_more)
            return false;
    }

    if (m_progress)
        m_progress->Reset("Importing GEDCOM file...", ProgressPos(), ProgressEnd(m_fileLength));
    else
        m_progress = std::make_unique<CProgressDlg>(m_doc.Host(), "Importing GEDCOM file...",
                                                    ProgressPos(), ProgressEnd(m_fileLength));

    bool inHeader = false;
    while (!AtEnd() && !(m_line.level == 0 && m_line.tag == "TRLR")) {
        if (m_line.level == 0)
            inHeader = m_line.tag == "HEAD";
        else if (inHeader && m_line.level == 1)
            HeaderLine();
        if (m_line.level == 0 && m_line.tag == "INDI")
            ImportIndividual();
        else if (m_line.level == 0 && m_line.tag == "FAM")
            ImportFamily();
        else
            ReadLine(); // a line of a record that is skipped, or a record not taken
        m_progress->SetPos(ProgressPos());
        TellReadUpTo();
    }

    std::string current;
    if (CPerson** marked = m_currentRef.empty() ? nullptr : m_personsByRef.Find(m_currentRef))
        current = (*marked)->GetName();
    // Every person has been named; what the names' chains took goes before linking adds more.
    m_namesakes.Clear();
    LinkFamilies();
    m_personsByRef.Clear();
    m_refCopies.Clear();
    m_manyAncestors.clear();
    if (m_bOwnFile)
        RestoreWrittenOrder();

    if (!current.empty())
        m_doc.GoToPerson(current);
    else if (!m_doc.m_mapPersons.empty())
        m_doc.GoToPerson(m_doc.m_mapPersons.begin()->key());
    m_doc.SetModifiedFlag(false);
    m_progress.reset();
    if (!m_problems.Empty())
        m_doc.Host().MessageBox(m_problems.Message());
    return true;
}

void GedcomImporter::ImportIndividual() {
    const std::string_view ref = Lasting(m_line.xref);
    // The reference is filed at the end of the record, at a random place of a large table: the
    // memory is asked for now, and arrives while the record's lines are read.
    m_personsByRef.Prefetch(ref);
    // The texts keep their buffers from one individual to the next.
    IndividualTexts& t = m_texts;
    for (std::string* text : {&t.birth, &t.death, &t.name, &t.photo, &t.object, &t.sex, &t.title,
                              &t.biography, &t.facts, &t.birthDate, &t.deathDate})
        text->clear();
    t.wholeBiography = false;

    m_famc.clear();
    ReadLine();
    while (m_line.level == 1) {
        switch (IndividualField(m_line.tag)) {
        case IndiField::birth:
            CollectEvent(t.birth, t.birthDate);
            break;
        case IndiField::death:
            CollectEvent(t.death, t.deathDate);
            break;
        case IndiField::name:
            m_more = CollectGedcomValue(m_in, t.name, m_line);
            break;
        case IndiField::photo:
            Collect(t.photo);
            break;
        case IndiField::object: {
            // Later files link their photos this way; the link is kept among the facts too,
            // as it always was, except in a file this program wrote, where it is the picture
            // and nothing else.
            const size_t factStart = t.facts.size();
            const bool hadPicture = !t.object.empty();
            t.facts.append(m_line.tag).append(": ");
            Collect(t.fold);
            if (t.object.empty())
                t.object = ObjectPicturePath(t.fold);
            t.facts.append(t.fold);
            if (!t.facts.ends_with(". "))
                t.facts.append(". ");
            if (m_bOwnFile && !hadPicture && !t.object.empty())
                t.facts.resize(factStart);
            break;
        }
        case IndiField::sex:
            Collect(t.sex);
            break;
        case IndiField::title:
            Collect(t.title);
            break;
        case IndiField::family:
            // Families are linked from the family records; only the order of a child's
            // families is taken from here.
            if (m_line.tag == "FAMC" && !m_line.xref.empty())
                m_famc.emplace_back(m_line.xref);
            Collect(t.fold);
            break;
        case IndiField::note: {
            bool whole = false;
            m_more = CollectGedcomNote(m_in, t.fold, whole, m_line);
            t.wholeBiography = t.wholeBiography || whole;
            if (!t.fold.empty() && !t.biography.empty())
                t.biography.push_back(' ');
            t.biography.append(t.fold);
            break;
        }
        case IndiField::fact:
            t.facts.append(m_line.tag).append(": ");
            Collect(t.fold);
            t.facts.append(t.fold);
            if (!t.facts.ends_with(". "))
                t.facts.append(". ");
            break;
        }
    }
    // The name's lookups wait on memory; the rest of the person is built while they arrive.
    std::string name = RebuildGedcomName(t.name, t.title);
    m_namesakes.Prefetch(name);
    auto owned = std::make_unique<CPerson>();
    CPerson* person = owned.get();

    std::string& birth = t.birth;
    std::string& death = t.death;
    std::string& biography = t.biography;
    std::string& facts = t.facts;

    // A note that is the whole biography holds its places already, unless the file was changed
    // elsewhere and the place no longer is the one in the text.
    std::string_view place;
    if (t.wholeBiography)
        SplitBiography(biography, m_bornPlace, m_diedPlace, m_notes);
    if (EventPlace(birth, place) && !(t.wholeBiography && SamePlace(place, m_bornPlace)))
        AppendSentence(biography, "Born", place);
    if (EventPlace(death, place) && !(t.wholeBiography && SamePlace(place, m_diedPlace)))
        AppendSentence(biography, "Died", place);
    if (!m_doc.m_bLimitGedcom && !facts.empty())
        AppendSentence(biography, facts);
    person->SetBornText(t.birthDate);
    person->SetDiedText(t.deathDate);
    person->SetBiography(biography);
    if (!t.photo.empty())
        person->SetPicture(PicturePath(t.photo));
    if (person->GetPicture().empty() && !t.object.empty())
        person->SetPicture(t.object);
    if (!t.sex.empty())
        person->SetSex(t.sex[0] == 'M' ? CPerson::kMale : CPerson::kFemale);

    // Most names are new: they go into the registry with one lookup. A name that is taken
    // walks its chain of namesakes to the first free one.
    if (!m_namesakes.HasNamesakes(name) && m_doc.m_mapPersons.TryInsert(name, owned).second) {
        person->m_strName = std::move(name);
    } else {
        std::string unique = m_namesakes.Resolve(name);
        m_doc.m_mapPersons.SetAt(unique, std::move(owned));
        person->m_strName = std::move(unique);
    }

    if (m_famc.size() > 1)
        m_parentFamilies.emplace(person, m_famc);
    if (m_bOwnFile)
        m_writtenOrder.push_back(person);

    if (!m_personsByRef.Put(ref, person))
        m_problems.Note(ReferenceProblems::individualTwice, ref);
}

void GedcomImporter::ImportFamily() {
    const std::string_view ref = Lasting(m_line.xref);
    CGEDFam record; // for a family that no reference can reach
    CGEDFam* family = &record;
    if (ref.empty()) {
        m_problems.Note(ReferenceProblems::familyBlank);
    } else {
        auto [place, isNew] = m_familiesByRef.Insert(ref, static_cast<uint32_t>(m_families.size()));
        if (isNew) {
            m_families.emplace_back();
            m_familyBuckets.push_back(
                static_cast<uint8_t>(BucketMapHash(ref) % BucketMap<int>::kBuckets));
        } else {
            m_problems.Note(ReferenceProblems::familyTwice, ref);
        }
        family = &m_families[*place];
    }

    ReadLine();
    while (m_line.level == 1) {
        const std::string_view tag = m_line.tag; // compared before the line moves on
        if (tag == "CHIL") {
            family->m_children.emplace_back(m_line.xref);
            Collect(m_texts.fold);
        } else if (tag == "DIV" || tag == "ANUL" || tag == "DIVF") {
            CollectEvent(m_texts.fold, family->m_strDivorce);
        } else if (tag == "MARR") {
            CollectEvent(m_texts.fold, family->m_strMarriage);
        } else if (tag == "HUSB") {
            family->m_strHusband = m_line.xref;
            Collect(m_texts.fold);
        } else if (tag == "WIFE") {
            family->m_strWife = m_line.xref;
            Collect(m_texts.fold);
        } else if (tag == kPartnershipTag && !ref.empty()) {
            NotePartnershipPlace(*family);
            Collect(m_texts.fold);
        } else {
            Collect(m_texts.fold);
        }
    }
}

void GedcomImporter::LinkFamilies() {
    auto find = [this](const std::string& ref) -> CPerson* {
        CPerson** person = ref.empty() ? nullptr : m_personsByRef.Find(ref);
        return person ? *person : nullptr;
    };
    // The same for a family's own lines, where a reference that leads nowhere is a fault of the
    // file. An empty one ("1 HUSB" alone) names nobody and is no fault.
    auto findNamed = [this, &find](const std::string& ref) -> CPerson* {
        CPerson* person = find(ref);
        if (!person && !ref.empty())
            m_problems.Note(ReferenceProblems::unknownPerson, ref);
        return person;
    };

    // The families are first taken down as the persons they name, and then let go of with
    // their references and the indexes of both, before a partnership or an ancestor name is
    // made: what the database gains takes the memory they leave, instead of coming on top.
    struct Link {
        CPerson* husband = nullptr;
        CPerson* wife = nullptr;
        CGenDate began, ended; // of the partnership, when the family has both partners
        bool marked = false;   // the partnership says where it stood in the list
        bool wifeFirst = false;
        size_t place = 0;
        size_t firstChild = 0; // in `children`, up to the next link's first
    };
    // The families in the map's order. Taking them down waits on memory (each family and the
    // persons it names lie anywhere), so the walk asks for the family some steps ahead, and for
    // the index entries of its references a little later.
    std::vector<CGEDFam*> families = FamiliesInMapOrder();
    std::vector<Link> links(families.size());
    std::vector<CPerson*> children; // each link's in turn, but for children of several families
    std::vector<std::pair<CPerson*, size_t>> deferred; // children of several families, and link
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < families.size(); ++i) {
        m_progress->Check();
        if (i + kAhead < families.size())
            __builtin_prefetch(families[i + kAhead]);
        if (i + kAhead / 2 < families.size()) {
            const CGEDFam& later = *families[i + kAhead / 2];
            m_personsByRef.Prefetch(later.m_strHusband);
            m_personsByRef.Prefetch(later.m_strWife);
            for (const std::string& ref : later.m_children)
                m_personsByRef.Prefetch(ref);
        }

        const CGEDFam& family = *families[i];
        Link& link = links[i];
        link.firstChild = children.size();
        link.husband = findNamed(family.m_strHusband);
        link.wife = findNamed(family.m_strWife);
        if (link.husband && link.wife) {
            link.began = CGenDate(family.m_strMarriage);
            link.ended = CGenDate(family.m_strDivorce);
            if (const auto mark = m_partnershipPlaces.find(&family);
                mark != m_partnershipPlaces.end()) {
                link.marked = true;
                link.wifeFirst = mark->second.wifeFirst;
                link.place = mark->second.place;
            }
        }
        for (const std::string& childRef : family.m_children) {
            CPerson* child = findNamed(childRef);
            if (!child)
                continue;
            if (!m_parentFamilies.empty() && m_parentFamilies.contains(child))
                deferred.emplace_back(child, i);
            else
                children.push_back(child);
        }
    }

    // A child of several families takes their parents in the order its record names them,
    // then those of any family that lists it without being named there.
    std::unordered_map<CPerson*, std::vector<size_t>> familiesOf;
    std::vector<CPerson*> several;
    for (const auto& [child, i] : deferred) {
        std::vector<size_t>& list = familiesOf[child];
        if (list.empty())
            several.push_back(child);
        list.push_back(i);
    }
    std::vector<std::pair<CPerson*, size_t>> lateLinks; // in the order they are made
    for (CPerson* child : several) {
        std::vector<size_t>& listed = familiesOf[child];
        std::vector<size_t> ordered;
        for (const std::string& ref : m_parentFamilies[child]) {
            const uint32_t* named = m_familiesByRef.Find(ref);
            if (!named)
                continue;
            const CGEDFam* namedFamily = &m_families[*named];
            auto it = std::find_if(listed.begin(), listed.end(),
                                   [&](size_t i) { return families[i] == namedFamily; });
            if (it == listed.end())
                continue;
            ordered.push_back(*it);
            listed.erase(it);
        }
        ordered.insert(ordered.end(), listed.begin(), listed.end());
        for (size_t i : ordered)
            lateLinks.emplace_back(child, i);
    }
    std::unordered_map<CPerson*, std::vector<size_t>>().swap(familiesOf);
    std::vector<std::pair<CPerson*, size_t>>().swap(deferred);
    std::vector<CGEDFam*>().swap(families);
    m_parentFamilies.clear();
    m_familiesByRef.Clear();
    std::deque<CGEDFam>().swap(m_families);
    std::vector<uint8_t>().swap(m_familyBuckets);
    m_partnershipPlaces.clear();
    m_personsByRef.Clear();
    m_refCopies.Clear();

    auto addParents = [this](CPerson& child, const Link& link) {
        if (link.husband)
            AddAncestor(child, link.husband->GetName());
        if (link.wife)
            AddAncestor(child, link.wife->GetName());
    };
    for (size_t i = 0; i < links.size(); ++i) {
        m_progress->Check();
        const Link& link = links[i];
        if (link.husband && link.wife) {
            const CPerson* first = link.wifeFirst ? link.wife : link.husband;
            const CPerson* second = link.wifeFirst ? link.husband : link.wife;
            auto partner = std::make_unique<CPartner>(first->GetName(), second->GetName(),
                                                      std::string_view(), std::string_view());
            partner->m_began = link.began;
            partner->m_ended = link.ended;
            m_doc.m_listPartners.push_back(std::move(partner));
            if (link.marked)
                m_placeOfPartnership.emplace(m_doc.m_listPartners.back().get(), link.place);
        }
        const size_t end = i + 1 < links.size() ? links[i + 1].firstChild : children.size();
        for (size_t c = link.firstChild; c < end; ++c) {
            if (c + kAhead < children.size())
                __builtin_prefetch(children[c + kAhead]);
            addParents(*children[c], link);
        }
    }
    for (const auto& [child, i] : lateLinks)
        addParents(*child, links[i]);

    // Partnerships that say where they stood in the list go back there; any others follow
    // them in the order they were made.
    if (!m_placeOfPartnership.empty()) {
        auto place = [this](const std::unique_ptr<CPartner>& p) {
            const auto it = m_placeOfPartnership.find(p.get());
            return it == m_placeOfPartnership.end() ? SIZE_MAX : it->second;
        };
        m_doc.m_listPartners.sort(
            [&place](const auto& a, const auto& b) { return place(a) < place(b); });
        m_placeOfPartnership.clear();
    }
}

std::vector<CGEDFam*> GedcomImporter::FamiliesInMapOrder() {
    // Bucket by bucket, and within a bucket the family whose reference came last first.
    return InBucketWalkOrder(m_families, m_familyBuckets);
}

void GedcomImporter::HeaderLine() {
    if (m_line.tag == "SOUR" && m_line.value == "Kinfolio")
        m_bOwnFile = true;
    else if (m_line.tag == kCurrentTag)
        m_currentRef = m_line.xref;
}

void GedcomImporter::NotePartnershipPlace(const CGEDFam& family) {
    // "3" or "3 WIFE".
    const std::string_view value = m_line.value;
    size_t place = 0;
    size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9' && place < SIZE_MAX / 10; ++i)
        place = place * 10 + static_cast<size_t>(value[i] - '0');
    if (i == 0)
        return;
    const std::string_view rest = value.substr(i);
    m_partnershipPlaces[&family] = {place, rest == std::string(" ").append(kWifeFirst)};
}

void GedcomImporter::RestoreWrittenOrder() {
    // The program writes its persons in the registry's order; taken into a new registry from
    // the last back to the first, they come back in that order (within a bucket of the
    // registry the key added last comes first), as a database file does.
    CKinfolioDoc::PersonMap registry;
    registry.Reserve(m_writtenOrder.size());
    for (auto it = m_writtenOrder.rbegin(); it != m_writtenOrder.rend(); ++it) {
        const std::string& name = (*it)->GetName();
        if (std::unique_ptr<CPerson>* owned = m_doc.m_mapPersons.Lookup(name); owned && *owned)
            registry.TryInsert(name, *owned);
    }
    // Persons the list does not hold (none, as it is kept) stay in the registry.
    for (auto& entry : m_doc.m_mapPersons)
        if (entry.value)
            registry.TryInsert(entry.key(), entry.value);
    m_doc.m_mapPersons = std::move(registry);
    m_writtenOrder.clear();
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
