#include "gedcom/ParallelRecordReader.h"

#include "platform/ByteCount.h"
#include "records/CPerson.h"

#include <algorithm>
#include <cstring>

ParallelRecordReader::ParallelRecordReader(std::span<const uint8_t> text, size_t from,
                                           size_t pieceBytes, unsigned threads,
                                           const Settings& settings, size_t takers)
    : m_text(text), m_settings(settings), m_handedOut(std::max<size_t>(takers, 1), 0),
      m_through(m_handedOut.size(), 0), m_after(m_handedOut.size()) {
    const std::vector<size_t> starts = PieceStarts(text, from, pieceBytes);
    for (size_t i = 0; i < starts.size(); ++i) {
        auto piece = std::make_unique<Piece>();
        piece->begin = starts[i];
        piece->end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        m_pieces.push_back(std::move(piece));
    }
    threads = std::max(1u, threads);
    // Enough to keep every thread busy while the pieces' records are filed unevenly fast.
    m_ahead = size_t{threads} + settings.extraAhead;
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

ParallelRecordReader::~ParallelRecordReader() {
    Stop();
    for (std::thread& t : m_threads)
        t.join();
}

void ParallelRecordReader::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_roomToRead.notify_all();
    m_pieceRead.notify_all();
}

std::vector<size_t> ParallelRecordReader::PieceStarts(std::span<const uint8_t> text, size_t from,
                                                      size_t pieceBytes) {
    std::vector<size_t> starts{from};
    const char* const data = reinterpret_cast<const char*>(text.data());
    const size_t size = text.size();
    pieceBytes = std::max<size_t>(pieceBytes, 1);
    size_t target = from + pieceBytes;
    while (target < size) {
        // A line feed always ends a line, whichever byte ends the text's lines; a line that
        // begins "0 " right after it has level 0.
        const void* found = memmem(data + target - 1, size - (target - 1), "\n0 ", 3);
        if (!found)
            break;
        const size_t start = static_cast<size_t>(static_cast<const char*>(found) - data) + 1;
        starts.push_back(start);
        target = start + pieceBytes;
    }
    return starts;
}

namespace {

// The records a piece can hold at the most: one for each of its level-0 lines.
// Line feeds followed by a "0": a bound as good as exact, counted in one pass of many bytes at a
// time (a search for each line would cost a tenth of the reading).
size_t LevelZeroLines(std::span<const uint8_t> text, size_t begin, size_t end) {
    const size_t last = std::min(end, text.size() - 1);
    return 1 + (last > begin ? CountBytePairs(text.data() + begin, last - begin, '\n', '0') : 0);
}

} // namespace

void ParallelRecordReader::ReadPiece(std::span<const uint8_t> text, const Settings& settings,
                                     Piece& piece) {
    // A piece's records take much of the memory of the pieces in hand: room for as many as it
    // can hold, rather than twice what one piece took.
    const size_t most = LevelZeroLines(text, piece.begin, piece.end);
    if (piece.records.capacity() < most)
        piece.records.reserve(most);
    // The parser sees the text up to the piece's end, where the next piece's first line begins:
    // the last line of the piece reads as it does in the whole, and then the data runs out.
    GedcomRecordParser parser(text.first(piece.end), settings.lineFeedsEndLines, settings.copyRefs);
    parser.ChildRefs() = std::move(piece.childRefs);
    parser.SetOwnFile(settings.ownFile);
    parser.SetLimitGedcom(settings.limitGedcom);
    parser.ReadFrom(piece.begin);
    ParsedHeader* header = nullptr; // of the header record being read
    const GedcomLine& line = parser.Line();
    while (!parser.AtEnd() && !(line.level == 0 && line.tag == "TRLR")) {
        if (line.level == 0) {
            if (header)
                header->next = parser.LineStart();
            header = nullptr;
            if (line.tag == "HEAD") {
                piece.records.push_back({parser.Reader().Position(), ParsedHeader{}});
                header = &std::get<ParsedHeader>(piece.records.back().what);
            }
        } else if (header && line.level == 1) {
            if (line.tag == "SOUR" && line.value == "Kinfolio") {
                header->ownSource = true;
            } else if (line.tag == kCurrentTag) {
                header->current = true;
                header->currentRef.assign(line.xref);
            }
        }
        if (line.level == 0 && line.tag == "INDI") {
            ParsedIndividual parsed = parser.ParseIndividual();
            piece.records.push_back({parser.Reader().Position(), std::move(parsed)});
        } else if (line.level == 0 && line.tag == "FAM") {
            ParsedFamily parsed = parser.ParseFamily();
            piece.records.push_back({parser.Reader().Position(), std::move(parsed)});
        } else {
            parser.ReadLine();
        }
        if (header)
            piece.records.back().end = parser.Reader().Position();
    }
    if (header)
        header->next = parser.AtEnd() ? piece.end : parser.LineStart();
    piece.trailer = !parser.AtEnd();
    piece.copies = std::move(parser.Copies());
    piece.childRefs = std::move(parser.ChildRefs());
}

void ParallelRecordReader::Work() {
    for (;;) {
        Piece* piece = nullptr;
        Buffers buffers;
        {
            std::unique_lock lock(m_mutex);
            m_roomToRead.wait(lock, [this] {
                return m_stopping || m_nextToRead >= m_pieces.size() ||
                       m_nextToRead < m_released + m_ahead;
            });
            if (m_stopping || m_nextToRead >= m_pieces.size())
                return;
            piece = m_pieces[m_nextToRead++].get();
            if (!m_spare.empty()) {
                buffers = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        piece->records = std::move(buffers.records);
        piece->childRefs = std::move(buffers.childRefs);
        try {
            ReadPiece(m_text, m_settings, *piece);
        } catch (...) {
            piece->failure = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            piece->done = true;
        }
        m_pieceRead.notify_all();
    }
}

std::pair<size_t, size_t> ParallelRecordReader::Passed() {
    const size_t passed = *std::min_element(m_handedOut.begin(), m_handedOut.end());
    // The piece handed out last to the slowest taker is still in its hands.
    const size_t upTo =
        std::min(m_pieces.size(), passed == SIZE_MAX ? passed : std::max<size_t>(passed, 1) - 1);
    // Once every taker has left (at the trailer, or stopped), the pieces after the last one
    // handed out may still be being read: those stay their readers' until the end.
    const size_t from = m_released;
    while (m_released < upTo && m_pieces[m_released]->done)
        ++m_released;
    return {from, m_released};
}

void ParallelRecordReader::Release(std::pair<size_t, size_t> pieces) {
    if (pieces.first == pieces.second)
        return;
    // Nobody touches these pieces any more: they are emptied outside the lock. What the takers
    // left of them (moved-from records, the children's references) is kept for the
    // pieces still to be read; the references' copies live on.
    std::vector<Buffers> emptied(pieces.second - pieces.first);
    for (size_t i = pieces.first; i < pieces.second; ++i) {
        Piece& piece = *m_pieces[i];
        Buffers& buffers = emptied[i - pieces.first];
        piece.records.clear();
        piece.childRefs.clear();
        buffers.records = std::move(piece.records);
        buffers.childRefs = std::move(piece.childRefs);
    }
    {
        std::lock_guard lock(m_mutex);
        for (Buffers& buffers : emptied)
            m_spare.push_back(std::move(buffers));
    }
    // Each piece let go of makes room for one more to be read: one reader is woken for each,
    // and the others sleep on (waking one costs the thread that does it).
    for (size_t i = pieces.first; i < pieces.second; ++i)
        m_roomToRead.notify_one();
}

void ParallelRecordReader::TakeAfter(size_t taker, size_t first) {
    std::lock_guard lock(m_mutex);
    m_after[taker].push_back(first);
}

void ParallelRecordReader::Through(size_t taker) {
    {
        std::lock_guard lock(m_mutex);
        m_through[taker] = m_handedOut[taker];
    }
    m_pieceRead.notify_all();
}

void ParallelRecordReader::Leave(size_t taker) {
    std::pair<size_t, size_t> passed;
    bool everyTakerLeft;
    {
        std::lock_guard lock(m_mutex);
        m_handedOut[taker] = SIZE_MAX;
        m_through[taker] = SIZE_MAX;
        passed = Passed();
        everyTakerLeft = std::all_of(m_handedOut.begin(), m_handedOut.end(),
                                     [](size_t handed) { return handed == SIZE_MAX; });
    }
    Release(passed);
    if (everyTakerLeft)
        Stop(); // nobody takes what is read from now on
    else
        m_pieceRead.notify_all(); // a taker that waits for this one goes on
}

ParallelRecordReader::Piece* ParallelRecordReader::Next(size_t taker) {
    std::unique_lock lock(m_mutex);
    size_t& mine = m_handedOut[taker];
    if (mine == SIZE_MAX || m_stopping)
        return nullptr;
    if (mine > 0 && m_pieces[mine - 1]->trailer)
        return nullptr;
    if (mine >= m_pieces.size())
        return nullptr;
    Piece& piece = *m_pieces[mine];
    m_through[taker] = mine;
    const size_t index = mine;
    m_pieceRead.wait(lock, [this, &piece, taker, index] {
        return m_stopping || (piece.done && std::all_of(m_after[taker].begin(),
                                                        m_after[taker].end(), [&](size_t first) {
                                                            return m_through[first] > index;
                                                        }));
    });
    if (m_stopping)
        return nullptr;
    ++mine;
    const std::pair<size_t, size_t> passed = Passed();
    lock.unlock();
    Release(passed);
    if (piece.failure)
        std::rethrow_exception(piece.failure);
    return &piece;
}
