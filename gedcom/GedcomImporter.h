#pragma once
// One run of the GEDCOM import: reads a whole file into the (empty) document. Individuals become
// persons, families become partnerships and the children's ancestor names; every other record
// is skipped. See CKinfolioDoc::ImportGedcom.

#include "gedcom/CGEDFam.h"
#include "gedcom/GedcomLineReader.h"
#include "gedcom/NamesakeResolver.h"
#include "gedcom/ReferenceProblems.h"
#include "gedcom/TextArena.h"
#include "gedcom/TextIndex.h"
#include "platform/BucketMap.h"
#include "platform/ByteReader.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CKinfolioDoc;
class CPartner;
class CPerson;
class CProgressDlg;

class GedcomImporter {
public:
    // Told now and then how far the text has been read: nothing before that place is read
    // again, so whoever holds the text may let go of that part of it.
    using ReadUpTo = std::function<void(size_t end)>;

    // `text` is the file decoded to UTF-8; `fileLength` is the length of the file on disk, and
    // the progress display counts in its kilobytes.
    // progress: a display already shown for this file (a large one shows it before the work
    // that comes before the first record); null, and the import opens its own at the header.
    GedcomImporter(CKinfolioDoc& doc, std::span<const uint8_t> text, uint64_t fileLength,
                   std::unique_ptr<CProgressDlg> progress = nullptr, ReadUpTo readUpTo = {});
    // The display's end for a file of this length.
    static uint16_t ProgressEnd(uint64_t fileLength);
    ~GedcomImporter();
    GedcomImporter(const GedcomImporter&) = delete;
    GedcomImporter& operator=(const GedcomImporter&) = delete;

    // False when the file has no level-0 HEAD line; nothing was added then.
    bool Run();

private:
    // Each is entered with its record's level-0 line current and returns with the first line
    // after the record current.
    void ImportIndividual();
    void ImportFamily();

    // The next line becomes current.
    void ReadLine();
    // Folds the structure of the current line into `text`; the line after it becomes current.
    void Collect(std::string& text);
    // The same for an event, whose date text (that of its DATE line) comes out on its own.
    void CollectEvent(std::string& text, std::string& date);
    // No line is left: the data ran out, and the last line (if any) has been taken.
    bool AtEnd() const { return !m_more && m_line.level == 0 && m_line.tag.empty(); }

    void LinkFamilies();
    // A line of the header record.
    void HeaderLine();
    // The current line, "1 _PARTNERSHIP 3 WIFE", of the family's record.
    void NotePartnershipPlace(const CGEDFam& family);
    // The registry in the order in which the file lists the persons.
    void RestoreWrittenOrder();
    void AddAncestor(CPerson& child, const std::string& name);
    uint16_t ProgressPos() const;
    static unsigned ProgressShift(uint64_t fileLength);
    // Hands on how far the text has been read, in steps of a megabyte or more.
    void TellReadUpTo();

    CKinfolioDoc& m_doc;
    ByteReader m_in;
    uint64_t m_fileLength;
    unsigned m_progressShift;
    ReadUpTo m_readUpTo;
    size_t m_toldUpTo = 0;

    // The current line.
    GedcomLine m_line;
    bool m_more = true; // the last read found a line end, so more lines may follow

    // A cross-reference as a key that lasts the whole run: where it lies in the text, as it
    // is, when the text stays whole; otherwise (the line was changed in reading, or the text
    // is let go of as it is read) a copy.
    std::string_view Lasting(std::string_view ref);
    // The families in the order in which the family map of the old program walks them.
    std::vector<CGEDFam*> FamiliesInMapOrder();

    TextArena m_refCopies;
    TextIndex<CPerson*, std::string_view> m_personsByRef; // the persons belong to the document
    // The families in the order their references first came, each with its bucket of the
    // family map; the map itself (a node for every family) is never built.
    std::deque<CGEDFam> m_families;
    std::vector<uint8_t> m_familyBuckets;
    TextIndex<uint32_t, std::string_view> m_familiesByRef; // place in m_families
    NamesakeResolver m_namesakes;
    ReferenceProblems m_problems; // shown once, when the file has been read
    struct IndividualTexts {
        std::string birth, death, name, photo, object, sex, title, biography, facts;
        std::string birthDate, deathDate;
        bool wholeBiography = false; // a note is the biography as this program keeps it
        std::string fold;            // a structure that is appended somewhere or dropped
    } m_texts;
    std::string m_bornPlace, m_diedPlace, m_notes; // of a whole biography
    std::unique_ptr<CProgressDlg> m_progress;
    // The FAMC references of each person that names more than one family as its parents, in the
    // order of its record: its ancestors come in that order rather than in the family map's.
    std::unordered_map<CPerson*, std::vector<std::string>> m_parentFamilies;
    std::vector<std::string> m_famc; // of the individual being read
    // What a file of this program's own says beside the format (GedcomOwnTags.h).
    bool m_bOwnFile = false;              // its header names this program as its source
    std::vector<CPerson*> m_writtenOrder; // the persons of such a file, in its order
    std::string m_currentRef;             // the person that was current
    struct PartnershipPlace {
        size_t place;   // in the partnership list, from 1
        bool wifeFirst; // the partnership names the wife first
    };
    std::unordered_map<const CGEDFam*, PartnershipPlace> m_partnershipPlaces;
    std::unordered_map<const CPartner*, size_t> m_placeOfPartnership;
    // Ancestor names of the persons with very many, so that adding one stays a lookup.
    std::unordered_map<CPerson*, std::unordered_set<std::string>> m_manyAncestors;
};
