// Seeds for the GEDCOM import: one small file per character set and form of line end, written
// byte by byte, and families with the structures the import handles.
#include "fuzz/SeedWriter.h"

#include <string>

namespace {

// Individuals and families with every tag the import looks at. `name` is put in as it is, in
// whatever encoding the caller's header names.
std::string Body(const std::string& name) {
    return "0 @I1@ INDI\n1 NAME " + name +
           " /Smith/\n1 SEX M\n1 TITL Dr.\n1 BIRT\n2 DATE ABT 12 MAR 1850\n2 PLAC Boston\n"
           "2 SOUR @S1@\n1 DEAT\n2 DATE 1901\n1 OCCU Farmer\n1 NOTE Farmed all his life.\n"
           "2 CONT Second line\n2 CONC  joined\n1 PHOTO @#AC:\\PICS\\JOHN.BMP BMP @\n"
           "1 FAMS @F1@\n"
           "0 @I2@ INDI\n1 NAME MARY /JONES/\n1 SEX F\n1 FAMS @F1@\n"
           "0 @I3@ INDI\n1 NAME Ann //\n1 SEX F\n1 FAMC @F1@\n1 NOTE @N1@\n"
           "0 @I4@ INDI\n1 NAME John /Smith/\n"
           "0 @I4@ INDI\n1 NAME John /Smith/\n"
           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1878\n1 DIV\n2 DATE 1890\n"
           "1 CHIL @I3@\n1 CHIL @I99@\n"
           "0 FAM\n1 HUSB @I4@\n"
           "0 @F1@ FAM\n1 CHIL @I4@\n"
           "0 @N1@ NOTE A note record\n";
}

std::string File(const std::string& charset, const std::string& name) {
    std::string head = "0 HEAD\n1 SOUR SEEDS\n1 GEDC\n2 VERS 5.5\n";
    if (!charset.empty())
        head += "1 CHAR " + charset + "\n";
    return head + Body(name) + "0 TRLR\n";
}

std::string ToUtf16(const std::string& ascii, bool bigEndian) {
    std::string out;
    for (char c : ascii) {
        if (bigEndian)
            out += '\0';
        out += c;
        if (!bigEndian)
            out += '\0';
    }
    return out;
}

std::string WithLineEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

} // namespace

void MakeGedcomSeeds(SeedWriter& out) {
    out.Add(File("UTF-8", "J\xc3\xb6rg"));
    out.Add("\xef\xbb\xbf" + File("ANSI", "\xc3\x85sa")); // the mark wins over the header
    out.Add(File("", "Ren\xc3\xa9"));                     // no CHAR, valid UTF-8
    out.Add(File("", "Ren\xe9"));                         // no CHAR, Windows-1252
    out.Add(File("ANSI", "Ren\xe9"));
    out.Add(File("IBM WINDOWS", "S\xf6ren"));
    out.Add(File("ASCII", "John"));
    out.Add(File("IBMPC", "J\x94rg"));
    out.Add(File("MACINTOSH", "J\x9arg"));
    out.Add(File("ANSEL", "Ren\xe2"
                          "e \xe8o\xe8")); // combining marks before letters
    out.Add(File("UTF-8", "Ren\xe9"));     // a CHAR the bytes contradict
    const std::string ascii = File("UNICODE", "John");
    out.Add("\xff\xfe" + ToUtf16(ascii, false));
    out.Add("\xfe\xff" + ToUtf16(ascii, true));
    out.Add(ToUtf16(ascii, false)); // told by its zero bytes
    out.Add(ToUtf16(ascii, true));
    out.Add(WithLineEnds(File("ASCII", "Cr"), "\r"));
    out.Add(WithLineEnds(File("ASCII", "CrLf"), "\r\n"));
    out.Add(WithLineEnds(File("ASCII", "LfCr"), "\n\r"));
    out.Add("0 HEAD\n");
    out.Add("0 HEAD\n0 @I1@ INDI\n1 NAME " + std::string(300, 'x') + "\n0 @I2@ INDI\n1 NAME " +
            std::string(300, 'x') + "\n");
    out.Add("0 HEAD\n99 @X@ DEEP value\n0 @I1@ INDI\n1 NAME A /B/\n2 GIVN A\n3 X\n0 TRLR\n");
    out.Add("0 HEAD\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL "
            "@I1@\n0 @I1@ INDI\n1 NAME A /B/\n0 @I2@ INDI\n1 NAME C /D/\n");
}
