#pragma once
// Reads the records of a GEDCOM text one by one into what the import files away: an individual
// becomes a person (everything but its unique name), a family the references it names. Nothing
// here touches the document, so several parsers can read pieces of one text side by side; the
// import files their records in the file's order.

#include "gedcom/GedcomLineReader.h"
#include "gedcom/TextArena.h"
#include "platform/BucketMap.h"
#include "platform/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CPerson;

// Where a partnership stood in the list, as a file of this program's own says.
struct PartnershipPlace {
    size_t place;   // in the partnership list, from 1
    bool wifeFirst; // the partnership names the wife first
};

struct ParsedIndividual {
    std::string_view ref;            // lasting (see GedcomRecordParser::Lasting)
    uint64_t refHash = 0;            // what the index of references finds it by (HashOf)
    std::unique_ptr<CPerson> person; // all but the name; moved into the registry when filed
    CPerson* filed = nullptr;        // the person, wherever it is kept
    std::string_view name;           // the canonical name, not yet made unique (the person's)
    BucketMapKey key;                // the name as the registry's key
    uint64_t nameHash = 0;           // NamesakeResolver::HashOf(name)
    int32_t namesakes = -1;          // its chain of namesakes, once found (NamesakeResolver)
    uint32_t stemTag = 0;            // NamesakePart::StemTagOf(name): its part of the names
    // What the name's part made of it, when the names are made unique in parts (NamesakePart).
    // A namesake's key is then the namesake's. A plain name's namesake (its number in
    // `plainNamesake`) is the person's name as well, and `name` its start. A piece holds a
    // thousand records, a few of them waiting: a record is kept small.
    uint32_t plainNamesake = 0;
    enum class Named : uint8_t { notYet, asItIs, namesake } named = Named::notYet;
    // The FAMC references in the order of the record, when it names more than one family.
    std::vector<std::string> parentFamilies;
    ParsedIndividual();
    ParsedIndividual(ParsedIndividual&&) noexcept;
    ParsedIndividual& operator=(ParsedIndividual&&) noexcept;
    ~ParsedIndividual();
};

// A family as the import takes it down: the references are lasting (see
// GedcomRecordParser::Lasting), the dates the texts of the MARR and DIV structures.
struct ImportedFamily {
    std::string_view husband, wife;
    std::string marriage, divorce;
    std::vector<std::string_view> children;
};

// A family record as it adds to the family of its reference: a second record with the same
// reference appends its children and replaces only the fields it has lines for. The children's
// references are kept by the parser, in its list of them, from `firstChild` on.
struct ParsedFamily {
    std::string_view ref; // lasting; empty for a record without one
    uint64_t refHash = 0; // what the index of references finds it by (HashOf)
    uint8_t bucket = 0;   // of the family map, by the reference
    std::string_view husband, wife;
    std::string marriage, divorce;
    uint32_t firstChild = 0, children = 0;
    bool hasHusband = false, hasWife = false, hasMarriage = false, hasDivorce = false;
    bool placed = false; // a valid "1 _PARTNERSHIP" line was read, the last in `place`
    PartnershipPlace place{};
};

// What a header record says that the import keeps.
struct ParsedHeader {
    bool ownSource = false; // "1 SOUR" names this program
    bool current = false;   // a "1 _CURRENT" line names the current person, the last one:
    std::string currentRef;
    size_t next = 0; // where the line after the record begins
};

struct GedcomRecord {
    size_t end; // how far the text has been read when the record is done
    std::variant<ParsedIndividual, ParsedFamily, ParsedHeader> what;
};

class GedcomRecordParser {
public:
    // `text` is the whole text or its first part up to a line start; `lineFeedsEndLines` the
    // judgement of its line ends made on the whole (ByteReader::LineFeedsEndLines). With
    // `copyRefs` every reference is copied, as when the text is let go of while it is read.
    GedcomRecordParser(std::span<const uint8_t> text, bool copyRefs);
    GedcomRecordParser(std::span<const uint8_t> text, bool lineFeedsEndLines, bool copyRefs);

    // Settings that change what an individual's lines become.
    void SetOwnFile(bool own) { m_ownFile = own; }
    void SetLimitGedcom(bool limit) { m_limitGedcom = limit; }

    // The next line becomes current.
    void ReadLine();
    // Reads on from a place where a line begins: that line becomes current.
    void ReadFrom(size_t position);
    const GedcomLine& Line() const { return m_line; }
    // Where the current line begins, when ReadLine read it (not when a record's reading did).
    size_t LineStart() const { return m_lineStart; }
    // The last read found a line end, so more lines may follow.
    bool More() const { return m_more; }
    // No line is left: the data ran out, and the last line (if any) has been taken.
    bool AtEnd() const { return !m_more && m_line.level == 0 && m_line.tag.empty(); }
    ByteReader& Reader() { return m_in; }
    const ByteReader& Reader() const { return m_in; }

    // Each is entered with its record's level-0 line current and returns with the first line
    // after the record current.
    ParsedIndividual ParseIndividual();
    ParsedFamily ParseFamily();

    // A cross-reference as a key that lasts the whole import: where it lies in the text, as it
    // is, when the text stays whole; otherwise (the line was changed in reading, or the text
    // is let go of as it is read) a copy.
    std::string_view Lasting(std::string_view ref);
    // The copies made so far; they must live as long as the keys are used.
    TextArena& Copies() { return m_refCopies; }
    // The children's references of the families read (see ParsedFamily); the list may be
    // emptied once they are filed.
    std::vector<std::string_view>& ChildRefs() { return m_childRefs; }

private:
    // Folds the structure of the current line into `text`; the line after it becomes current.
    void Collect(std::string& text);
    // The same for an event, whose date text (that of its DATE line) comes out on its own.
    void CollectEvent(std::string& text, std::string& date);

    ByteReader m_in;
    bool m_copyRefs;
    bool m_ownFile = false;
    bool m_limitGedcom = false;
    GedcomLine m_line;
    bool m_more = true; // the last read found a line end, so more lines may follow
    size_t m_lineStart = 0;
    TextArena m_refCopies;

    // Scratch of the record being read; the buffers are kept from one record to the next.
    struct IndividualTexts {
        std::string birth, death, name, photo, object, sex, title, biography, facts;
        std::string birthDate, deathDate;
        bool wholeBiography = false; // a note is the biography as this program keeps it
        std::string fold;            // a structure that is appended somewhere or dropped
    } m_texts;
    std::string m_bornPlace, m_diedPlace, m_notes; // of a whole biography
    std::vector<std::string> m_famc;
    std::vector<std::string_view> m_childRefs;
};
