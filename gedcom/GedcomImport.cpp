// The document's GEDCOM import: finds the file's character set, decodes it and reads it.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomCharset.h"
#include "gedcom/GedcomImporter.h"
#include "platform/Archive.h"
#include "platform/Text.h"

bool CKinfolioDoc::ImportGedcom(Archive& ar) {
    const std::span<const uint8_t> file(ar.Bytes());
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

    GedcomImporter importer(*this, text, file.size());
    return importer.Run();
}
