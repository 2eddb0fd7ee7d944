#pragma once
// Reads the records of a large GEDCOM text on several threads. The text is cut into pieces at
// lines of level 0, where every record begins and the reading of the one before has ended; each
// piece is read by a parser of its own, and the pieces are handed out in the text's order, so
// that whoever files the records sees them exactly as one reader would have given them.
//
// Several takers may go through the pieces side by side, each filing its own part of every
// record; a piece is let go of when every taker is through with it. Only a few pieces are read
// ahead of the slowest taker, so that the text behind can be let go of while the reading goes on.

#include "gedcom/GedcomRecordParser.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

class ParallelRecordReader {
public:
    struct Piece {
        size_t begin = 0, end = 0;
        std::vector<GedcomRecord> records;
        TextArena copies;                        // of the references, when they are copied
        std::vector<std::string_view> childRefs; // see ParsedFamily
        bool trailer = false; // the piece ends at the trailer record: nothing after it counts
        std::exception_ptr failure;
        bool done = false;
    };
    struct Settings {
        bool lineFeedsEndLines = true;
        bool copyRefs = false;
        bool ownFile = false;
        bool limitGedcom = false;
        // Pieces read ahead of the slowest taker beyond one for each reading thread. Each holds
        // its text and its records; more keep the readers going while the takers pass the
        // pieces on to each other.
        size_t extraAhead = 2;
    };

    // Pieces of about `pieceBytes` from `from`, a place where a level-0 line begins, for
    // `takers` takers numbered from 0.
    ParallelRecordReader(std::span<const uint8_t> text, size_t from, size_t pieceBytes,
                         unsigned threads, const Settings& settings, size_t takers = 1);
    // Stops the reading threads and waits for them.
    ~ParallelRecordReader();
    ParallelRecordReader(const ParallelRecordReader&) = delete;
    ParallelRecordReader& operator=(const ParallelRecordReader&) = delete;

    // The taker's next piece in the text's order once it has been read, or null after the last
    // one (or the one with the trailer), or once the reading was stopped. The taker is through
    // with the piece before it. A failure of its reading is thrown here.
    Piece* Next(size_t taker = 0);
    // The taker takes no more pieces. When the last one leaves, the reading stops.
    void Leave(size_t taker);
    // The taker is through with the piece it has, for the takers that wait for it; taking the
    // next piece says the same.
    void Through(size_t taker);
    // `taker` gets a piece only once `first` is through with it. Said before any piece is taken.
    void TakeAfter(size_t taker, size_t first);
    // Every taker gets null from now on, and the reading threads end.
    void Stop();

    // Where the pieces begin: level-0 lines, at about every `pieceBytes`.
    static std::vector<size_t> PieceStarts(std::span<const uint8_t> text, size_t from,
                                           size_t pieceBytes);
    // Reads the records of [begin, end) as the import's loop reads them.
    static void ReadPiece(std::span<const uint8_t> text, const Settings& settings, Piece& piece);

private:
    void Work();
    // The pieces every taker has newly got through with, [first, second); with the mutex held.
    std::pair<size_t, size_t> Passed();
    // Lets go of them, without the mutex.
    void Release(std::pair<size_t, size_t> pieces);

    std::span<const uint8_t> m_text;
    Settings m_settings;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    // The buffers of pieces let go of, emptied, for the next pieces to be read: memory that is
    // already the process's own, where fresh memory would be handed out by the system page by
    // page all over again.
    struct Buffers {
        std::vector<GedcomRecord> records;
        std::vector<std::string_view> childRefs;
    };
    std::vector<Buffers> m_spare; // guarded
    size_t m_ahead;               // pieces read ahead of the one handed out, at the most

    std::mutex m_mutex;
    std::condition_variable m_roomToRead; // a piece was let go of: the readers may go on
    std::condition_variable m_pieceRead;  // a piece was read: the takers may go on
    size_t m_nextToRead = 0;              // guarded
    std::vector<size_t> m_handedOut;      // guarded: pieces handed out so far, by taker
    std::vector<size_t> m_through;        // guarded: pieces each taker is through with
    std::vector<std::vector<size_t>> m_after; // the takers each waits for
    size_t m_released = 0;                // guarded: pieces let go of
    bool m_stopping = false;              // guarded
    std::vector<std::thread> m_threads;
};
