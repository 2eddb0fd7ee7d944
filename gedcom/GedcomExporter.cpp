#include "gedcom/GedcomExporter.h"

#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomNotes.h"
#include "gedcom/GedcomOwnTags.h"
#include "platform/Archive.h"
#include "platform/DeferredFree.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "platform/ThreadCrew.h"
#include "platform/WorkerThreads.h"
#include "records/CNameParts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>
#include <utility>

namespace {

// The PHOTO line's closing words, naming the picture's format by its extension. Bitmaps, and
// any file of a kind the program does not know, keep the line they always had.
const char* PhotoFormatWord(std::string_view path) {
    const size_t dot = path.find_last_of(".\\/");
    if (dot == std::string_view::npos || path[dot] != '.')
        return " BMP @";
    const std::string extension = text::ToLower(path.substr(dot + 1));
    if (extension == "png")
        return " PNG @";
    if (extension == "jpg" || extension == "jpeg")
        return " JPEG @";
    if (extension == "gif")
        return " GIF @";
    if (extension == "webp")
        return " WEBP @";
    return " BMP @";
}

constexpr size_t kNoteLineLength = 70;
constexpr size_t kAhead = 8; // persons asked for ahead of the one being worked on

// The persons are written in runs of at least this many, each on a thread.
constexpr size_t kDefaultPersonsPerRun = 8192;
size_t g_personsPerRun = kDefaultPersonsPerRun;

// Appends the line of a reference, "1 FAMS @F12@" or "0 @I7@ INDI": the program's own words
// and a number, with nothing in them to escape or to break.
void AppendRefLine(std::string& out, std::string_view start, char letter, int32_t number,
                   std::string_view end = {}) {
    char digits[16];
    const char* const last = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(start).append("@").append(1, letter);
    out.append(digits, static_cast<size_t>(last - digits)).append("@").append(end).append("\r\n");
}

// A biography's lines: its text cut at each line break (CR LF, LF CR, CR or LF).
void Paragraphs(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.push_back(text.substr(start, i - start));
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == pair)
            ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
}

} // namespace

GedcomExporter::GedcomExporter(CKinfolioDoc& doc, GedcomForm form) : m_doc(doc), m_form(form) {}

GedcomExporter::~GedcomExporter() = default;

const std::vector<std::string_view>& GedcomExporter::HeaderLines() {
    static const std::vector<std::string_view> lines = {
        "0 HEAD", "1 SOUR Kinfolio", "2 VERS 1.05", "1 DEST Kinfolio", "1 GEDC", "2 VERS 5.0",
    };
    return lines;
}

GedcomStamp GedcomStamp::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string GedcomExporter::Header551(const GedcomStamp& stamp) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%d %s %d", stamp.day,
                  kMonths[std::clamp(stamp.month, 1, 12) - 1], stamp.year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", stamp.hour, stamp.minute, stamp.second);
    // The program has no user of its own to name: the submitter is the program.
    std::string header;
    for (std::string_view line :
         {std::string_view("0 HEAD"), std::string_view("1 SOUR Kinfolio"),
          std::string_view("2 VERS 1.05"), std::string_view("2 NAME Kinfolio")})
        header.append(line).append("\r\n");
    header.append("1 DATE ").append(date).append("\r\n");
    header.append("2 TIME ").append(time).append("\r\n");
    header.append("1 SUBM @U1@\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n");
    header.append(kCharLine).append("\r\n");
    return header;
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Whether any of the eight bytes of w is b.
uint64_t HasByte(uint64_t w, uint8_t b) {
    const uint64_t x = w ^ (kOnes * b);
    return (x - kOnes) & ~x & kHighs;
}

// Looks at the text eight bytes at a time: true when it holds a line break; sets nonAscii when
// it holds a byte beyond ASCII.
bool HasLineBreak(std::string_view text, bool& nonAscii) {
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        if (w & kHighs)
            nonAscii = true;
        if (HasByte(w, '\r') | HasByte(w, '\n'))
            return true;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            nonAscii = true;
        if (c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

bool GedcomExporter::WriteTextLine(Output& out, std::string_view text, bool bContinue) {
    if (!HasLineBreak(text, out.nonAscii)) {
        out.body.append(text);
    } else {
        // One line break, however it is spelled, is one blank.
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '\r' && c != '\n') {
                out.body.push_back(c);
                continue;
            }
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
            out.body.push_back(' ');
        }
    }
    if (!bContinue)
        out.body.append("\r\n");
    return true;
}

void GedcomExporter::WriteLine(Output& out, std::string_view start, std::string_view value) {
    out.body.append(start); // the program's own words: no line break, nothing beyond ASCII
    WriteTextLine(out, value);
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
    MarkPartnershipOrder();
    WriteFamilies();
    WriteTextLine("0 TRLR");

    // The header goes in front last, so that it can say whether the text needs UTF-8.
    std::string header;
    if (m_form == GedcomForm::v551) {
        header = Header551(m_stamp ? *m_stamp : GedcomStamp::Now());
    } else {
        for (std::string_view line : HeaderLines())
            header.append(line).append("\r\n");
        bool nonAscii = m_out.nonAscii;
        for (const auto* runs : {&m_personRuns, &m_familyRuns})
            for (const Output& run : *runs)
                nonAscii = nonAscii || run.nonAscii;
        if (nonAscii)
            header.append(kCharLine).append("\r\n");
    }
    if (const CPerson* current = CurrentToMark())
        header.append("1 ")
            .append(kCurrentTag)
            .append(" ")
            .append(current->GetGedcomRef())
            .append("\r\n");
    if (m_form == GedcomForm::v551)
        header.append(kSubmitterRecord);
    // The parts go to the file as they are, in their order: copied into one text, they would
    // take all of its pages from the system, cleared, beside themselves.
    ar.WritePart(std::move(header));
    for (auto* runs : {&m_personRuns, &m_familyRuns})
        for (Output& run : *runs)
            ar.WritePart(std::move(run.body));
    ar.WritePart(std::move(m_out.body));
    std::vector<Output>().swap(m_personRuns);
    std::vector<Output>().swap(m_familyRuns);

    CleanUp();
    m_progress.reset();
}

void GedcomExporter::Prefetch(size_t i) const {
    // The persons and their texts lie wherever they were made; asking for them a few steps
    // ahead of the walk lets it overlap the waits for memory. The person comes first; its texts
    // can be asked for once the person itself has arrived.
    if (i < m_persons.size())
        __builtin_prefetch(m_persons[i]);
    const size_t nearer = i - kAhead / 2;
    if (i >= kAhead / 2 && nearer < m_persons.size()) {
        const CPerson& p = *m_persons[nearer];
        __builtin_prefetch(p.m_strName.data());
        __builtin_prefetch(p.m_strBiography.data());
        __builtin_prefetch(p.m_ancestors.data());
    }
}

void GedcomExporter::SetPersonsPerRun(size_t persons) {
    g_personsPerRun = persons == 0 ? kDefaultPersonsPerRun : persons;
}

size_t GedcomExporter::RunsFor(size_t count) {
    return std::clamp<size_t>(count / g_personsPerRun, 1, ThreadCount());
}

void GedcomExporter::InRuns(size_t runs, const std::function<void(size_t)>& work) {
    if (runs <= 1) {
        work(0);
        return;
    }
    // The export goes through some twenty steps on threads: they are started once.
    if (!m_crew)
        m_crew = std::make_unique<ThreadCrew>(ThreadCount() - 1);
    m_crew->Run(runs, work);
}

size_t GedcomExporter::ThreadCount() {
    // Every stage of the export is cut into even pieces, and no thread waits on another one
    // that must go on alone (as the import's reading does); most of the time goes in waiting
    // for memory, the persons and their texts lying wherever they were made. More threads
    // than the import's overlap more of those waits.
    return MemoryBoundThreadCount();
}

void GedcomExporter::WriteInRuns(std::vector<Output>& outputs, size_t count, size_t bytesEach,
                                 const std::function<void(Output&, size_t)>& write) {
    const size_t runs = RunsFor(count);
    outputs.assign(runs, Output{});
    std::atomic<bool> stop{false};
    auto run = [&](size_t r) {
        Output& out = outputs[r];
        const size_t begin = count * r / runs, end = count * (r + 1) / runs;
        // Room for more than is written is only address space until it is written.
        out.body.reserve((end - begin) * bytesEach);
        for (size_t i = begin; i < end; ++i) {
            if (r > 0 && (i & 1023) == 0 && stop.load(std::memory_order_relaxed))
                return;
            write(out, i);
            // The other runs go at about the same pace.
            if (r == 0)
                StageDone(std::min((i + 1) * runs, count));
        }
    };
    InRuns(runs, [&](size_t r) {
        if (r > 0)
            return run(r);
        try {
            run(0);
        } catch (...) {
            stop = true; // a Cancel: the others end their runs early
            throw;
        }
    });
}

void GedcomExporter::WritePersons() {
    StartStage("Exporting GEDCOM (4)--write people", m_doc.m_mapPersons.size());
    // Some 300 bytes a person.
    WriteInRuns(m_personRuns, m_persons.size(), 384, [this](Output& out, size_t i) {
        Prefetch(i + kAhead);
        WritePerson(out, *m_persons[i]);
    });
}

void GedcomExporter::WritePerson(Output& out, const CPerson& person) const {
    const bool modern = m_form == GedcomForm::v551;
    AppendRefLine(out.body, "0 ", 'I', person.GetTag(), " INDI");

    // The three keep their buffers from one person to the next.
    std::string& bornPlace = out.bornPlace;
    std::string& diedPlace = out.diedPlace;
    SplitPlaces(person.GetBiography(), bornPlace, diedPlace);

    const std::string name = CNameParts(person.GetName()).FormatGedcom();
    if (!modern) {
        WriteLine(out, "1 NAME ", name);
    } else if (Escape551(out, "1 NAME ", name)) {
        WriteLine(out, "1 NAME ", out.escaped);
    } else {
        // A name is never continued: the line takes the whole characters that fit of it (the
        // 5.0 form writes it whole).
        size_t bytes = 0, end = 0;
        while (end < name.size()) {
            const size_t size = text::PrefixBytes(std::string_view(name).substr(end), 1);
            const size_t cost = name[end] == '@' ? 2 : size;
            if (bytes + cost > kLineLimit - 7)
                break;
            bytes += cost;
            end += size;
        }
        Escape551(out, "1 NAME ", std::string_view(name).substr(0, end));
        WriteLine(out, "1 NAME ", out.escaped);
    }
    WriteTextLine(out, person.GetSex() == CPerson::kMale ? "1 SEX M" : "1 SEX F");

    auto writeEvent = [this, &out, modern](const char* line, const CGenDate& date,
                                           const std::string& place) {
        // The date's text (Format) is empty exactly when no part of the date is known.
        const bool hasDate = date.m_nDay != 0 || date.m_nMonth != 0 || date.m_nYear != 0;
        // A place is never continued either: one too long for its line is only in the note.
        const bool writePlace = !place.empty() && (!modern || Escape551(out, "2 PLAC ", place));
        if (!hasDate && !writePlace)
            return;
        WriteTextLine(out, modern ? std::string_view(line, std::strlen(line) - 1) : line);
        if (hasDate)
            WriteDate(out, date);
        if (writePlace)
            WriteLine(out, "2 PLAC ", modern ? std::string_view(out.escaped) : place);
    };
    writeEvent("1 BIRT ", person.GetBorn(), bornPlace);
    writeEvent("1 DEAT ", person.GetDied(), diedPlace);

    // The note is the biography itself, places and line breaks included, so that reading the
    // file back gives the same biography; the places are also written above, where other
    // programs look for them.
    const std::string& biography = person.GetBiography();
    if (biography.find_first_not_of(' ') != std::string::npos) {
        if (modern)
            WriteNotes551(out, biography, !bornPlace.empty() || !diedPlace.empty());
        else
            WriteNotes(out, biography, !bornPlace.empty() || !diedPlace.empty());
    }
    const std::string& picture = person.GetPicture();
    if (!picture.empty()) {
        if (modern) {
            WritePicture551(out, picture);
        } else {
            WriteTextLine(out, "1 PHOTO @#A", true);
            WriteTextLine(out, picture, true);
            WriteTextLine(out, PhotoFormatWord(picture));
        }
    }
    if (person.GetOrder() != 0)
        AppendRefLine(out.body, "1 FAMC ", 'F', person.GetOrder());
    if (!m_moreParentFamilies.empty()) {
        if (auto it = m_moreParentFamilies.find(person.GetTag()); it != m_moreParentFamilies.end())
            for (int32_t family : it->second)
                AppendRefLine(out.body, "1 FAMC ", 'F', family);
    }
    const size_t k = static_cast<size_t>(person.GetTag());
    for (uint32_t i = m_spouseStart[k]; i < m_spouseStart[k + 1]; ++i)
        AppendRefLine(out.body, "1 FAMS ", 'F', m_spouseFamilies[i]);
}

void GedcomExporter::WriteNotes(Output& out, const std::string& biography, bool hasPlaces) const {
    // Within a line of the biography the text is cut into pieces that fit GEDCOM's line length.
    // Read by the rules of the format's first versions, every continuation joins with a blank,
    // so a line break and a cut inside a word would not come back, nor would the places be
    // known to be in the text already. Such a note says so with a line of its own below it:
    // then a line break starts a CONT line, and a piece is a CONC line that joins the one
    // before it as it stands (the blank at which the text was cut ends the line before).
    Paragraphs(biography, out.paragraphs);
    bool marked = hasPlaces || out.paragraphs.size() > 1;
    for (std::string_view rest = out.paragraphs.front(); !marked && !rest.empty();) {
        rest.remove_prefix(NextNoteCut(rest, kNoteLineLength));
        marked = !rest.empty() && rest.front() != ' ';
    }

    // Each piece is written once the next is known, which may take its leading blank.
    std::string& pending = out.chunk;
    std::string& next = out.nextChunk;
    const char* pendingStart = nullptr;
    auto flush = [&] {
        if (pending.empty() && pendingStart[0] == '2')
            WriteTextLine(out, std::string_view(pendingStart, 6));
        else
            WriteLine(out, pendingStart, pending);
    };
    for (std::string_view paragraph : out.paragraphs) {
        std::string_view rest = paragraph;
        bool lineStart = true;
        do {
            NextNoteChunk(rest, kNoteLineLength, next);
            const char* start = !pendingStart ? "1 NOTE "
                                : lineStart   ? "2 CONT "
                                : marked      ? "2 CONC "
                                              : "2 CONT ";
            if (pendingStart) {
                if (marked && !lineStart && next.starts_with(' ')) {
                    pending.push_back(' ');
                    next.erase(0, 1);
                }
                flush();
            }
            std::swap(pending, next);
            pendingStart = start;
            lineStart = false;
        } while (!rest.empty());
    }
    flush();
    if (marked)
        WriteLine(out, "2 ", kBiographyTag);
}

void GedcomExporter::WriteNotes551(Output& out, const std::string& biography,
                                   bool hasPlaces) const {
    // A line break of the biography is a CONT line; within a line the text goes on in CONC
    // pieces, cut mid-word as the standard asks, which join without a separator. A note of
    // more than one line, or that holds the places written above, is marked as the whole
    // biography, as in the 5.0 form, so that reading it back gives the biography as it was.
    Paragraphs(biography, out.paragraphs);
    std::string& chunk = out.chunk;
    bool first = true;
    bool marked = hasPlaces;
    for (std::string_view rest : out.paragraphs) {
        bool paragraphStart = true;
        do {
            NextConcPiece(rest, kLineLimit - 7, chunk);
            const std::string_view tag = first ? "1 NOTE" : paragraphStart ? "2 CONT" : "2 CONC";
            if (chunk.empty()) {
                WriteTextLine(out, tag);
            } else {
                out.body.append(tag).push_back(' ');
                WriteTextLine(out, chunk);
            }
            marked = marked || !first;
            first = paragraphStart = false;
        } while (!rest.empty());
    }
    if (marked)
        WriteLine(out, "2 ", kBiographyTag);
}

void GedcomExporter::WritePicture551(Output& out, const std::string& path) const {
    if (!Escape551(out, "2 FILE ", path))
        return; // a path is never continued; the 5.0 form writes it whole
    // The path as stored, with the separators the standard asks for.
    std::replace(out.escaped.begin(), out.escaped.end(), '\\', '/');
    WriteTextLine(out, "1 OBJE");
    WriteLine(out, "2 FILE ", out.escaped);
    // The kind of picture, from the file's extension; a kind the program does not know is
    // written as a bitmap, as the PHOTO line of the 5.0 form does, so that the path comes back.
    std::string form = text::ToLower(PhotoFormatWord(path));
    form = form.substr(1, form.find(' ', 1) - 1);
    if (form == "jpeg")
        form = "jpg";
    WriteLine(out, "3 FORM ", form);
}

void GedcomExporter::WriteDate(Output& out, const CGenDate& date) const {
    std::string text = date.FormatGedcom();
    if (m_form == GedcomForm::v551)
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    WriteLine(out, "2 DATE ", text);
}

bool GedcomExporter::Escape551(Output& out, std::string_view start, std::string_view value) const {
    out.escaped.clear();
    AppendEscaped(out.escaped, value);
    return start.size() + out.escaped.size() <= kLineLimit;
}

void GedcomExporter::WriteFamilies() {
    StartStage("Exporting GEDCOM (5)--write families", m_familyOrder.size());
    // Some hundred bytes a family.
    WriteInRuns(m_familyRuns, m_familyOrder.size(), 160,
                [this](Output& out, size_t i) { WriteFamily(out, *m_familyOrder[i]); });
}

void GedcomExporter::WriteFamily(Output& out, const CGEDFam& family) const {
    AppendRefLine(out.body, "0 ", 'F', family.m_nNumber, " FAM");
    if (!family.m_strHusband.empty())
        WriteLine(out, "1 HUSB ", family.m_strHusband);
    if (!family.m_strWife.empty())
        WriteLine(out, "1 WIFE ", family.m_strWife);
    if (!family.m_strMarriage.empty()) {
        WriteTextLine(out, "1 MARR");
        WriteDate(out, CGenDate(family.m_strMarriage));
    }
    if (!family.m_strDivorce.empty()) {
        WriteTextLine(out, "1 DIV");
        WriteDate(out, CGenDate(family.m_strDivorce));
    }
    for (const std::string& child : family.m_children)
        WriteLine(out, "1 CHIL ", child);
    WritePartnershipMark(out, family);
}

void GedcomExporter::CleanUp() {
    StartStage("Exporting GEDCOM (6)--clean up", m_familyRecords.size());
    m_familyBuckets.clear();
    m_familyOrder.clear();
    m_familyNames.clear();
    m_couples.clear();
    m_partners.clear();
    m_partnerHashes.clear();
    std::vector<std::pair<const CPerson*, const CPerson*>>().swap(m_partnerPersons);
    // A family's record holds some small blocks of its own: freeing a million of them one by one
    // would keep the caller waiting for as long as writing their lines took.
    DeferredFree::Later(std::move(m_familyRecords));
    m_familyRecords = {};
    StageDone(m_stageCount);
    m_spouseFamilies.clear();
    m_spouseStart.clear();
    m_moreParentFamilies.clear();
    m_partnershipOf.clear();
    m_persons.clear();
}
