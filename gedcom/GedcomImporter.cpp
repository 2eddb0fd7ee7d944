#include "gedcom/GedcomImporter.h"

#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomOwnTags.h"
#include "gedcom/NamesakePart.h"
#include "gedcom/ParallelRecordReader.h"
#include "gedcom/ReferenceProblems.h"
#include "platform/PageRelease.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "platform/UiHost.h"
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <variant>
#include <vector>

namespace {

// An ancestor list this long is searched through a set of its own.
constexpr size_t kManyAncestors = 32;

// Files from this size on are read in pieces of this size on several threads.
constexpr size_t kDefaultParallelFrom = size_t{4} << 20;
constexpr size_t kDefaultPieceBytes = size_t{256} << 10;
size_t g_parallelFrom = kDefaultParallelFrom;
size_t g_pieceBytes = kDefaultPieceBytes;
// From this size on, the names thread waits on the others: the names are made unique in parts
// on threads of their own. Below it they take more memory (each thread's heap) than time.
constexpr size_t kDefaultNamesInPartsFrom = size_t{64} << 20;
size_t g_namesInPartsFrom = kDefaultNamesInPartsFrom;
// Families are linked in runs of at least this many, each run on a thread.
constexpr size_t kDefaultFamiliesPerRun = 4096;
size_t g_familiesPerRun = kDefaultFamiliesPerRun;
// From this many links on, the ancestor names are added on several threads.
constexpr size_t kDefaultAncestorsInSharesFrom = 32768;
size_t g_ancestorsInSharesFrom = kDefaultAncestorsInSharesFrom;

// Threads that read pieces while this one files their records. Each holds pieces and a heap of
// its own. More than four read no faster than this thread makes the names unique; when that is
// done in parts on threads of their own, and the parts give the namesakes their texts, this
// thread only files them: then ten, with a dozen more pieces read ahead, keep it busy. Large
// files only, where the pieces ahead are little beside the database.
unsigned ReadingThreads(bool namesInParts) {
    return ThreadsUpTo(namesInParts ? 10 : 4);
}
size_t ExtraPiecesAhead(bool namesInParts) {
    return namesInParts ? 12 : 2;
}

// Threads that make the names unique, each for a part of them.
size_t NameParts() {
    return std::clamp<size_t>(std::thread::hardware_concurrency() / 4, 1, 4);
}

} // namespace

GedcomImporter::GedcomImporter(CKinfolioDoc& doc, std::span<const uint8_t> text,
                               uint64_t fileLength, std::unique_ptr<CProgressDlg> progress,
                               ReadUpTo readUpTo)
    : m_doc(doc), m_text(text), m_parser(text, static_cast<bool>(readUpTo)),
      m_fileLength(fileLength), m_readUpTo(std::move(readUpTo)),
      m_namesakes([this](std::string_view name) {
          return m_commaNames.MayHold(name) && m_doc.m_mapPersons.Contains(name);
      }) {
    m_progress = std::move(progress);
    m_progressShift = ProgressShift(m_fileLength);
    // Individuals take a few hundred bytes each, some 300 with their share of the families;
    // growing the index step by step would move it many times over in a large file. Taking
    // more than that would leave most of a table twice the size it needs empty.
    const size_t individuals = Individuals();
    // The index of references has room for twice as many; the registry's table would double
    // once the guess is passed, holding both tables at the end of a large import, so it gets a
    // margin.
    m_doc.m_mapPersons.Reserve(individuals + individuals / 4);
    // The pages of these are touched only as keys are filed: by the thread that files the
    // references when the file is read in pieces.
    ReserveReferenceIndexes();
}

void GedcomImporter::NamesOneByOne() {
    if (m_namesOneByOne)
        return;
    m_namesOneByOne = true;
    const size_t individuals = Individuals();
    m_commaNames.Reserve(individuals + individuals / 4);
    for (const auto& entry : m_doc.m_mapPersons)
        m_commaNames.Add(entry.key());
}

size_t GedcomImporter::Individuals() const {
    return static_cast<size_t>(m_text.size() / 320);
}

void GedcomImporter::ReserveReferenceIndexes() {
    const size_t individuals = Individuals();
    m_personsByRef.Reserve(individuals);
    m_familiesByRef.Reserve(individuals / 2);
    m_familyBuckets.reserve(individuals / 2);
}

GedcomImporter::~GedcomImporter() = default;

void GedcomImporter::SetParallelFrom(size_t bytes, size_t pieceBytes, size_t familiesPerRun,
                                     size_t namesInPartsFrom) {
    g_parallelFrom = bytes == 0 ? kDefaultParallelFrom : bytes;
    g_namesInPartsFrom = namesInPartsFrom != 0 ? namesInPartsFrom
                         : bytes != 0          ? bytes
                                               : kDefaultNamesInPartsFrom;
    g_pieceBytes = pieceBytes == 0 ? kDefaultPieceBytes : pieceBytes;
    g_familiesPerRun = familiesPerRun == 0 ? kDefaultFamiliesPerRun : familiesPerRun;
    g_ancestorsInSharesFrom =
        familiesPerRun == 0 ? kDefaultAncestorsInSharesFrom : 2 * familiesPerRun;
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
    const ByteReader& in = m_parser.Reader();
    if (!m_readUpTo || in.Position() < m_toldUpTo + kStep)
        return;
    // What has been taken from the text is held as copies, except the current line, whose
    // parts may be views into the text: everything before the first of them is done with.
    const GedcomLine& line = m_parser.Line();
    const uintptr_t begin = reinterpret_cast<uintptr_t>(m_text.data());
    size_t end = in.Position();
    for (std::string_view part : {line.xref, line.tag, line.value}) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(part.data());
        if (!part.empty() && at >= begin && at - begin < end)
            end = static_cast<size_t>(at - begin);
    }
    TellReadUpTo(end);
}

void GedcomImporter::TellReadUpTo(size_t end) {
    constexpr size_t kStep = size_t{1} << 20;
    if (!m_readUpTo || end < m_toldUpTo + kStep)
        return;
    // The reader's judgement of the line ends looks at the whole text, the first time it is
    // asked: it has to be made while all of the text is there.
    if (m_toldUpTo == 0)
        m_parser.Reader().LineFeedsEndLines();
    m_toldUpTo = end;
    m_readUpTo(end);
}

uint16_t GedcomImporter::ProgressPos(size_t position) const {
    // Positions are in the decoded text; the display counts the file's own bytes.
    const size_t size = m_text.size();
    const uint64_t filePos = size == 0
                                 ? m_fileLength
                                 : static_cast<uint64_t>(static_cast<long double>(position) *
                                                         static_cast<long double>(m_fileLength) /
                                                         static_cast<long double>(size));
    return static_cast<uint16_t>(std::min<uint64_t>(filePos >> m_progressShift, 0xFFFF));
}

bool GedcomImporter::Run() {
    m_parser.SetLimitGedcom(m_doc.m_bLimitGedcom);
    const GedcomLine& line = m_parser.Line();
    for (;;) {
        m_parser.ReadLine();
        if (line.level == 0 && line.tag == "HEAD")
            break;
        if (!m_parser.More())
            return false;
    }

    if (m_progress)
        m_progress->Reset("Importing GEDCOM file...", ProgressPos(m_parser.Reader().Position()),
                          ProgressEnd(m_fileLength));
    else
        m_progress = std::make_unique<CProgressDlg>(m_doc.Host(), "Importing GEDCOM file...",
                                                    ProgressPos(m_parser.Reader().Position()),
                                                    ProgressEnd(m_fileLength));

    // A large file is read in pieces on several threads from the first record after the
    // header on, when its lines end at line feeds (a piece must begin where a line does).
    bool parallel = m_text.size() >= g_parallelFrom;
    if (parallel) {
        m_parser.Reader().JudgeLineEnds(ReadingThreads(m_text.size() >= g_namesInPartsFrom) + 1);
        parallel = m_parser.Reader().LineFeedsEndLines();
    }
    if (!parallel)
        NamesOneByOne();
    bool inHeader = false;
    while (!m_parser.AtEnd() && !(line.level == 0 && line.tag == "TRLR")) {
        if (line.level == 0) {
            inHeader = line.tag == "HEAD";
            if (parallel && !inHeader) {
                parallel = false; // once: a header that hands back makes it read on here
                if (ReadInParallel(m_parser.LineStart()))
                    break;
                continue;
            }
        } else if (inHeader && line.level == 1) {
            HeaderLine();
        }
        if (line.level == 0 && line.tag == "INDI") {
            FileIndividual(m_parser.ParseIndividual());
        } else if (line.level == 0 && line.tag == "FAM") {
            FileFamily(m_parser.ParseFamily(), m_parser.ChildRefs());
            m_parser.ChildRefs().clear();
        } else
            m_parser.ReadLine(); // a line of a record that is skipped, or a record not taken
        m_progress->SetPos(ProgressPos(m_parser.Reader().Position()));
        TellReadUpTo();
    }

    std::string current;
    if (CPerson** marked = m_currentRef.empty() ? nullptr : m_personsByRef.Find(m_currentRef))
        current = (*marked)->GetName();
    // Every person has been named; what the names' chains took goes before linking adds more.
    m_namesakes.Clear();
    LinkFamilies();
    m_personsByRef.Clear();
    m_refCopies.clear();
    m_parser.Copies().Clear();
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

bool GedcomImporter::ReadInParallel(size_t from) {
    ParallelRecordReader::Settings settings;
    settings.lineFeedsEndLines = m_parser.Reader().LineFeedsEndLines();
    settings.copyRefs = static_cast<bool>(m_readUpTo);
    settings.ownFile = m_bOwnFile;
    settings.limitGedcom = m_doc.m_bLimitGedcom;
    m_readInPieces = true;
    // The takers: this thread files the names into the registry in the file's order; another
    // files the references and the families; and the names are made unique in parts by their
    // stems, each part on a thread of its own, a piece before this thread files them. The
    // parts know only the names of the file: the registry must start empty (it does, as a
    // file is read into an empty one).
    constexpr size_t kNames = 0, kReferences = 1, kFirstPart = 2;
    const size_t partCount =
        m_doc.m_mapPersons.empty() && m_text.size() >= g_namesInPartsFrom ? NameParts() : 0;
    if (partCount == 0)
        NamesOneByOne();
    settings.extraAhead = ExtraPiecesAhead(partCount != 0);
    std::vector<NamesakePart> parts(partCount);
    ParallelRecordReader reader(m_text, from, g_pieceBytes, ReadingThreads(partCount != 0),
                                settings, kFirstPart + partCount);
    for (size_t part = 0; part < partCount; ++part)
        reader.TakeAfter(kNames, kFirstPart + part);
    std::vector<std::exception_ptr> failed(1 + partCount);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        try {
            FileReferences(reader, kReferences, settings.ownFile);
        } catch (...) {
            failed[0] = std::current_exception();
        }
        reader.Leave(kReferences);
    });
    for (size_t part = 0; part < partCount; ++part)
        threads.emplace_back([&, part] {
            try {
                MakeNamesUnique(reader, kFirstPart + part, parts[part], part, partCount,
                                settings.ownFile);
            } catch (...) {
                failed[1 + part] = std::current_exception();
                reader.Stop(); // its names will not come
            }
            reader.Leave(kFirstPart + part);
        });
    // Whatever ends the filing here (a cancel, a failure) ends the other filing too, before
    // anything it files into goes away.
    struct Join {
        ParallelRecordReader& reader;
        std::vector<std::thread>& threads;
        ~Join() {
            reader.Stop();
            for (std::thread& t : threads)
                if (t.joinable())
                    t.join();
        }
    } join{reader, threads};

    bool handBack = false;
    size_t next = 0;
    while (ParallelRecordReader::Piece* piece = reader.Next(kNames)) {
        std::vector<GedcomRecord>& records = piece->records;
        for (size_t i = 0; i < records.size() && !handBack; ++i) {
            // The lookups of a record wait on memory: they are asked for some records ahead,
            // each step reading what an earlier one asked for.
            auto later = [&records, i](size_t ahead) -> ParsedIndividual* {
                return i + ahead < records.size()
                           ? std::get_if<ParsedIndividual>(&records[i + ahead].what)
                           : nullptr;
            };
            if (!m_namesOneByOne) {
                if (ParsedIndividual* p = later(12))
                    m_doc.m_mapPersons.Prefetch(p->key);
            } else {
                // The hashes were made by the thread that read the record: the name itself,
                // made there too, is not read before it is compared.
                if (ParsedIndividual* p = later(12)) {
                    m_namesakes.Prefetch(p->nameHash);
                    m_doc.m_mapPersons.Prefetch(p->key);
                    __builtin_prefetch(p->name.data());
                }
                if (ParsedIndividual* p = later(10))
                    m_namesakes.PrefetchBase(p->nameHash);
                if (ParsedIndividual* p = later(8)) {
                    p->namesakes = m_namesakes.FindChain(p->name, p->nameHash);
                    m_namesakes.PrefetchChain(p->namesakes);
                    __builtin_prefetch(p->filed, 1); // made on another thread: not in this cache
                }
                if (ParsedIndividual* p = later(4))
                    m_namesakes.PrefetchLastName(p->namesakes);
            }
            GedcomRecord& record = records[i];
            if (auto* individual = std::get_if<ParsedIndividual>(&record.what)) {
                // From the first name its part could not make unique on, the names are made
                // unique here.
                if (!m_namesOneByOne && !FileUniqueName(*individual))
                    NamesOneByOne();
                if (m_namesOneByOne)
                    FileName(*individual);
            } else if (const auto* header = std::get_if<ParsedHeader>(&record.what)) {
                if (!FileHeader(*header)) {
                    // What the records after it become was read for a file of someone else's.
                    handBack = true;
                    next = header->next;
                }
            }
        }
        // A piece takes a millisecond or two: the display moves on and may be cancelled
        // once a piece.
        m_progress->SetPos(ProgressPos(piece->end));
        if (handBack || piece->trailer)
            break;
    }
    reader.Leave(kNames);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& f : failed)
        if (f)
            std::rethrow_exception(f);
    if (!handBack)
        return true;
    NamesOneByOne();
    m_parser.SetOwnFile(true);
    m_parser.ReadFrom(next);
    return false;
}

void GedcomImporter::MakeNamesUnique(ParallelRecordReader& reader, size_t taker,
                                     NamesakePart& names, size_t part, size_t partCount,
                                     bool ownFile) {
    std::string unique;
    uint32_t plainNamesake = 0;
    while (ParallelRecordReader::Piece* piece = reader.Next(taker)) {
        for (GedcomRecord& record : piece->records) {
            if (auto* p = std::get_if<ParsedIndividual>(&record.what)) {
                if (NamesakePart::PartOf(p->stemTag, partCount) != part)
                    continue;
                switch (names.Take(p->name, p->nameHash, unique, plainNamesake)) {
                case NamesakePart::Outcome::asItIs:
                    p->named = ParsedIndividual::Named::asItIs;
                    break;
                case NamesakePart::Outcome::namesake:
                    p->key = BucketMapKey::Of(unique);
                    if (plainNamesake != 0) {
                        // A plain name's namesake is the name with its number after it: this
                        // thread gives the person that name as well, so that the names thread
                        // only files it. The name given stays the start of the person's.
                        std::string named(unique); // at its length: it stays in the database
                        p->person->m_strName.swap(named);
                        p->name = std::string_view(p->person->m_strName).substr(0, p->name.size());
                    }
                    p->plainNamesake = plainNamesake;
                    p->named = ParsedIndividual::Named::namesake;
                    break;
                case NamesakePart::Outcome::irregular:
                    break; // this name and the part's after it stay notYet
                }
            } else if (const auto* header = std::get_if<ParsedHeader>(&record.what);
                       header && header->ownSource && !ownFile) {
                return; // the records after it are read again, by one reader
            }
        }
        reader.Through(taker);
        if (piece->trailer)
            return;
    }
}

void GedcomImporter::FileReferences(ParallelRecordReader& reader, size_t taker, bool ownFile) {
    constexpr size_t kAhead = 4;
    m_personsByRef.PrepareForFilling();
    m_familiesByRef.PrepareForFilling();
    while (ParallelRecordReader::Piece* piece = reader.Next(taker)) {
        // The keys of the indexes lie in the piece's copies.
        m_refCopies.push_back(std::move(piece->copies));
        std::vector<GedcomRecord>& records = piece->records;
        for (size_t i = 0; i < records.size(); ++i) {
            if (i + kAhead < records.size()) {
                const auto& later = records[i + kAhead].what;
                if (const auto* individual = std::get_if<ParsedIndividual>(&later))
                    m_personsByRef.Prefetch(individual->refHash);
                else if (const auto* family = std::get_if<ParsedFamily>(&later))
                    m_familiesByRef.Prefetch(family->refHash);
            }
            GedcomRecord& record = records[i];
            if (auto* individual = std::get_if<ParsedIndividual>(&record.what)) {
                FileReference(*individual);
            } else if (auto* family = std::get_if<ParsedFamily>(&record.what)) {
                FileFamily(std::move(*family), piece->childRefs);
            } else if (const auto& header = std::get<ParsedHeader>(record.what);
                       header.ownSource && !ownFile) {
                return; // the records after it are read again, by one reader
            }
        }
        if (piece->trailer)
            return;
        // Nothing filed keeps a view of the text once the references are copies: what lies
        // before the piece's end goes back to the system. Giving memory back costs the thread
        // that does it a stop of every other, which this one can afford better than the names'.
        TellReadUpTo(piece->end);
    }
}

bool GedcomImporter::FileHeader(const ParsedHeader& header) {
    if (header.current)
        m_currentRef = header.currentRef;
    if (header.ownSource && !m_bOwnFile) {
        m_bOwnFile = true;
        return false;
    }
    return true;
}

void GedcomImporter::FileIndividual(ParsedIndividual&& parsed) {
    FileName(parsed);
    FileReference(parsed);
}

bool GedcomImporter::FileUniqueName(ParsedIndividual& parsed) {
    std::unique_ptr<CPerson>& owned = parsed.person;
    CPerson* person = owned.get();
    switch (parsed.named) {
    case ParsedIndividual::Named::asItIs:
        if (!m_doc.m_mapPersons.TryInsert(parsed.key, owned).second)
            return false;
        break;
    case ParsedIndividual::Named::namesake: {
        if (parsed.plainNamesake != 0) {
            // Its part gave the person the namesake's name.
            if (!m_doc.m_mapPersons.TryInsert(parsed.key, owned).second)
                return false;
            break;
        }
        std::string name = parsed.key.text; // at its length: it stays in the database
        if (!m_doc.m_mapPersons.TryInsert(parsed.key, owned).second)
            return false;
        person->m_strName = std::move(name);
        break;
    }
    case ParsedIndividual::Named::notYet:
        return false;
    }
    if (m_bOwnFile)
        m_writtenOrder.push_back(person);
    return true;
}

void GedcomImporter::FileName(ParsedIndividual& parsed) {
    const std::string_view name = parsed.name;
    std::unique_ptr<CPerson>& owned = parsed.person;
    CPerson* person = owned.get();
    // What its part made of a namesake is undone: the key, and the person's name where the part
    // gave it the namesake's (the name given is its start), are the name's own again.
    if (parsed.named == ParsedIndividual::Named::namesake) {
        if (parsed.plainNamesake != 0)
            person->m_strName.resize(name.size());
        parsed.key = BucketMapKey::Of(name, parsed.nameHash);
    }
    // Most names are new: they go into the registry with one lookup. A name that is taken
    // walks its chain of namesakes to the first free one.
    // A chain found some records ahead is still the name's; one not found then may have been
    // made since.
    const int32_t chain = parsed.namesakes != NamesakeResolver::kNoChain
                              ? parsed.namesakes
                              : m_namesakes.FindChain(name, parsed.nameHash);
    if (chain == NamesakeResolver::kNoChain &&
        m_doc.m_mapPersons.TryInsert(parsed.key, owned).second) {
        // The person has the name already.
    } else {
        std::string unique = m_namesakes.Resolve(name, chain);
        m_doc.m_mapPersons.SetAt(unique, std::move(owned));
        person->m_strName = std::move(unique);
    }
    m_commaNames.Add(person->m_strName);
    if (m_bOwnFile)
        m_writtenOrder.push_back(person);
}

void GedcomImporter::FileReference(ParsedIndividual& parsed) {
    CPerson* const person = parsed.filed;
    if (!parsed.parentFamilies.empty())
        m_parentFamilies.emplace(person, std::move(parsed.parentFamilies));
    if (!m_personsByRef.Put(parsed.ref, parsed.refHash, person))
        m_problems.Note(ReferenceProblems::individualTwice, parsed.ref);
}

void GedcomImporter::FileFamily(ParsedFamily&& parsed,
                                const std::vector<std::string_view>& childRefs) {
    const std::string_view ref = parsed.ref;
    if (ref.empty()) {
        m_problems.Note(ReferenceProblems::familyBlank);
        return; // no reference can reach the family
    }
    auto [place, isNew] =
        m_familiesByRef.Insert(ref, parsed.refHash, static_cast<uint32_t>(m_families.size()));
    ImportedFamily* family;
    if (isNew) {
        m_families.emplace_back();
        m_familyBuckets.push_back(parsed.bucket);
        family = &m_families.back();
    } else {
        // The lines of both records are taken together.
        m_problems.Note(ReferenceProblems::familyTwice, ref);
        family = &m_families[*place];
    }
    const auto children = childRefs.begin() + parsed.firstChild;
    family->children.insert(family->children.end(), children, children + parsed.children);
    if (parsed.hasHusband)
        family->husband = parsed.husband;
    if (parsed.hasWife)
        family->wife = parsed.wife;
    if (parsed.hasMarriage)
        family->marriage = std::move(parsed.marriage);
    if (parsed.hasDivorce)
        family->divorce = std::move(parsed.divorce);
    if (parsed.placed)
        m_partnershipPlaces[family] = parsed.place;
}

void GedcomImporter::LinkFamilies() {
    // The families are first taken down as the persons they name, and then let go of with
    // their references and the indexes of both, before a partnership or an ancestor name is
    // made: what the database gains takes the memory they leave, instead of coming on top.
    // Taking them down only reads the indexes, so a large file's families are taken down on
    // several threads, each a run of them in the map's order; their results are then put
    // together in that order, and the references that lead nowhere are told in it.
    std::vector<ImportedFamily*> families = FamiliesInMapOrder();
    std::vector<Link> links(families.size());
    const size_t runCount =
        std::min<size_t>(MemoryBoundThreadCount(), families.size() / g_familiesPerRun +
                                                       (families.size() % g_familiesPerRun != 0));
    std::vector<LinkRun> runs(std::max<size_t>(runCount, 1));
    for (size_t r = 0; r < runs.size(); ++r) {
        runs[r].begin = families.size() * r / runs.size();
        runs[r].end = families.size() * (r + 1) / runs.size();
    }
    SideBySide(runs.size(), [&](size_t r) { TakeDown(families, links, runs[r], r == 0); });
    std::vector<CPerson*> children; // each link's in turn, but for children of several families
    std::vector<std::pair<CPerson*, size_t>> deferred; // children of several families, and link
    {
        size_t childCount = 0, deferredCount = 0;
        for (const LinkRun& run : runs) {
            childCount += run.children.size();
            deferredCount += run.deferred.size();
        }
        children.reserve(childCount);
        deferred.reserve(deferredCount);
    }
    for (LinkRun& run : runs) {
        for (std::string_view ref : run.unknown)
            m_problems.Note(ReferenceProblems::unknownPerson, ref);
        const size_t base = children.size();
        for (size_t i = run.begin; i < run.end; ++i)
            links[i].firstChild += base;
        children.insert(children.end(), run.children.begin(), run.children.end());
        deferred.insert(deferred.end(), run.deferred.begin(), run.deferred.end());
        run = LinkRun();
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
            const ImportedFamily* namedFamily = &m_families[*named];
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
    std::vector<ImportedFamily*>().swap(families);
    m_parentFamilies.clear();
    m_familiesByRef.Clear();
    std::deque<ImportedFamily>().swap(m_families);
    std::vector<uint8_t>().swap(m_familyBuckets);
    m_partnershipPlaces.clear();
    m_personsByRef.Clear();
    m_refCopies.clear();
    m_parser.Copies().Clear();
    // The pieces of a file read on several threads left their references and records in those
    // threads' heaps; what is made from here on comes from this thread's.
    if (m_readInPieces)
        ReturnFreeHeapMemory();

    // The partnerships are made here, in the order of the links. The ancestor names go into
    // the children's lists on threads of their own when there are many: each thread takes the
    // children of its share of the persons, and adds to each of them in the links' order.
    const size_t shares = links.size() >= g_ancestorsInSharesFrom ? WorkerThreadCount() : 0;
    std::vector<std::thread> ancestors;
    std::vector<std::exception_ptr> failed(shares);
    std::atomic<size_t> sharesDone{0};
    for (size_t share = 0; share < shares; ++share)
        ancestors.emplace_back([&, share] {
            try {
                AddAncestors(links, children, lateLinks, share, shares);
            } catch (...) {
                failed[share] = std::current_exception();
            }
            sharesDone.fetch_add(1, std::memory_order_release);
        });
    JoinAll join{ancestors};
    // Meanwhile the partnerships are made on threads of their own, each a run of the links (only
    // the first run's thread may take a cancel), and go into the list here in the links' order.
    // More threads than the ancestors' own gain nothing: the two share the memory's pace.
    const size_t partnershipRuns = std::min<size_t>(runs.size(), WorkerThreadCount());
    std::vector<std::unique_ptr<CPartner>> made(links.size());
    SideBySide(partnershipRuns, [&](size_t r) {
        const size_t end = links.size() * (r + 1) / partnershipRuns;
        for (size_t i = links.size() * r / partnershipRuns; i < end; ++i) {
            if (r == 0)
                m_progress->Check();
            const Link& link = links[i];
            if (!link.husband || !link.wife)
                continue;
            const CPerson* first = link.wifeFirst ? link.wife : link.husband;
            const CPerson* second = link.wifeFirst ? link.husband : link.wife;
            made[i] = std::make_unique<CPartner>(first->GetName(), second->GetName(),
                                                 std::string_view(), std::string_view());
            made[i]->m_began = link.began;
            made[i]->m_ended = link.ended;
        }
    });
    for (size_t i = 0; i < links.size(); ++i) {
        if (!made[i])
            continue;
        m_doc.m_listPartners.push_back(std::move(made[i]));
        if (links[i].marked)
            m_placeOfPartnership.emplace(m_doc.m_listPartners.back().get(), links[i].place);
    }
    std::vector<std::unique_ptr<CPartner>>().swap(made);
    if (shares == 0)
        AddAncestors(links, children, lateLinks, 0, 1);
    // The ancestor names may take longer than the partnerships: the display goes on, and may
    // be cancelled, while they are added.
    while (sharesDone.load(std::memory_order_acquire) < shares) {
        m_progress->Check();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    join.Now();
    for (const std::exception_ptr& f : failed)
        if (f)
            std::rethrow_exception(f);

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

void GedcomImporter::TakeDown(const std::vector<ImportedFamily*>& families,
                              std::vector<Link>& links, LinkRun& run, bool checksCancel) const {
    auto find = [this, &run](std::string_view ref) -> CPerson* {
        CPerson* const* person = ref.empty() ? nullptr : m_personsByRef.Find(ref);
        // A reference that leads nowhere is a fault of the file; an empty one ("1 HUSB" alone)
        // names nobody and is no fault.
        if (!person && !ref.empty())
            run.unknown.push_back(ref);
        return person ? *person : nullptr;
    };
    // Taking them down waits on memory (each family and the persons it names lie anywhere), so
    // the walk asks for the family some steps ahead, and for the index entries of its
    // references a little later.
    constexpr size_t kAhead = 8;
    for (size_t i = run.begin; i < run.end; ++i) {
        if (checksCancel)
            m_progress->Check();
        if (i + kAhead < run.end)
            __builtin_prefetch(families[i + kAhead]);
        if (i + kAhead / 2 < run.end) {
            const ImportedFamily& later = *families[i + kAhead / 2];
            m_personsByRef.Prefetch(later.husband);
            m_personsByRef.Prefetch(later.wife);
            for (std::string_view ref : later.children)
                m_personsByRef.Prefetch(ref);
        }

        const ImportedFamily& family = *families[i];
        Link& link = links[i];
        link.firstChild = run.children.size();
        link.husband = find(family.husband);
        link.wife = find(family.wife);
        if (link.husband && link.wife) {
            link.began = CGenDate(family.marriage);
            link.ended = CGenDate(family.divorce);
            if (const auto mark = m_partnershipPlaces.find(&family);
                mark != m_partnershipPlaces.end()) {
                link.marked = true;
                link.wifeFirst = mark->second.wifeFirst;
                link.place = mark->second.place;
            }
        }
        for (std::string_view childRef : family.children) {
            CPerson* child = find(childRef);
            if (!child)
                continue;
            if (!m_parentFamilies.empty() && m_parentFamilies.contains(child))
                run.deferred.emplace_back(child, i);
            else
                run.children.push_back(child);
        }
    }
}

void GedcomImporter::AddAncestors(const std::vector<Link>& links,
                                  const std::vector<CPerson*>& children,
                                  const std::vector<std::pair<CPerson*, size_t>>& lateLinks,
                                  size_t share, size_t shares) {
    // A child is in one share only, so that no list is changed by two threads.
    auto mine = [share, shares](const CPerson* child) {
        return shares == 1 ||
               ((reinterpret_cast<uintptr_t>(child) >> 4) * 0x9E3779B97F4A7C15ull >> 40) % shares ==
                   share;
    };
    ManyAncestors many;
    AncestorList::ChangeBatch batch;
    auto addParents = [&many](CPerson& child, const Link& link) {
        if (link.husband)
            AddAncestor(child, link.husband->GetName(), many);
        if (link.wife)
            AddAncestor(child, link.wife->GetName(), many);
    };
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < links.size(); ++i) {
        const Link& link = links[i];
        const size_t end = i + 1 < links.size() ? links[i + 1].firstChild : children.size();
        for (size_t c = link.firstChild; c < end; ++c) {
            if (c + kAhead < children.size() && mine(children[c + kAhead]))
                __builtin_prefetch(children[c + kAhead]);
            if (mine(children[c]))
                addParents(*children[c], link);
        }
    }
    for (const auto& [child, i] : lateLinks)
        if (mine(child))
            addParents(*child, links[i]);
}

std::vector<ImportedFamily*> GedcomImporter::FamiliesInMapOrder() {
    // Bucket by bucket, and within a bucket the family whose reference came last first.
    return InBucketWalkOrder(m_families, m_familyBuckets);
}

void GedcomImporter::HeaderLine() {
    const GedcomLine& line = m_parser.Line();
    if (line.tag == "SOUR" && line.value == "Kinfolio") {
        m_bOwnFile = true;
        m_parser.SetOwnFile(true);
    } else if (line.tag == kCurrentTag) {
        m_currentRef = line.xref;
    }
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

void GedcomImporter::AddAncestor(CPerson& child, const std::string& name, ManyAncestors& many) {
    if (child.m_ancestors.size() < kManyAncestors) {
        child.AddAncestor(name);
        return;
    }
    std::unordered_set<std::string>& known = many[&child];
    if (known.empty())
        known.insert(child.m_ancestors.begin(), child.m_ancestors.end());
    if (known.insert(name).second)
        child.m_ancestors.push_back(name);
}
