// The names of a large import are made unique in parts, side by side: the parts must give
// every name exactly what one resolver going through all of them in order gives, up to the
// first name a part cannot do alone, and must say so there.
#include "gedcom/NamesakePart.h"
#include "gedcom/NamesakeResolver.h"
#include "records/CNameParts.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// What one resolver makes of the names, in order.
std::vector<std::string> OneByOne(const std::vector<std::string>& names) {
    std::unordered_set<std::string> taken;
    NamesakeResolver resolver([&taken](std::string_view n) { return taken.contains(std::string(n)); });
    std::vector<std::string> out;
    for (const std::string& name : names) {
        const int32_t chain = resolver.FindChain(name);
        if (chain == NamesakeResolver::kNoChain && taken.insert(name).second) {
            out.push_back(name);
        } else {
            std::string unique = resolver.Resolve(name, chain);
            taken.insert(unique);
            out.push_back(std::move(unique));
        }
    }
    return out;
}

struct InParts {
    std::vector<std::string> names; // up to the first the parts could not do
    bool irregular = false;
};

InParts InPartsOf(const std::vector<std::string>& names, size_t partCount) {
    std::vector<NamesakePart> parts(partCount);
    InParts out;
    for (const std::string& name : names) {
        const uint64_t hash = NamesakePart::HashOf(name);
        NamesakePart& part = parts[NamesakePart::PartOf(NamesakePart::StemTagOf(name, hash),
                                                        partCount)];
        std::string unique;
        uint32_t plainNamesake = 0;
        switch (part.Take(name, hash, unique, plainNamesake)) {
        case NamesakePart::Outcome::asItIs:
            out.names.push_back(name);
            break;
        case NamesakePart::Outcome::namesake:
            if (plainNamesake != 0) {
                // What the import makes of the number is the name handed out.
                std::string made = name;
                NamesakePart::AppendPlainNamesake(made, plainNamesake);
                EXPECT_EQ(made, unique);
            }
            out.names.push_back(unique);
            break;
        case NamesakePart::Outcome::irregular:
            out.irregular = true;
            return out;
        }
    }
    return out;
}

void ExpectSame(const std::vector<std::string>& names, bool mayBeIrregular) {
    const std::vector<std::string> expected = OneByOne(names);
    for (size_t partCount : {1, 3}) {
        SCOPED_TRACE(std::to_string(partCount) + " parts");
        const InParts got = InPartsOf(names, partCount);
        if (!mayBeIrregular) {
            EXPECT_FALSE(got.irregular) << "stopped after " << got.names.size();
        }
        ASSERT_LE(got.names.size(), expected.size());
        for (size_t i = 0; i < got.names.size(); ++i)
            ASSERT_EQ(got.names[i], expected[i]) << "name " << i << ", given '" << names[i] << "'";
    }
}

std::vector<std::string> Canonical(std::vector<std::string> raw) {
    for (std::string& name : raw)
        name = CNameParts::Canonical(name);
    return raw;
}

} // namespace

TEST(NamesakePart, GivesWhatOneResolverGivesInOrder) {
    const struct {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"plain namesakes, past (9)",
         std::vector<std::string>(20, "Ann Lee")},
        {"a namesake given in the file before the chain reaches it, and after",
         {"Ann Lee", "Ann Lee, (3)", "Ann Lee", "Ann Lee", "Ann Lee", "Ann Lee, (2)",
          "Ann Lee, (4)", "Ann Lee"}},
        {"a stem that meets a name with a comma after its chain has gone some way",
         {"Ann Lee", "Ann Lee", "Ann Lee", "Ann Lee", "Ann Lee, (3)", "Ann Lee, (6)", "Ann Lee",
          "Ann Lee", "Ann Lee"}},
        {"titles and their namesakes, and a title whose count is not a digit",
         {"Ann Lee, Dr.", "Ann Lee, Dr.", "Ann Lee, Dr.(1)", "Ann Lee, Dr.", "Ann Lee, (x)",
          "Ann Lee, (x)", "Ann Lee, (+)", "Ann Lee, (+)", "Ann Lee, (+)", "Ann Lee"}},
        {"the name with a number in brackets, as the old program wrote namesakes",
         Canonical({"Ann Lee (2)", "Ann Lee", "Ann Lee", "ann lee (2)", "Ann Lee"})},
        {"names of other characters",
         Canonical({"Zoë Ørsted", "Zoë Ørsted", "Zoë Ørsted, (2)", "Zoë Ørsted", "Zoë"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSame(c.names, false);
    }
}

TEST(NamesakePart, StopsWhereTheCanonicalFormWouldShortenANamesake) {
    // 248 characters: the namesakes up to ", (9)" fit in 255, ", (9)(1)" does not.
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.insert(names.end(), {CNameParts::Canonical(std::string(248, 'a')), "Ann Lee"});
    const InParts got = InPartsOf(names, 3);
    EXPECT_TRUE(got.irregular);
    EXPECT_EQ(got.names.size(), 18u); // stopped at the tenth long name
    ExpectSame(names, true);
    // An empty name's namesake begins with its comma, which the canonical form takes away.
    EXPECT_TRUE(InPartsOf({"", ""}, 1).irregular);
}

TEST(NamesakePart, RandomNamesOfFewStemsGiveWhatOneResolverGives) {
    // Few stems and many given namesakes, so that chains meet the names of the file often.
    const std::vector<std::string> words = {"Ann Lee", "Bob Lee", "Cy Ray", "Di Fox"};
    const std::vector<std::string> suffixes = {
        "",         "",          "",        "",      ", (2)",     ", (3)",     ", (8)",
        ", (9)",    ", (9)(1)",  ", (9)(9)", ", (1)", ", (9)(1)(2)", ", (10)", ", (0)",
        ", (2)(1)", ", Jr.",     ", Jr.(1)", ", Jr.(2)"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<std::string> names;
        for (int i = 0; i < 600; ++i)
            names.push_back(words[random() % words.size()] +
                            suffixes[random() % suffixes.size()]);
        ExpectSame(names, false);
    }
}

TEST(NamesakeResolver, StepsWithoutTheCanonicalFormAreCanonical) {
    // Random names of the bytes the steps and the canonical form look at, and chains of them
    // walked far: wherever a step says its name is canonical as it is, the canonical form must
    // leave it so, and the step must give what the canonical form makes of it.
    const std::vector<std::string> pieces = {
        "ann", "Lee", " ", "  ", ",", ", ", "(", ")", "(1)", "(9)", "8", "0", "+", "\x1f",
        "ß",   "ǆ",   "é", "Zoë", "x"};
    std::mt19937 random(7);
    size_t skipped = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string raw = i % 50 == 0 ? std::string(240 + random() % 16, 'a') : std::string();
        for (int n = 1 + random() % 8; n > 0; --n)
            raw += pieces[random() % pieces.size()];
        std::string name = CNameParts::Canonical(raw);
        for (int step = 0; step < 25; ++step) {
            SCOPED_TRACE("'" + name + "' from '" + raw + "'");
            std::string next;
            const bool canonical = NamesakeResolver::Step(name, next);
            const std::string made = CNameParts::Canonical(next);
            if (canonical) {
                ++skipped;
                ASSERT_EQ(made, next);
            }
            ASSERT_EQ(NamesakeResolver::NextNamesake(name), made);
            name = made;
        }
    }
    EXPECT_GT(skipped, 3000u * 25 / 2); // the common steps do skip it
}
