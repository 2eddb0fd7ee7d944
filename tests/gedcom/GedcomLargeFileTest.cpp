// A file of several megabytes: the import lets go of what it has read as it goes, and must make
// of it exactly what it makes of the same text held whole.
#include "GedcomTestHelpers.h"

#include "gedcom/GedcomCharset.h"
#include "gedcom/GedcomImporter.h"
#include "platform/ProgressDlg.h"
#include "records/CPartner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

// Individuals, a family for every three of them, and at the end a record whose lines end in
// bare CRs: the file as a whole ends its lines in LFs, so those CRs are stray bytes inside one
// line, whatever part of the file has been read when the first of them is met.
std::string LargeFile(const std::string& charset, const std::string& accented) {
    std::string records = "1 CHAR " + charset + "\n";
    constexpr int kIndividuals = 12000;
    for (int i = 1; i <= kIndividuals; ++i) {
        records += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person" + std::to_string(i % 997) +
                   " " + accented + " /Family" + std::to_string(i % 101) + "/\n1 SEX " +
                   (i % 2 ? "M" : "F") + "\n1 BIRT\n2 DATE 3 MAR " +
                   std::to_string(1800 + i % 200) + "\n2 PLAC Town " + std::to_string(i % 50) +
                   "\n1 NOTE A note long enough to take some room in the file\n2 CONT and a second "
                   "line.\n";
    }
    for (int f = 1; 3 * f + 2 <= kIndividuals; ++f)
        records += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(3 * f) +
                   "@\n1 WIFE @I" + std::to_string(3 * f + 1) + "@\n1 MARR\n2 DATE 1 JAN 1850\n" +
                   "1 CHIL @I" + std::to_string(3 * f + 2) + "@\n";
    // More stray CRs than the LFs of the last megabyte or so, fewer than those of the file.
    records += "0 @I99999@ INDI\r1 NAME Late /Comer/\r1 SEX F\r1 NOTE ";
    for (int i = 0; i < 80000; ++i)
        records += "x\r";
    return "0 HEAD\n1 SOUR test\n1 GEDC\n2 VERS 5.5\n" + records + "0 TRLR\n";
}

// Everything the import made, in the document's orders.
std::vector<std::string> Contents(const CKinfolioDoc& doc) {
    std::vector<std::string> out;
    for (const auto& e : doc.m_mapPersons) {
        const CPerson& p = *e.value;
        std::string line = e.key() + "|" + p.GetName() + "|" + std::to_string(p.GetSex()) + "|" +
                           p.GetBornText() + "|" + p.GetBiography();
        for (const std::string& a : p.GetAncestors())
            line += "|" + a;
        out.push_back(line);
    }
    for (const auto& p : doc.m_listPartners)
        out.push_back(p->GetPartner1() + "+" + p->GetPartner2() + "|" + p->GetBeganText());
    return out;
}

} // namespace

TEST(GedcomLargeFile, ImportLetsGoOfWhatItReadAndMakesWhatTheWholeTextMakes) {
    struct Case {
        const char* charset;
        std::string accented; // the same letter as the file's character set writes it
        bool inPlace;         // read where it lies, not decoded into a copy first
    } cases[] = {
        {"UTF-8", "\xC3\xA9mile", true},
        {"ANSI", "\xE9mile", false},
    };
    // In one go, and in pieces on several threads, where the text is let go of behind the
    // pieces the threads have finished with while later ones are still being read.
    for (const bool inPieces : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.charset) + (inPieces ? ", in pieces" : ""));
            if (inPieces)
                GedcomImporter::SetParallelFrom(1, 64 << 10, 64);
            struct Defaults {
                ~Defaults() { GedcomImporter::SetParallelFrom(0, 0); }
            } defaults;
            const std::string text = LargeFile(c.charset, c.accented);
            ASSERT_GT(text.size(), size_t{3} << 19);

            ImportResult imported;
            Archive ar(std::vector<uint8_t>(text.begin(), text.end()));
            ASSERT_TRUE(imported.doc->ImportGedcom(ar));

            // The same text held whole, read by an import told nothing of letting go.
            const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(text.data()),
                                                text.size());
            const std::string decoded = DecodeGedcomText(file, DetectGedcomEncoding(file));
            ScriptedUiHost host;
            CKinfolioDoc whole(host);
            const std::span<const uint8_t> wholeText =
                c.inPlace ? file
                          : std::span<const uint8_t>(
                                reinterpret_cast<const uint8_t*>(decoded.data()), decoded.size());
            ASSERT_TRUE(GedcomImporter(whole, wholeText, text.size()).Run());

            // Again, with every byte before each place it is told of overwritten at once: to the
            // byte, whatever the pages.
            std::vector<uint8_t> scribbled(wholeText.begin(), wholeText.end());
            CKinfolioDoc overwritten(host);
            size_t told = 0;
            ASSERT_TRUE(
                GedcomImporter(overwritten, scribbled, text.size(), nullptr, [&](size_t end) {
                    std::fill(scribbled.begin(), scribbled.begin() + end, 'Z');
                    told = end;
                }).Run());
            EXPECT_GT(told, size_t{1} << 20);

            const std::vector<std::string> contents = Contents(*imported.doc);
            EXPECT_EQ(contents, Contents(whole));
            EXPECT_EQ(Contents(overwritten), contents);
            EXPECT_EQ(imported.doc->GetPersonCount(), 12000u);
            EXPECT_EQ(imported.doc->GetPartnershipCount(), 3999u);
            EXPECT_EQ(imported.Person("Late Comer"), nullptr);
            EXPECT_NE(imported.Person("Person1 \xC3\x89mile Family1"), nullptr);

            // What was read went back: the first megabyte of the file's bytes is gone.
            const std::vector<uint8_t>& bytes = ar.Bytes();
            EXPECT_TRUE(std::all_of(bytes.begin() + 8192, bytes.begin() + (1 << 20),
                                    [](uint8_t b) { return b == 0; }));
        }
}
