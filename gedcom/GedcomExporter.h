#pragma once
// One run of the GEDCOM export: writes the whole document as GEDCOM, in the form 5.0 or 5.5.1.
// The program's data has no families, so the run builds them first: every pair of parents
// named by a person is a family with that person as a child, and every partnership is the
// family of its two partners. See CKinfolioDoc::ExportGedcom.

#include "gedcom/CGEDFam.h"
#include "gedcom/FamilyStore.h"
#include "gedcom/GedcomForm.h"
#include "platform/BucketMap.h"
#include "platform/IdHashTable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Archive;
class CKinfolioDoc;
class CPartner;
class CGenDate;
class CPerson;
class CProgressDlg;
class ThreadCrew;

// When a 5.5.1 file says it was written: local date and time.
struct GedcomStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    static GedcomStamp Now();
};

class GedcomExporter {
public:
    explicit GedcomExporter(CKinfolioDoc& doc, GedcomForm form = GedcomForm::v50);
    ~GedcomExporter();
    GedcomExporter(const GedcomExporter&) = delete;
    GedcomExporter& operator=(const GedcomExporter&) = delete;

    void Run(Archive& ar);
    // The time a 5.5.1 header gives; the clock's when not set.
    void SetStamp(const GedcomStamp& stamp) { m_stamp = stamp; }

    // The header lines, and the character set line that follows them when the file is not ASCII.
    static const std::vector<std::string_view>& HeaderLines();
    static constexpr std::string_view kCharLine = "1 CHAR UTF-8";
    // The 5.5.1 header, each line ending in CR LF, and the submitter record that follows it.
    static std::string Header551(const GedcomStamp& stamp);
    static constexpr std::string_view kSubmitterRecord = "0 @U1@ SUBM\r\n1 NAME Kinfolio\r\n";
    // Characters a 5.5.1 line holds before its CR LF, so that with them it stays within 255.
    static constexpr size_t kLineLimit = 253;

    // Writes the persons' records on several threads from twice this many persons on; tests set
    // a smaller number to write small databases so too (0 gives back the default).
    static void SetPersonsPerRun(size_t persons);

private:
    // What the writing of records goes into, with the buffers it works in: the persons are
    // written in runs on several threads, each into an output of its own, joined in order.
    struct Output {
        std::string body;
        bool nonAscii = false;
        std::string escaped;                      // a 5.5.1 value being written
        std::string bornPlace, diedPlace;         // of the person being written
        std::vector<std::string_view> paragraphs; // of the biography
        std::string chunk;                        // one line's piece of them
        std::string nextChunk;                    // the piece after it
    };

    // The stages that number the persons and make the families run on several threads for a
    // large database; what each thread does is cut so that the result is the same however many
    // there are (GedcomExporterFamilies.cpp).
    void AssignPersonNumbers();
    void Prefetch(size_t i) const;
    void BuildParentFamilies();
    void BuildPartnerFamilies();
    // Each family's key in the family map, as the old program made them one family after the
    // other, and from it the family's bucket.
    void AssignFamilyKeys();
    void AssignFamilyKeysOneByOne();
    void IndexSpouses();
    // The threads for `count` items: one unless there are many.
    static size_t RunsFor(size_t count);
    // The most threads the export works on.
    static size_t ThreadCount();
    // Runs work(0) to work(runs - 1) side by side on the export's threads, as SideBySide does.
    void InRuns(size_t runs, const std::function<void(size_t)>& work);
    // Where run r of `runs` begins among `count` items.
    static size_t RunStart(size_t count, size_t r, size_t runs);
    // Writes the items [0, count) by write(out, i) in runs side by side, each into an output
    // of its own, which go into the file in order: what write reads it must not change. The
    // first run shows the progress for all; a Cancel there ends the others early.
    void WriteInRuns(std::vector<Output>& outputs, size_t count, size_t bytesEach,
                     const std::function<void(Output&, size_t)>& write);
    void WritePersons();
    void WritePerson(Output& out, const CPerson& person) const;
    void WriteNotes(Output& out, const std::string& biography, bool hasPlaces) const;
    void WriteNotes551(Output& out, const std::string& biography, bool hasPlaces) const;
    void WritePicture551(Output& out, const std::string& path) const;
    // "2 DATE " and the date, upper-cased in 5.5.1 ("12 MAR 1850").
    void WriteDate(Output& out, const CGenDate& date) const;
    // 5.5.1: the value with its "@" doubled into out.escaped; false when the line would not fit.
    bool Escape551(Output& out, std::string_view start, std::string_view value) const;
    void WriteFamilies();
    void WriteFamily(Output& out, const CGEDFam& family) const;

    // A GEDCOM file has no current person, and the import takes partnerships in the order of
    // its family map: where that would not give the database back, the program's own lines
    // say what it was (GedcomOwnTags.h). GedcomExporterMarks.cpp.
    const CPerson* CurrentToMark();
    void MarkPartnershipOrder();
    void WritePartnershipMark(Output& out, const CGEDFam& family) const;
    void CleanUp();

    // Appends the text and, unless bContinue, a line end. A line break inside the text would
    // end the line early and let the rest pass for a line of its own, so it becomes a blank.
    static bool WriteTextLine(Output& out, std::string_view text, bool bContinue = false);
    bool WriteTextLine(std::string_view text, bool bContinue = false) {
        return WriteTextLine(m_out, text, bContinue);
    }
    // One line of two pieces, "2 DATE " and the date; the first is the program's own text.
    static void WriteLine(Output& out, std::string_view start, std::string_view value);
    void WriteLine(std::string_view start, std::string_view value) {
        WriteLine(m_out, start, value);
    }

    // The registry's person of that name, or null. Threads may look up side by side.
    const CPerson* Registered(std::string_view name) const;
    // Fills a new family's partner slots from two parents' names, in the child's order.
    void FillParents(CGEDFam& family, std::string_view a1, std::string_view a2) const;

    // The progress display counts in 16 bits; longer stages are shown in proportion.
    void StartStage(const char* message, size_t count);
    void StageDone(size_t done);

    CKinfolioDoc& m_doc;
    const GedcomForm m_form;
    std::optional<GedcomStamp> m_stamp;
    Output m_out; // everything but the persons' and the families' records
    std::vector<Output> m_personRuns, m_familyRuns;
    int32_t m_nFamilies = 0;
    FamilyStore m_familyRecords; // every family, in the order made
    // The family map of the old program, by key (the two names, lower-sorting first): each
    // family's bucket by family number - 1, and its order, worked out once every family is
    // made. The map itself, a node for every family, is never built.
    std::vector<uint8_t> m_familyBuckets;
    std::vector<CGEDFam*> m_familyOrder;
    void OrderFamilies();
    // By family number - 1: the two names a family was made from, in the order given, and
    // whether it is a couple's further partnership, whose key starts from its number.
    struct FamilyNames {
        std::string_view name1, name2;
        bool again = false;
        bool inOrder = true; // name1 sorts first, and leads the key
    };
    std::vector<FamilyNames> m_familyNames;
    // The families of couples, by both names, unambiguously (a family's number in `family`),
    // split by the couples' hashes into parts, each filled by a thread of its own in the
    // database's order.
    struct CoupleEntry {
        std::string_view first, second; // in byte order
        int32_t family = 0;
        bool partnered = false; // a partnership has given the family its partners
    };
    struct CoupleTable {
        IdHashTable index;
        std::vector<CoupleEntry> entries;
        CoupleEntry* Find(std::string_view first, std::string_view second, uint64_t hash);
        CoupleEntry& Add(std::string_view first, std::string_view second, uint64_t hash);
    };
    std::vector<CoupleTable> m_couples;
    size_t m_runs = 1;
    // The partnerships in the list's order, and the hashes of their couples.
    std::vector<const CPartner*> m_partners;
    std::vector<uint64_t> m_partnerHashes;
    std::vector<std::pair<std::string_view, std::string_view>> m_partnerCouples; // in byte order
    // The registry's persons each partnership names, null for a name not there.
    std::vector<std::pair<const CPerson*, const CPerson*>> m_partnerPersons;
    // The persons in the registry's order, so that record number k is m_persons[k - 1].
    std::vector<CPerson*> m_persons;
    // Each person's "1 FAMS" families, in the family map's order: those of record number k are
    // m_spouseFamilies[m_spouseStart[k]] up to m_spouseFamilies[m_spouseStart[k + 1]], one
    // array for all rather than one for each person.
    std::vector<uint32_t> m_spouseStart;
    std::vector<int32_t> m_spouseFamilies;
    // The families beyond the first in which a person is a child (its third and further
    // ancestors, two by two), by record number; few persons have any.
    std::unordered_map<int32_t, std::vector<int32_t>> m_moreParentFamilies;
    // By family number - 1: the partnership that gave the family its partners, and its place
    // (from 1) in the partnership list; null and 0 for none.
    struct PartnershipPlace {
        const CPartner* partnership = nullptr;
        size_t place = 0;
        bool wifeFirst = false; // the partnership names the family's wife first
    };
    std::vector<PartnershipPlace> m_partnershipOf;
    bool m_bMarkPartnerships = false;
    std::unique_ptr<CProgressDlg> m_progress;
    std::unique_ptr<ThreadCrew> m_crew;
    size_t m_stageCount = 0;
};
