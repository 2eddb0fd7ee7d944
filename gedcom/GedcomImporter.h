#pragma once
// One run of the GEDCOM import: reads a whole file into the (empty) document. Individuals become
// persons, families become partnerships and the children's ancestor names; every other record
// is skipped. See CKinfolioDoc::ImportGedcom.

#include "gedcom/CommaNameFilter.h"
#include "gedcom/GedcomRecordParser.h"
#include "gedcom/NamesakeResolver.h"
#include "gedcom/ReferenceProblems.h"
#include "gedcom/TextArena.h"
#include "gedcom/TextIndex.h"
#include "platform/BucketMap.h"
#include "platform/ByteReader.h"
#include "records/CGenDate.h"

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
class ParallelRecordReader;
class CProgressDlg;
class NamesakePart;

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

    // Reads a file in several threads from this size on, and links its families on several
    // threads in runs of this many (their ancestor names from twice as many links on); smaller
    // ones take less time than the threads take to start.
    // Its names are made unique in parts on threads of their own from namesInPartsFrom bytes
    // on (by default from `bytes` on when that is set). Tests set smaller sizes, and pieces to
    // match, to read small files in pieces too (zeros give back the defaults).
    static void SetParallelFrom(size_t bytes, size_t pieceBytes, size_t familiesPerRun = 0,
                                size_t namesInPartsFrom = 0);

private:
    // Files the records in the order of the file. The parallel reading starts at a level-0 line
    // read by the parser's ReadLine; it returns false when it hands back to the reading here, at
    // the current line of m_parser, because a header made the file one of this program's own
    // (what its records become depends on that).
    bool ReadInParallel(size_t from);
    void FileIndividual(ParsedIndividual&& parsed);
    // The two halves of filing an individual, which may run side by side on two threads: its
    // name into the registry, and its reference (with the families it names) into the index.
    void FileName(ParsedIndividual& parsed);
    void FileReference(ParsedIndividual& parsed);
    // Files a name its part has made unique (NamesakePart); false, with nothing changed, where
    // the part has not, or the registry holds the name already.
    bool FileUniqueName(ParsedIndividual& parsed);
    // From here on the names are made unique here, one after another (FileName).
    void NamesOneByOne();
    // Makes the names of one part unique, on a thread of its own (see ReadInParallel).
    static void MakeNamesUnique(ParallelRecordReader& reader, size_t taker, NamesakePart& names,
                                size_t part, size_t partCount, bool ownFile);
    // The references and families of the pieces, on a thread of their own.
    void FileReferences(ParallelRecordReader& reader, size_t taker, bool ownFile);
    void FileFamily(ParsedFamily&& parsed, const std::vector<std::string_view>& childRefs);
    // What a header record says; false when it made the file one of this program's own.
    bool FileHeader(const ParsedHeader& header);
    // The guess of the file's individuals that the tables are made for.
    size_t Individuals() const;
    void ReserveReferenceIndexes();
    void LinkFamilies();
    // What a family becomes: its partners (both known: a partnership) and its children.
    struct Link {
        CPerson* husband = nullptr;
        CPerson* wife = nullptr;
        CGenDate began, ended; // of the partnership, when the family has both partners
        bool marked = false;   // the partnership says where it stood in the list
        bool wifeFirst = false;
        size_t place = 0;
        size_t firstChild = 0; // in the list of children, up to the next link's first
    };
    // A run of the families, taken down on a thread of its own.
    struct LinkRun {
        size_t begin = 0, end = 0;      // of the families in the map's order
        std::vector<CPerson*> children; // each link's in turn, from its firstChild on
        std::vector<std::pair<CPerson*, size_t>> deferred; // children of several families
        std::vector<std::string_view> unknown;             // references that lead nowhere
    };
    // Fills the run's links from the indexes, which it only reads; only the first run's
    // thread may take a cancel.
    void TakeDown(const std::vector<ImportedFamily*>& families, std::vector<Link>& links,
                  LinkRun& run, bool checksCancel) const;
    // A line of the header record.
    void HeaderLine();
    // The registry in the order in which the file lists the persons.
    void RestoreWrittenOrder();
    // Ancestor names of the persons with very many, so that adding one stays a lookup.
    using ManyAncestors = std::unordered_map<CPerson*, std::unordered_set<std::string>>;
    static void AddAncestor(CPerson& child, const std::string& name, ManyAncestors& many);
    // The parents' names of the children of the share (of `shares`) of the persons, in the
    // order of the links and then of the late links.
    static void AddAncestors(const std::vector<Link>& links, const std::vector<CPerson*>& children,
                             const std::vector<std::pair<CPerson*, size_t>>& lateLinks,
                             size_t share, size_t shares);
    // The display's position when the text has been read up to `position`.
    uint16_t ProgressPos(size_t position) const;
    static unsigned ProgressShift(uint64_t fileLength);
    // Hands on how far the text has been read, in steps of a megabyte or more: up to the
    // current line, or up to `end` when everything before it has been filed.
    void TellReadUpTo();
    void TellReadUpTo(size_t end);

    CKinfolioDoc& m_doc;
    std::span<const uint8_t> m_text;
    GedcomRecordParser m_parser;
    uint64_t m_fileLength;
    unsigned m_progressShift;
    ReadUpTo m_readUpTo;
    size_t m_toldUpTo = 0;

    // The families in the order in which the family map of the old program walks them.
    std::vector<ImportedFamily*> FamiliesInMapOrder();

    std::vector<TextArena> m_refCopies; // of the pieces read in parallel
    bool m_readInPieces = false;
    // The two indexes of references live to the end of the reading, where the import's memory
    // is at its peak: they are kept dense.
    TextIndex<CPerson*, std::string_view> m_personsByRef{
        TextIndex<CPerson*, std::string_view>::Fill::dense}; // the persons belong to the document
    // The families in the order their references first came, each with its bucket of the
    // family map; the map itself (a node for every family) is never built.
    std::deque<ImportedFamily> m_families;
    std::vector<uint8_t> m_familyBuckets;
    TextIndex<uint32_t, std::string_view> m_familiesByRef{
        TextIndex<uint32_t, std::string_view>::Fill::dense}; // place in m_families
    NamesakeResolver m_namesakes;
    CommaNameFilter m_commaNames; // every name of the registry that holds a comma
    bool m_namesOneByOne = false; // m_namesakes and m_commaNames are in use
    ReferenceProblems m_problems; // shown once, when the file has been read
    std::unique_ptr<CProgressDlg> m_progress;
    // The FAMC references of each person that names more than one family as its parents, in the
    // order of its record: its ancestors come in that order rather than in the family map's.
    std::unordered_map<CPerson*, std::vector<std::string>> m_parentFamilies;
    // What a file of this program's own says beside the format (GedcomOwnTags.h).
    bool m_bOwnFile = false;              // its header names this program as its source
    std::vector<CPerson*> m_writtenOrder; // the persons of such a file, in its order
    std::string m_currentRef;             // the person that was current
    std::unordered_map<const ImportedFamily*, PartnershipPlace> m_partnershipPlaces;
    std::unordered_map<const CPartner*, size_t> m_placeOfPartnership;
};
