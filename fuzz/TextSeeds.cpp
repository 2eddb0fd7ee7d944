// Seeds for the text parsers: the forms users type and files hold, and the near misses.
#include "fuzz/SeedWriter.h"

void MakeDateSeeds(SeedWriter& out) {
    // Near misses sit among the good forms: 1900 was no leap year, so "2/29/1900" names a day that
    // never was.
    const char* texts[] = {"",
                           "1850",
                           "3/1850",
                           "3/12/1850",
                           "12/3/1850",
                           "2/29/1900",
                           "12 MAR 1850",
                           "12 Mar 1850",
                           "MAR 1850",
                           "ABT 1850",
                           "BET 1850 AND 1860",
                           "AFT 12 DEC 2049",
                           "-5 JAN 1700",
                           "0/0/0",
                           "99",
                           "13/1/1900",
                           " 1 / 2 / 1903",
                           "+7/+8/+1901",
                           "1/1/1/1",
                           "12345678901234567890",
                           "DEC 31"};
    // Each text goes out twice, behind a lead byte of 0 and then of 1. The byte is built as a
    // one-character string because a zero in a C string would end it; the empty text thus still
    // gives one-byte files, seed-1 and seed-2 for a fresh writer.
    for (const char* t : texts)
        for (char order : {'\0', '\1'})
            out.Add(std::string(1, order) + t);
}

void MakeNameSeeds(SeedWriter& out) {
    const char* texts[] = {"John Smith",
                           "john paul smith",
                           "Smith",
                           "John Smith, Jr",
                           "John Smith (2)",
                           "John Smith, (2)",
                           "Anne Marie Louise de la Cour",
                           ",,Smith",
                           "  john   smith  ",
                           "Åsa Nyström",
                           "ßmith ǆemal",
                           "Χρήστος Παπαδόπουλος",
                           "John \xff\xfe Smith",
                           "a, b, c, d",
                           "(2)"};
    // Names get no lead byte. The \xff\xfe pair goes out raw, so that seed is not valid UTF-8.
    for (const char* t : texts)
        out.Add(t);
    out.Add(std::string(300, 'x'));
    // The letters and " b" make 255 bytes; " (2)" takes the whole to 259.
    out.Add(std::string(253, 'a') + " b (2)");
}
