/*
 * Checks that comparing by prepared collation keys orders texts just as the direct comparison
 * does.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CollationKey, OrdersExactlyAsCompareDoes) {
    // Besides accents, case and punctuation, the list holds broken UTF-8, such as a lone lead
    // byte, which must also sort alike both ways.
    const std::vector<std::string> texts = {
        "",      "a",        "A",      "ab",         "Ab",       "b",      "Baker", "baker",
        "Ärger", "Arger",    "Smith",  "Smith, (2)", "Smith, J", "smith",  "Émile", "Emile",
        "Zoë",   "Zoe",      "Müller", "Muller",     "Mueller",  "Åberg",  "Aberg", "ß",
        "ss",    "\xff\xfe", "\xff",   "a\xc3",      "1850",     "adams",  "ADAMS", "a b",
        "a-b",   "ab ",      "Ǆ",      "ǅ",          "O'Brien",  "Obrist", "co-op", "coop"};
    // Only the sign of a comparison has a meaning, so the two results may differ in size.
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    std::vector<std::string> keys;
    for (const std::string& t : texts)
        keys.push_back(text::CollationKey(t));
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            EXPECT_EQ(sign(text::CompareKeyed(keys[i], texts[i], keys[j], texts[j])),
                      sign(text::Compare(texts[i], texts[j])))
                << '"' << texts[i] << "\" vs \"" << texts[j] << '"';
}
