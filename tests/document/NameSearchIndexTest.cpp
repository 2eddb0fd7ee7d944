// FindNameContaining searches upper-cased keys kept from one search to the next; it must give
// what upper-casing every key at every search gives, however the registry changed in between.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/Text.h"
#include "records/CNameParts.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The search as written: every key upper-cased, in registry order, after the key `after`.
const CPerson* LiteralFind(const CKinfolioDoc& doc, const std::string& fragment,
                           const std::string& after) {
    // The fragment is upper-cased once and each key in turn, so both sides go through the same
    // text::ToUpper and "mit" meets "Smith" as "MIT" in "SMITH".
    const std::string upper = text::ToUpper(fragment);
    auto it = doc.m_mapPersons.begin();
    if (!after.empty()) {
        // When `after` is no key this runs to the end and the result is nullptr; the search does
        // not fall back to the first key.
        while (it != doc.m_mapPersons.end() && it->key() != after)
            ++it;
        if (it != doc.m_mapPersons.end())
            ++it;
    }
    // An empty fragment is found at position 0 of every key, so it yields the next key whatever
    // its name.
    for (; it != doc.m_mapPersons.end(); ++it)
        if (text::ToUpper(it->key()).find(upper) != std::string::npos)
            return it->value.get();
    return nullptr;
}

} // namespace

TEST(NameSearchIndex, FollowsEveryChangeOfTheRegistry) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    const char* names[] = {"Ann Müller",    "Jörg Smith", "Åsa Nyström",    "John Smith",
                           "Mary Mitchell", "Zoë Baker",  "Ann Smith, (2)", "ǆemal Ǆ"};
    const char* fragments[] = {"mit", "MÜ", "smith", "ström", "", "zz", "ǅ", ", ("};
    // The fixed seed gives the same sequence of changes and searches on every run, so a failing
    // step number can be reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        // Eight names with twelve suffixes give at most 96 different names, so over 400 steps the
        // same ones are added, replaced and removed again and again.
        const std::string name =
            std::string(names[random() % 8]) + " " + std::to_string(random() % 12);
        switch (random() % 4) {
        case 0:
        case 1:
            AddPerson(doc, name);
            break;
        case 2:
            doc.m_mapPersons.RemoveKey(CNameParts(name).FormatFirstMiddleLast());
            break;
        case 3:
            // A new value under a key that stays.
            if (doc.LookupPerson(CNameParts(name).FormatFirstMiddleLast()))
                AddPerson(doc, name);
            break;
        }
        const std::string fragment = fragments[random() % 8];
        std::string after;
        if (random() % 2 && !doc.m_mapPersons.empty()) {
            auto it = doc.m_mapPersons.begin();
            // The step count stays below the number of persons, so the iterator ends on a key and
            // never at end().
            for (unsigned n = random() % doc.GetPersonCount(); n > 0; --n)
                ++it;
            after = it->key();
        } else if (random() % 4 == 0) {
            after = "Not A Key";
        }
        // Pointers are compared, not names: an index still holding the person that was replaced
        // under an unchanged key would fail here.
        ASSERT_EQ(doc.FindNameContaining(fragment, after), LiteralFind(doc, fragment, after))
            << "step " << step << " fragment '" << fragment << "' after '" << after << "'";
    }
}

TEST(NameSearchIndex, FindNextStepsThroughTheRegistryAfterARename) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    for (const char* n : {"John Smith", "Ann Mitchell", "Bob Smithers", "Carl Jones"})
        AddPerson(doc, n);
    // This search comes before the rename so that there are kept keys which the rename can make
    // out of date.
    ASSERT_EQ(doc.FindNameContaining("smith", ""), LiteralFind(doc, "smith", ""));
    auto person = doc.m_mapPersons.Take("Carl Jones");
    (*person)->SetName("Carl Smithson");
    doc.m_mapPersons.SetAt("Carl Smithson", std::move(*person));
    std::vector<std::string> found, expected;
    for (const CPerson* p = doc.FindNameContaining("SMITH", ""); p;
         p = doc.FindNameContaining("SMITH", p->m_strName))
        found.push_back(p->m_strName);
    for (const CPerson* p = LiteralFind(doc, "SMITH", ""); p;
         p = LiteralFind(doc, "SMITH", p->m_strName))
        expected.push_back(p->m_strName);
    EXPECT_EQ(found, expected);
    // John Smith, Bob Smithers and the renamed Carl Smithson; "MITCHELL" does not contain "SMITH".
    EXPECT_EQ(found.size(), 3u);
}
