/*
 * Checks the database file from both sides: the bytes a save produces, and what opening given
 * bytes leaves in a document. Saves go through the fixture's document into a temporary folder, and
 * the bytes are then compared with hand-built ones or opened in a second document and compared
 * field by field. Other tests feed damaged, cut or foreign bytes and check the message, the return
 * value and that the document stays empty. The scripted host collects the messages, so a test that
 * expects none can check for an empty list.
 */
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/FileBytesBuilder.h"
#include "records/RecordsGuards.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The document keeps using the host it is given, and members are built in the order they are
// declared, so the host has to stand before the document.
class FamFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc{host};

    std::string Save(const std::string& name = "out.fam") {
        const std::string path = dir.Path(name);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string does not allow.
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return ReadAll(path);
    }
    // Opens the bytes in a second document.
    void Open(CKinfolioDoc& other, const std::string& bytes, const std::string& name = "in.fam") {
        other.OnOpenDocument(dir.Write(name, bytes));
    }
};

// Each text gets its own brackets, so two messages cannot pass for one longer message, and an
// empty result means that nothing was shown.
std::string Messages(const ScriptedUiHost& host) {
    std::string out;
    for (const ShownMessage& m : host.messages)
        out += "[" + m.text + "]";
    return out;
}

// The ASSERTs leave only this helper, not the test that called it. The keys are compared as a
// list, so the same persons in another order count as a difference.
void ExpectSameDatabase(const CKinfolioDoc& a, const CKinfolioDoc& b) {
    ASSERT_EQ(RegistryKeys(a), RegistryKeys(b));
    for (const auto& e : a.m_mapPersons) {
        const CPerson& p = *e.value;
        const CPerson* q = b.LookupPerson(e.key());
        ASSERT_NE(q, nullptr);
        EXPECT_FALSE(p.Differs(*q)) << e.key();
    }
    ASSERT_EQ(a.m_listPartners.size(), b.m_listPartners.size());
    // The second list is walked by hand beside the first. The size check above keeps this iterator
    // from running past its end.
    auto it = b.m_listPartners.begin();
    for (const auto& p : a.m_listPartners) {
        const CPartner& q = **it++;
        EXPECT_EQ(p->GetPartner1(), q.GetPartner1());
        EXPECT_EQ(p->GetPartner2(), q.GetPartner2());
        EXPECT_EQ(p->m_began, q.m_began);
        EXPECT_EQ(p->m_ended, q.m_ended);
    }
    EXPECT_EQ(a.m_current.m_strName, b.m_current.m_strName);
}

} // namespace

// Pins each byte of a small file. The two persons cover a body with ancestors and one with all
// texts and a full birth date; the two partnerships cover the first use of a class and its later
// use by index.
TEST_F(FamFileTest, WritesTheVersion1002LayoutByteForByte) {
    CPerson& al = AddPerson(doc, "Al Ray");
    al.SetBornText("3/12/1850");
    al.m_nSex = CPerson::kFemale;
    al.m_strPicture = "C:\\P.BMP";
    al.m_strBiography = "Line\r\nTwo";
    // Cy Ray, and Di Ray below, get no record of their own: a name may stand as an ancestor or
    // partner without a person in the registry.
    AddPerson(doc, "Bo Ray", {"Al Ray", "Cy Ray"});
    AddPartner(doc, "Al Ray", "Cy Ray", "1870", "6/1880");
    AddPartner(doc, "Bo Ray", "Di Ray");
    doc.GoToPerson("Bo Ray");
    const std::vector<std::string> order = RegistryKeys(doc);
    // Persons are written in the map's own order, not sorted and not as added. The bytes below
    // depend on it, so it is checked first.
    ASSERT_EQ(order, (std::vector<std::string>{"Bo Ray", "Al Ray"})) << "buckets 6 and 10";

    FileBytesBuilder f;
    // 0x26 is 38: the 37 characters of the text and the closing 0x19. With the length byte the
    // header takes 39 bytes, which is why other tests look for the spare text at offset 39.
    f.Byte(0x26).Raw("===== Lineagebook Version 1.002 =====").Byte(0x19);
    f.Str("").Str("Bo Ray").Word(2);
    // The name appears twice, first as the key in the map and then as the first field of the
    // person. Between them stands the class, spelled out because this is its first object.
    f.Str("Bo Ray").PersonClass();
    f.Str("Bo Ray").Word(1).Date(0, 0, 0).Date(0, 0, 0).Str("").Str("").Word(2).Str("Al Ray").Str(
        "Cy Ray");
    // Later objects name their class by its index with the high bit set. The person class was the
    // first thing numbered, so its tag is 0x8001.
    f.Str("Al Ray").Word(0x8001);
    f.Str("Al Ray")
        .Word(0)
        .Date(3, 12, 1850)
        .Date(0, 0, 0)
        .Str("C:\\P.BMP")
        .Str("Line\r\nTwo")
        .Word(0);
    f.Word(2).PartnerClass();
    // Dates are month, day, year, with 0 for a part not given: "1870" becomes 0, 0, 1870 and
    // "6/1880" becomes 6, 0, 1880.
    f.Str("Al Ray").Str("Cy Ray").Date(0, 0, 1870).Date(6, 0, 1880);
    // Classes and objects share one numbering: person class 1, Bo 2, Al 3, partnership class 4.
    // With P = 2 persons the tag is therefore 0x8004.
    f.Word(0x8000 + 2 + 2); // P + 2: the index of the partnership class
    f.Str("Bo Ray").Str("Di Ray").Date(0, 0, 0).Date(0, 0, 0);
    EXPECT_EQ(Save(), f.bytes);
    EXPECT_FALSE(doc.IsModified());
}

// The byte 0xFF marks a longer length, so 254 is the last that fits in one byte. 255 is written as
// FF and then the word 0x00FF, low byte first: FF FF 00.
TEST_F(FamFileTest, StringLengthOf254IsOneByteAnd255IsEscaped) {
    for (size_t len : {254u, 255u}) {
        doc.DeleteContents();
        AddPerson(doc, "Al Ray").m_strBiography = std::string(len, 'b');
        const std::string bytes = Save();
        // The escaped prefix holds a zero byte, so its length of 3 is given; built from the bare
        // literal, the string would stop before that byte.
        const std::string prefix =
            len == 254 ? std::string("\xFE") : std::string("\xFF\xFF\x00", 3);
        EXPECT_NE(bytes.find(prefix + std::string(len, 'b')), std::string::npos) << len;

        CKinfolioDoc back(host);
        Open(back, bytes);
        const CPerson* al = back.LookupPerson("Al Ray");
        ASSERT_NE(al, nullptr) << len;
        EXPECT_EQ(al->m_strBiography.size(), len);
    }
}

TEST_F(FamFileTest, ReadsBackIdenticalInEveryFieldAndOrder) {
    // Enough names that buckets hold several keys, whose order a reader could turn round.
    for (int i = 0; i < 60; ++i) {
        // The fields vary with different periods (ancestors by 7, sex by 2, months by 12, pictures
        // by 3), so a value that lands on the wrong person is likely to differ.
        CPerson& p = AddPerson(doc, "Person Number" + std::to_string(i),
                               {"Parent One", ("Parent " + std::to_string(i % 7)).c_str()});
        p.m_nSex = static_cast<int16_t>(i % 2);
        p.SetBornText(std::to_string(i % 12 + 1) + "/" + std::to_string(i % 28 + 1) + "/1900");
        p.SetDiedText(std::to_string(1950 + i));
        p.m_strPicture = i % 3 ? "" : "C:\\PICS\\P" + std::to_string(i) + ".BMP";
        p.m_strBiography = "Born in Köln.\r\nMarried twice.";
    }
    // Odd partnerships have no end date, and no "Someone" has a person record, so the file mixes
    // full dates, empty dates and names without a person.
    for (int i = 0; i < 20; ++i)
        AddPartner(doc, "Person Number" + std::to_string(i), "Someone " + std::to_string(i),
                   std::to_string(1920 + i), i % 2 ? "" : "5/1960");
    doc.GoToPerson("Person Number7");
    const std::string first = Save();

    CKinfolioDoc back(host);
    Open(back, first);
    ExpectSameDatabase(doc, back);
    EXPECT_EQ(back.GetFormatRead(), CKinfolioDoc::FileFormat::v1002);
    EXPECT_FALSE(back.m_bConverted);
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.GetPathName(), dir.Path("in.fam"));
    EXPECT_TRUE(host.messages.empty()) << Messages(host);

    // Saving what was read gives the same file again.
    ASSERT_TRUE(back.OnSaveDocument(dir.Path("again.fam")));
    EXPECT_EQ(ReadAll(dir.Path("again.fam")), first);
    // Offset 39 is the first byte after the header, the length of the spare text. Zero there means
    // the text is empty, as it is when all names and texts fit Windows-1252.
    EXPECT_EQ(first[39], '\0') << "Windows-1252 file: empty spare text";
    EXPECT_NE(first.find("K\xF6ln"), std::string::npos);
}

// Only the first letter of Łukasz has no Windows-1252 form, but the encoding holds for the whole
// file: the ë of Zoë, which has one, is written as the two bytes C3 AB as well. The spare text
// after the header carries the mark "UTF-8".
TEST_F(FamFileTest, TextWithoutAWindows1252FormIsWrittenAsUtf8) {
    AddPerson(doc, "Łukasz Nowak", {"Zoë Nowak"});
    AddPartner(doc, "Łukasz Nowak", "Anna Müller");
    doc.GoToPerson("Łukasz Nowak");
    const std::string bytes = Save();
    EXPECT_EQ(bytes.substr(39, 6), "\x05UTF-8");
    EXPECT_NE(bytes.find("Zo\xC3\xAB"), std::string::npos);

    CKinfolioDoc back(host);
    Open(back, bytes);
    ExpectSameDatabase(doc, back);
}

// The person class takes index 1, the persons 2 to P + 1, and the partnership class P + 2. In the
// word form the tag is that index with 0x8000 added: 16379 persons give 0x3FFD, so 0xBFFD, stored
// as FD BF. At 32765 the index is 0x7FFF and the word would be 0xFFFF, the mark of a new class.
// The big form therefore writes the word 0x7FFF and then the index in four bytes with the top bit
// set.
TEST_F(FamFileTest, PastTheOldObjectLimitClassTagsTakeTheBigFormAndReadBack) {
    struct Case {
        int persons;
        std::string secondPartnerTag; // P + 2, the index of the partnership class
    } cases[] = {
        // The old writer's last file: the word form, as it always was.
        {16379, std::string("\xFD\xBF")},
        // Still the word form, though the old writer stopped before.
        {32764, std::string("\xFE\xFF", 2)},
        // 0x7FFF and beyond: the big form.
        {32765, std::string("\xFF\x7F\xFF\x7F\x00\x80", 6)},
        {40000, std::string("\xFF\x7F\x42\x9C\x00\x80", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.persons);
        doc.DeleteContents();
        for (int i = 0; i < c.persons; ++i) {
            const std::string name = "P" + std::to_string(i);
            // The key and the name in the record have to agree, since the file stores both.
            // Everything else keeps its default, which keeps 40,000 persons small.
            doc.m_mapPersons.SetAt(name, std::make_unique<CPerson>())->m_strName = name;
        }
        // The first partnership spells its class out. Only the second refers to it by index, so
        // two are needed to see the tag.
        AddPartner(doc, "P1", "P2", "1900");
        AddPartner(doc, "P3", "P4", "", "1950");
        const std::string bytes = Save();
        EXPECT_EQ(Messages(host), "");
        const std::string second = c.secondPartnerTag + "\x02P3\x02P4";
        EXPECT_NE(bytes.find(second), std::string::npos);

        CKinfolioDoc back(host);
        Open(back, bytes);
        ExpectSameDatabase(doc, back);
        EXPECT_EQ(Messages(host), "");
    }
}

TEST_F(FamFileTest, CountsReadInTheEscapedFormToo) {
    FileBytesBuilder f;
    // The word 0xFFFF says that the real count follows in four bytes, here 2. The partnership
    // count below uses the same form for 1.
    f.Header1002().Str("").Str("Bo Ray").Word(0xFFFF).Raw(std::string("\x02\0\0\0", 4));
    f.Str("Al Ray").PersonClass().Person("Al Ray");
    f.Str("Bo Ray").Word(0x8001).Person("Bo Ray", "Al Ray");
    f.Word(0xFFFF).Raw(std::string("\x01\0\0\0", 4)).PartnerClass();
    f.Str("Al Ray").Str("Bo Ray").Date(0, 0, 1900).Date(0, 0, 0);
    CKinfolioDoc d(host);
    ASSERT_TRUE(d.OnOpenDocument(dir.Write("escaped.fam", f.bytes)));
    EXPECT_EQ(Messages(host), "");
    EXPECT_EQ(d.GetPersonCount(), 2u);
    EXPECT_EQ(d.GetPartnershipCount(), 1u);
    EXPECT_EQ(d.m_current.m_strName, "Bo Ray");
}

TEST_F(FamFileTest, SaveStoresTheFormsPendingEditsFirst) {
    AddPerson(doc, "Al Ray");
    doc.GoToPerson("Al Ray");
    // Written straight into the working copy and not stored by the test. The save has to move it
    // into Al's record before writing.
    doc.m_current.m_strBiography = "typed on the form";
    Save();
    CKinfolioDoc back(host);
    ASSERT_TRUE(back.OnOpenDocument(dir.Path("out.fam")));
    const CPerson* al = back.LookupPerson("Al Ray");
    ASSERT_NE(al, nullptr);
    EXPECT_EQ(al->m_strBiography, "typed on the form");
}

TEST_F(FamFileTest, HostileFilesGiveUnexpectedFileFormatAndAnEmptyDatabase) {
    // Builds the part that the cases share: header, empty spare text, current person and person
    // count. Each case then goes wrong at a place of its own.
    auto start = [](int persons) {
        FileBytesBuilder f;
        f.Header1002().Str("").Str("Al Ray").Word(persons);
        return f;
    };
    // A count of 0xFFFF is itself the mark for a four-byte count. In the first case the reader
    // takes the next bytes, 06 41 6C 20, as 543,965,446 persons; in the last one the file ends
    // before the four bytes do. The back reference is a 2 without the high bit, which names the
    // object already read as Al Ray. 0x8005 names an index that nothing has taken yet.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"person count larger than the file",
         start(0xFFFF).Str("Al Ray").PersonClass().Person("Al Ray").bytes},
        {"partnership count larger than the file",
         start(1).Str("Al Ray").PersonClass().Person("Al Ray").Word(500).bytes},
        {"string length past the end", start(1)
                                           .Str("Al Ray")
                                           .PersonClass()
                                           .Byte(0xFF)
                                           .Word(0xFFFF)
                                           .Word(0xFFFF)
                                           .Word(0xFFFF)
                                           .Raw("abc")
                                           .bytes},
        {"key length past the end", start(1).Byte(200).Raw("Al").bytes},
        {"null reference", start(1).Str("Al Ray").Word(0).bytes},
        {"back reference",
         start(2).Str("Al Ray").PersonClass().Person("Al Ray").Str("Bo Ray").Word(2).bytes},
        {"unknown class", start(1).Str("Al Ray").Word(0xFFFF).Word(1).Word(6).Raw("CThing").bytes},
        {"partnership where a person belongs",
         start(1).Str("Al Ray").PartnerClass().Raw("xx").bytes},
        {"person where a partnership belongs",
         start(1).Str("Al Ray").PersonClass().Person("Al Ray").Word(1).Word(0x8001).bytes},
        {"schema 2",
         start(1).Str("Al Ray").Word(0xFFFF).Word(2).Word(7).Raw("CPerson").Person("Al Ray").bytes},
        {"class tag naming no class", start(1).Str("Al Ray").Word(0x8005).bytes},
        {"ancestor count larger than the file", start(1)
                                                    .Str("Al Ray")
                                                    .PersonClass()
                                                    .Str("Al Ray")
                                                    .Word(1)
                                                    .Date(0, 0, 0)
                                                    .Date(0, 0, 0)
                                                    .Str("")
                                                    .Str("")
                                                    .Word(0xFFFF)
                                                    .Str("x")
                                                    .bytes},
    };
    for (const Case& c : cases) {
        ScriptedUiHost h;
        CKinfolioDoc d(h);
        EXPECT_FALSE(d.OnOpenDocument(dir.Write("hostile.fam", c.bytes))) << c.what;
        EXPECT_EQ(Messages(h), "[Unexpected file format.]") << c.what;
        EXPECT_EQ(h.messages.at(0).icon, MsgIcon::exclamation);
        // Several cases fail only after Al Ray has been read in full, such as the partnership
        // count of 500. What was read up to then must be dropped as well.
        EXPECT_EQ(d.GetPersonCount(), 0u) << c.what;
        EXPECT_EQ(d.GetPartnershipCount(), 0u) << c.what;
        EXPECT_TRUE(d.m_current.m_strName.empty()) << c.what;
        EXPECT_FALSE(d.IsModified()) << c.what;
        EXPECT_TRUE(d.GetPathName().empty()) << "a Save must not overwrite the damaged file";
    }
}

TEST_F(FamFileTest, EveryCutOfAFileFailsCleanly) {
    AddPerson(doc, "Al Ray", {"Cy Ray"}).m_strBiography = "Bio";
    AddPerson(doc, "Bo Ray");
    AddPartner(doc, "Al Ray", "Bo Ray", "1900");
    doc.GoToPerson("Al Ray");
    const std::string full = Save();
    // Runs from the empty file to one byte short of the whole, so each boundary between two fields
    // is hit as well as the middle of each field.
    for (size_t len = 0; len < full.size(); ++len) {
        ScriptedUiHost h;
        CKinfolioDoc d(h);
        const bool opened = d.OnOpenDocument(dir.Write("cut.fam", full.substr(0, len)));
        // Inside the header the file is no database at all; after it, a damaged one.
        const std::string expected =
            len < 39 ? "[Not a valid Lineagebook File]" : "[Unexpected file format.]";
        EXPECT_EQ(Messages(h), expected) << len;
        // Without a whole header the open still succeeds, with an empty untitled document. From 39
        // bytes on the file is known as a database, and a missing rest makes the open fail.
        EXPECT_EQ(opened, len < 39) << len;
        EXPECT_EQ(d.GetPersonCount(), 0u) << len;
    }
}

TEST_F(FamFileTest, FilesInNoFormatOpenEmptyWithTheirMessage) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"one byte", "\x05"},
        {"version 1.001 header", FileBytesBuilder()
                                     .Str("===== Lineagebook Version 1.001 =====\x19")
                                     .Str("")
                                     .Str("")
                                     .Word(0)
                                     .Word(0)
                                     .bytes},
        {"text", "just some words\n"},
    };
    // Opening counts as done here, unlike for a damaged database: the result is true, the message
    // has no icon, and the document is a new untitled one.
    for (const Case& c : cases) {
        ScriptedUiHost h;
        CKinfolioDoc d(h);
        const std::string path = dir.Write("other.dat", c.bytes);
        EXPECT_TRUE(d.OnOpenDocument(path)) << c.what;
        EXPECT_EQ(Messages(h), "[Not a valid Lineagebook File]") << c.what;
        EXPECT_EQ(h.messages.at(0).buttons, MsgButtons::ok);
        EXPECT_EQ(h.messages.at(0).icon, MsgIcon::none);
        EXPECT_EQ(d.GetPathName(), "") << "untitled: a Save must not put it over the file";
        EXPECT_EQ(d.GetTitle(), "Untitled");
        EXPECT_EQ(d.GetFormatRead(), CKinfolioDoc::FileFormat::none);
        EXPECT_EQ(d.GetPersonCount(), 0u);
    }
}

TEST_F(FamFileTest, TheCurrentPersonOfTheFileIsMadeCurrent) {
    FileBytesBuilder f;
    // The current person is stored second, so taking the first record would fail the test. The
    // spare text is not the encoding mark and must not disturb the reading.
    f.Header1002().Str("any spare text").Str("Bo Ray").Word(2);
    f.Str("Al Ray").PersonClass().Person("Al Ray");
    f.Str("Bo Ray").Word(0x8001).Person("Bo Ray", "Al Ray");
    f.Word(0).Raw("bytes after the end are not read");
    CKinfolioDoc d(host);
    ASSERT_TRUE(d.OnOpenDocument(dir.Write("two.fam", f.bytes)));
    EXPECT_EQ(d.m_current.m_strName, "Bo Ray");
    EXPECT_EQ(d.m_current.m_ancestors, std::vector<std::string>{"Al Ray"});
    // Nobody else in the file has Al Ray as an ancestor, yet the list holds one entry.
    EXPECT_EQ(d.m_arrSiblings.size(), 1u);
    EXPECT_EQ(d.GetTitle(), "two.fam");
    EXPECT_TRUE(host.messages.empty()) << Messages(host);
}
