#include "gedcom/GedcomRecordParser.h"

#include "gedcom/GedcomName.h"
#include "gedcom/GedcomNotes.h"
#include "gedcom/GedcomOwnTags.h"
#include "gedcom/NamesakePart.h"
#include "gedcom/NamesakeResolver.h"
#include "platform/Text.h"
#include "records/CPerson.h"

#include <algorithm>
#include <functional>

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

} // namespace

namespace {
// A piece of the text takes a few thousand references: the copies of each piece are kept in
// blocks of their own while the import runs, and blocks of the usual size would be mostly empty.
constexpr size_t kPieceCopyBlock = 16 * 1024;
} // namespace

ParsedIndividual::ParsedIndividual() = default;
ParsedIndividual::ParsedIndividual(ParsedIndividual&&) noexcept = default;
ParsedIndividual& ParsedIndividual::operator=(ParsedIndividual&&) noexcept = default;
ParsedIndividual::~ParsedIndividual() = default;

GedcomRecordParser::GedcomRecordParser(std::span<const uint8_t> text, bool copyRefs)
    : m_in(text), m_copyRefs(copyRefs) {}

GedcomRecordParser::GedcomRecordParser(std::span<const uint8_t> text, bool lineFeedsEndLines,
                                       bool copyRefs)
    : m_in(text, lineFeedsEndLines), m_copyRefs(copyRefs), m_refCopies(kPieceCopyBlock) {}

void GedcomRecordParser::ReadLine() {
    m_lineStart = m_in.Position();
    m_more = ReadGedcomLine(m_in, m_line);
}

void GedcomRecordParser::ReadFrom(size_t position) {
    m_in.Seek(position);
    m_more = true;
    ReadLine();
}

void GedcomRecordParser::Collect(std::string& text) {
    m_more = CollectGedcomText(m_in, text, m_line);
}

void GedcomRecordParser::CollectEvent(std::string& text, std::string& date) {
    m_more = CollectGedcomEvent(m_in, text, date, m_line);
}

std::string_view GedcomRecordParser::Lasting(std::string_view ref) {
    const std::span<const uint8_t> text = m_in.Bytes();
    const std::less<const char*> before;
    const char* const begin = reinterpret_cast<const char*>(text.data());
    if (!m_copyRefs && !before(ref.data(), begin) &&
        !before(begin + text.size(), ref.data() + ref.size()))
        return ref;
    return m_refCopies.Store(ref);
}

ParsedIndividual GedcomRecordParser::ParseIndividual() {
    const std::string_view ref = Lasting(m_line.xref);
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
            if (m_ownFile && !hadPicture && !t.object.empty())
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
    ParsedIndividual parsed;
    parsed.ref = ref;
    parsed.refHash = TextIndex<CPerson*, std::string_view>::HashOf(ref);
    parsed.person = std::make_unique<CPerson>();
    CPerson* person = parsed.person.get();
    parsed.filed = person;
    // The name and the registry's key are made here, on whichever thread reads the record: the
    // one that files the names in order only moves the key in (or, for a namesake, gives the
    // person another name).
    person->m_strName = RebuildGedcomName(t.name, t.title);
    parsed.name = person->m_strName;
    parsed.nameHash = NamesakeResolver::HashOf(parsed.name);
    parsed.key = BucketMapKey::Of(parsed.name, parsed.nameHash);
    parsed.stemTag = NamesakePart::StemTagOf(parsed.name, parsed.nameHash);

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
    if (!m_limitGedcom && !facts.empty())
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

    if (m_famc.size() > 1)
        parsed.parentFamilies = m_famc;
    return parsed;
}

ParsedFamily GedcomRecordParser::ParseFamily() {
    ParsedFamily parsed;
    parsed.ref = Lasting(m_line.xref);
    parsed.refHash = TextIndex<uint32_t, std::string_view>::HashOf(parsed.ref);
    parsed.bucket = static_cast<uint8_t>(BucketMapHash(parsed.ref) % kBucketMapBuckets);
    parsed.firstChild = static_cast<uint32_t>(m_childRefs.size());
    ReadLine();
    while (m_line.level == 1) {
        const std::string_view tag = m_line.tag; // compared before the line moves on
        if (tag == "CHIL") {
            m_childRefs.push_back(Lasting(m_line.xref));
            ++parsed.children;
            Collect(m_texts.fold);
        } else if (tag == "DIV" || tag == "ANUL" || tag == "DIVF") {
            CollectEvent(m_texts.fold, parsed.divorce);
            parsed.hasDivorce = true;
        } else if (tag == "MARR") {
            CollectEvent(m_texts.fold, parsed.marriage);
            parsed.hasMarriage = true;
        } else if (tag == "HUSB") {
            parsed.husband = Lasting(m_line.xref);
            parsed.hasHusband = true;
            Collect(m_texts.fold);
        } else if (tag == "WIFE") {
            parsed.wife = Lasting(m_line.xref);
            parsed.hasWife = true;
            Collect(m_texts.fold);
        } else if (tag == kPartnershipTag && !parsed.ref.empty()) {
            // "3" or "3 WIFE".
            const std::string_view value = m_line.value;
            size_t place = 0;
            size_t i = 0;
            for (; i < value.size() && value[i] >= '0' && value[i] <= '9' && place < SIZE_MAX / 10;
                 ++i)
                place = place * 10 + static_cast<size_t>(value[i] - '0');
            if (i != 0) {
                const std::string_view rest = value.substr(i);
                parsed.placed = true;
                parsed.place = {place, rest == std::string(" ").append(kWifeFirst)};
            }
            Collect(m_texts.fold);
        } else {
            Collect(m_texts.fold);
        }
    }
    return parsed;
}
