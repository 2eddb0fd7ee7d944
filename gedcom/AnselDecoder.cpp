#include "gedcom/AnselDecoder.h"

#include "gedcom/CharsetTables.h"
#include "platform/Text.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <cstdint>

namespace {

using charset_tables::IsAnselCombining;
using charset_tables::IsAnselRightHalf;
using charset_tables::kAnselHigh;

// More marks than this on one letter is not text but damage; the rest are dropped, which also
// keeps composition linear (it reorders a run of marks by insertion).
constexpr size_t kMaxMarks = 8;

void AppendByte(std::string& out, uint8_t b) {
    if (b < 0x80) {
        out.push_back(static_cast<char>(b));
        return;
    }
    const char16_t cp = kAnselHigh[b - 0x80];
    // A byte ANSEL leaves undefined most likely comes from a program that wrote Latin-1 under
    // an ANSEL header; that reading keeps the letter.
    text::AppendUtf8(out, cp ? cp : b);
}

} // namespace

std::string DecodeAnsel(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    std::u16string marks; // marks waiting for the character they belong to
    bool anyMark = false;

    auto flushMarks = [&] {
        for (char16_t m : marks)
            text::AppendUtf8(out, m);
        marks.clear();
    };
    // Marks with nothing after them to carry (before a line end, or at the end of the data) go
    // on a no-break space, Unicode's way of showing a mark alone: written straight after the
    // text they would wrongly join the letter before them.
    auto strandMarks = [&] {
        if (!marks.empty())
            text::AppendUtf8(out, 0x00A0);
        flushMarks();
    };

    for (uint8_t b : bytes) {
        if (IsAnselCombining(b)) {
            anyMark = true;
            if (!IsAnselRightHalf(b) && marks.size() < kMaxMarks)
                marks.push_back(kAnselHigh[b - 0x80]);
            continue;
        }
        if (b == '\r' || b == '\n') {
            strandMarks();
            out.push_back(static_cast<char>(b));
            continue;
        }
        AppendByte(out, b);
        flushMarks();
    }
    strandMarks();
    if (!anyMark)
        return out;

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return out;
    // Composition never reaches across a line end, so the text goes through in pieces cut after
    // a line feed, each small enough for ICU's 32-bit lengths.
    constexpr size_t kPiece = size_t{1} << 20;
    std::string composed;
    composed.reserve(out.size());
    icu::StringByteSink<std::string> sink(&composed);
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.size();
        if (end - start > kPiece) {
            const size_t lf = out.find('\n', start + kPiece);
            if (lf != std::string::npos && lf - start < INT32_MAX)
                end = lf + 1;
            else if (lf != std::string::npos || end - start >= INT32_MAX)
                return out; // one line of gigabytes: leave it as decoded
        }
        nfc->normalizeUTF8(0,
                           icu::StringPiece(out.data() + start, static_cast<int32_t>(end - start)),
                           sink, nullptr, status);
        if (U_FAILURE(status))
            return out;
        start = end;
    }
    return composed;
}
