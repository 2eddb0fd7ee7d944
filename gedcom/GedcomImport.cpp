// The document's GEDCOM import: finds the file's character set, decodes it and reads it.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomCharset.h"
#include "gedcom/GedcomImporter.h"
#include "gedcom/GedcomLineReader.h"
#include "platform/Archive.h"
#include "platform/ByteReader.h"
#include "platform/PageRelease.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"

namespace {

// From this size on, recognising the file's characters and making room for its records take a
// noticeable time before the first record: the progress display is up from the start.
constexpr size_t kEarlyProgressFrom = size_t(4) << 20;

} // namespace

bool CKinfolioDoc::ImportGedcom(Archive& ar) {
    const std::span<const uint8_t> file(ar.Input());
    std::unique_ptr<CProgressDlg> progress;
    if (file.size() >= kEarlyProgressFrom)
        progress = std::make_unique<CProgressDlg>(Host(), "Importing GEDCOM file...", 0,
                                                  GedcomImporter::ProgressEnd(file.size()));
    const GedcomEncoding encoding = DetectGedcomEncoding(file);
    const std::span<const uint8_t> body = file.subspan(std::min(encoding.bomLength, file.size()));

    // UTF-8 as it should be is read where it lies; everything else is decoded first. Without a
    // byte-order mark, UTF-8 was chosen only for well-formed bytes.
    std::string decoded;
    std::span<const uint8_t> text = body;
    const bool inPlace =
        encoding.charset == GedcomCharset::utf8 &&
        (encoding.bomLength == 0 ||
         text::IsValidUtf8({reinterpret_cast<const char*>(body.data()), body.size()}));
    if (!inPlace) {
        decoded = DecodeGedcomText(file, encoding);
        text = {reinterpret_cast<const uint8_t*>(decoded.data()), decoded.size()};
    }

    // The archive's bytes serve this one read: what has been read goes back to the system as the
    // import goes on, so a large file does not stay in memory beside the database made of it.
    GedcomImporter::ReadUpTo release;
    if (inPlace) {
        const size_t offset = static_cast<size_t>(text.data() - file.data());
        release = [&ar, offset](size_t end) { ar.ReleaseBytesBefore(offset + end); };
    } else {
        ar.ReleaseBytesBefore(file.size());
        release = [text](size_t end) { ReleasePages(text.first(end)); };
    }
    GedcomImporter importer(*this, text, file.size(), std::move(progress), std::move(release));
    return importer.Run();
}

bool CKinfolioDoc::HoldsGedcomHeader(std::span<const uint8_t> bytes) {
    const std::string text = DecodeGedcomText(bytes, DetectGedcomEncoding(bytes));
    ByteReader in{std::string_view(text)};
    int level = 0;
    std::string xref, tag, value;
    for (;;) {
        const bool more = ReadGedcomLine(in, level, xref, tag, value);
        if (level == 0 && tag == "HEAD")
            return true;
        if (!more)
            return false;
    }
}
