/*
 * Fills a document with a made-up family and paints the portraits that go with it, both from
 * tables compiled into the program. Persons go into the document's name map first, partnerships
 * into its list after them, and last one person is made current. Rows refer to each other by name
 * text alone, so a parent or partner must be spelled exactly as in that person's own row. The
 * portraits are made by a separate call and are tied to the persons only by file name, so a
 * renamed picture has to be changed in both tables.
 */
#include "samples/SampleFamily.h"

#include "document/CKinfolioDoc.h"
#include "samples/SampleBitmap.h"

#include <memory>

namespace {

// Stores the three parts as given, with no calendar check and zeros left in place: Date(0, 5,
// 1885) is May 1885 with no day. The casts narrow int to 16 bits, which is ample for the days,
// months and years in the tables.
CGenDate Date(int day, int month, int year) {
    CGenDate d;
    d.m_nDay = static_cast<int16_t>(day);
    d.m_nMonth = static_cast<int16_t>(month);
    d.m_nYear = static_cast<int16_t>(year);
    return d;
}

// A default-constructed date. In the tables it marks a person with no recorded death or a
// partnership with no recorded end.
const CGenDate kUnknown;

// One person as the tables spell it. Rows are filled by position, so a new or moved field means
// editing every row. The char pointers refer to string literals, which live as long as the
// program; nothing here owns or frees them.
struct PersonRow {
    const char* name;
    int16_t sex;
    CGenDate born;
    CGenDate died;
    const char* picture; // file name in samples/pictures, "" for none
    const char* biography;
    std::vector<const char*> parents;
};

constexpr int16_t M = CPerson::kMale;
constexpr int16_t F = CPerson::kFemale;

// Oldest generation first. Dates are day, month, year; 0 is an unknown part.
const std::vector<PersonRow>& People() {
    // Built on the first call and shared by later ones, so the returned reference stays valid for
    // the rest of the run.
    static const std::vector<PersonRow> rows = {
        // First generation
        {"Edmund Arthur Pendry",
         M,
         Date(14, 3, 1882),
         Date(0, 0, 1951),
         "edmund.bmp",
         "Born at Wendle Lock, Oxbury. Kept the lock-keeper's cottage on the Wendle canal for "
         "forty years and carved a wooden bird for every grandchild.",
         {}},
        {"Clara Marsh",
         F,
         Date(0, 5, 1885),
         Date(2, 11, 1960),
         "",
         "Born in Fallowfield. Ran the post office counter in Oxbury and was known for her "
         "damson jam.",
         {}},
        {"Tobias Fenwright",
         M,
         Date(0, 0, 1879),
         Date(0, 0, 1944),
         "",
         "A wheelwright, like his father before him.",
         {}},
        {"Agnes Lillian Brökel",
         F,
         Date(22, 9, 1884),
         Date(0, 7, 1970),
         "",
         "Came to Hollins Cross as a young woman to work at the mill.",
         {}},
        // Second generation
        {"Walter Pendry",
         M,
         Date(2, 2, 1906),
         Date(19, 8, 1978),
         "walter.bmp",
         "Born at Wendle Lock. Signalman at Oxbury Junction. Played the cornet in the colliery "
         "band and never missed a Whitsun parade.",
         {"Edmund Arthur Pendry", "Clara Marsh"}},
        {"Rose Pendry",
         F,
         Date(0, 0, 1909),
         Date(0, 0, 1995),
         "",
         "A seamstress who made every wedding dress in the family for fifty years.",
         {"Edmund Arthur Pendry", "Clara Marsh"}},
        {"Harold Pendry",
         M,
         Date(0, 11, 1912),
         Date(0, 0, 1940),
         "",
         "Died at sea. His name is on the memorial in Oxbury churchyard.",
         {"Edmund Arthur Pendry", "Clara Marsh"}},
        {"Margaret Fenwright",
         F,
         Date(30, 4, 1908),
         Date(1, 1, 1999),
         "margaret.bmp",
         "Taught at the village school in Hollins Cross.\r\nKept a diary every day from 1921 to "
         "1998; the volumes are with her granddaughter Lucy.",
         {"Tobias Fenwright", "Agnes Lillian Brökel"}},
        {"Isaac Fenwright",
         M,
         Date(0, 0, 1911),
         Date(0, 0, 1987),
         "",
         "Took over the wheelwright's shop and turned it into a garage.",
         {"Tobias Fenwright", "Agnes Lillian Brökel"}},
        {"Samuel Quill",
         M,
         Date(0, 0, 1904),
         Date(0, 0, 1966),
         "",
         "A travelling photographer. Moved to the coast after he and Rose parted.",
         {}},
        // Third generation
        {"Eleanor Pendry",
         F,
         Date(17, 7, 1932),
         Date(0, 3, 2010),
         "eleanor.bmp",
         "Born in Oxbury. A nurse at the cottage hospital and later its matron.",
         {"Walter Pendry", "Margaret Fenwright"}},
        {"Thomas Edmund Pendry",
         M,
         Date(9, 12, 1935),
         kUnknown,
         "",
         "An engineer with the water board. Restored the old lock cottage in his retirement.",
         {"Walter Pendry", "Margaret Fenwright"}},
        {"Judith Quill",
         F,
         Date(0, 0, 1934),
         kUnknown,
         "",
         "Kept her father's glass plates and printed them again for the family.",
         {"Samuel Quill", "Rose Pendry"}},
        {"Francis Albright",
         M,
         Date(3, 3, 1930),
         Date(0, 0, 2001),
         "",
         "Farmed at Low Hatton and grew prize leeks.",
         {}},
        {"Nora Vance", F, Date(0, 0, 1938), kUnknown, "", "Choir mistress at St Aldric's.", {}},
        // Fourth generation, and the father of Peter's wife
        {"Lars Solberg", M, Date(0, 0, 1931), kUnknown, "", "", {}},
        {"Peter Albright",
         M,
         Date(6, 10, 1957),
         kUnknown,
         "",
         "Took on the farm at Low Hatton.",
         {"Francis Albright", "Eleanor Pendry"}},
        {"Lucy Albright",
         F,
         Date(14, 2, 1960),
         kUnknown,
         "lucy.bmp",
         "Keeps the family papers, her grandmother's diaries among them.",
         {"Francis Albright", "Eleanor Pendry"}},
        {"Ingrid Solberg", F, Date(0, 0, 1959), kUnknown, "", "", {"Lars Solberg"}},
        {"Thomas Edmund Pendry, Jr.",
         M,
         Date(0, 0, 1962),
         kUnknown,
         "",
         "Known as Ted in the family.",
         {"Thomas Edmund Pendry", "Nora Vance"}},
        {"Zoë Pendry",
         F,
         Date(29, 2, 1964),
         kUnknown,
         "zoe.bmp",
         "Born on a leap day, so she celebrates her birthday on the last day of February.",
         {"Thomas Edmund Pendry", "Nora Vance"}},
    };
    return rows;
}

// Joins two persons by name. A name that is absent from the person table would still compile,
// since nothing here compares the two tables.
struct PartnershipRow {
    const char* partner1;
    const char* partner2;
    CGenDate began;
    CGenDate ended;
};

const std::vector<PartnershipRow>& Partnerships() {
    static const std::vector<PartnershipRow> rows = {
        {"Edmund Arthur Pendry", "Clara Marsh", Date(6, 6, 1905), kUnknown},
        {"Tobias Fenwright", "Agnes Lillian Brökel", Date(0, 0, 1903), kUnknown},
        {"Walter Pendry", "Margaret Fenwright", Date(12, 5, 1930), kUnknown},
        {"Rose Pendry", "Samuel Quill", Date(0, 0, 1931), Date(0, 0, 1938)},
        {"Eleanor Pendry", "Francis Albright", Date(20, 8, 1955), kUnknown},
        {"Thomas Edmund Pendry", "Nora Vance", Date(0, 4, 1961), kUnknown},
        {"Peter Albright", "Ingrid Solberg", Date(0, 0, 1983), kUnknown},
    };
    return rows;
}

} // namespace

// Expects a document with no family in it yet: persons and partnerships are added to whatever is
// there, and nothing is cleared first.
void BuildSampleFamily(CKinfolioDoc& doc) {
    for (const PersonRow& row : People()) {
        auto person = std::make_unique<CPerson>();
        person->SetName(row.name);
        person->SetSex(row.sex);
        person->SetBorn(row.born);
        person->SetDied(row.died);
        person->SetBiography(row.biography);
        // Looks at the first character only: "" starts with the terminating zero, so no picture is
        // set. "edmund.bmp" becomes "samples/pictures/edmund.bmp".
        if (*row.picture)
            person->SetPicture(std::string("samples/pictures/") + row.picture);
        for (const char* parent : row.parents)
            person->AddAncestor(parent);
        // The key is read back from the person, so that the map entry and the stored name agree.
        // It is copied before the move because the order in which call arguments are evaluated is
        // not fixed, and the pointer could already be empty when GetName is called. As the name is
        // the key, each person needs a distinct one; the "Jr." keeps a son apart from his father.
        const std::string key = person->GetName();
        doc.m_mapPersons.SetAt(key, std::move(person));
    }
    for (const PartnershipRow& row : Partnerships()) {
        auto partner = std::make_unique<CPartner>();
        partner->SetPartner1(row.partner1);
        partner->SetPartner2(row.partner2);
        partner->m_began = row.began;
        partner->m_ended = row.ended;
        // The list takes over ownership; the local pointer is empty afterwards.
        doc.m_listPartners.push_back(std::move(partner));
    }
    // Comes last because the person has to be in the map before being looked up by name. This one
    // has parents, siblings, a partner and children in the tables.
    doc.GoToPerson("Walter Pendry");
}

// Paints and encodes everything afresh at each call, and returns the portraits in table order.
std::vector<SamplePortrait> MakeSamplePortraits() {
    using Hair = PortraitTraits::Hair;
    const Rgb fair{236, 200, 170}, olive{210, 170, 130}, brown{120, 80, 50}, grey{170, 170, 165},
        black{40, 32, 28}, auburn{150, 70, 40}, blond{220, 190, 120};
    // Recipe for one portrait: the size and traits drive the painting, the other fields how the
    // finished pixels are toned and encoded.
    struct Row {
        const char* file;
        int width, height;
        int bitCount; // 8: a colour table of the colours used
        bool sepia;
        PortraitTraits traits;
    };
    // Old photographs for the first two generations, colour for the later ones; two sizes that
    // are not a multiple of four wide, so that the rows of the files carry padding.
    const Row rows[] = {
        {"edmund.bmp",
         64,
         80,
         8,
         true,
         {{180, 180, 170}, fair, grey, {60, 60, 70}, Hair::receding, true, true}},
        {"margaret.bmp",
         66,
         80,
         8,
         true,
         {{190, 200, 190}, fair, black, {70, 90, 120}, Hair::shoulderLength, false, false}},
        {"walter.bmp",
         64,
         80,
         24,
         false,
         {{120, 150, 190}, olive, brown, {50, 60, 90}, Hair::shortCut, false, false}},
        {"eleanor.bmp",
         62,
         78,
         24,
         false,
         {{200, 170, 200}, fair, auburn, {40, 110, 90}, Hair::shoulderLength, false, false}},
        {"lucy.bmp",
         64,
         80,
         8,
         false,
         {{150, 200, 160}, fair, auburn, {180, 60, 60}, Hair::bun, true, false}},
        {"zoe.bmp",
         64,
         80,
         24,
         false,
         {{110, 170, 190}, olive, blond, {60, 80, 170}, Hair::shoulderLength, false, false}},
    };
    std::vector<SamplePortrait> portraits;
    for (const Row& row : rows) {
        SampleBitmap bmp(row.width, row.height);
        bmp.PaintPortrait(row.traits);
        // Toning has to come before encoding, since the encoders turn the pixels into the final
        // bytes and the 8-bit colour table must list the toned colours.
        if (row.sepia)
            bmp.MakeSepia();
        // Any bit count other than 8 is written as 24. Bitmap rows are filled up to a multiple of
        // four bytes: 66 pixels at 8 bits take 66 bytes and 2 of padding, 62 pixels at 24 bits
        // take 186 and 2, while the 64-pixel widths need none.
        portraits.push_back({row.file, row.bitCount == 8 ? bmp.Encode8() : bmp.Encode24()});
    }
    return portraits;
}
