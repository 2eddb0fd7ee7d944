#pragma once
// Text services that the old platform supplied through its language-aware string functions:
// the collation behind every ordering of names, and case mapping for searches and name rules.
// Strings are UTF-8 in memory.

#include <string>
#include <string_view>

namespace text {

// Case-sensitive, language-aware order (ICU, tertiary strength). When the collator finds two
// different strings equal, their bytes decide, so the order is total. <0, 0 or >0.
int Compare(std::string_view a, std::string_view b);
inline bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
// The collator's sort key of the text, for orderings that compare the same texts many times:
// CompareKeyed(CollationKey(a), a, CollationKey(b), b) == Compare(a, b).
std::string CollationKey(std::string_view s);
int CompareKeyed(std::string_view keyA, std::string_view a, std::string_view keyB,
                 std::string_view b);

// Full Unicode case mapping, locale-independent (so "müller" upper-cases to "MÜLLER").
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// The first character upper-cased when it is a lower-case letter; the rest untouched.
std::string UpperFirstLetter(std::string_view word);

// True when the text has at least one lower-case letter (any script).
bool HasLowerCaseLetter(std::string_view s);

// True when the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

// Length in bytes of the longest prefix of at most maxChars characters (code points),
// never splitting a UTF-8 sequence.
size_t PrefixBytes(std::string_view s, size_t maxChars);

// Windows-1252 (the old program's character set) to and from UTF-8. Encoding fails (returns
// false, out unspecified) when a character has no Windows-1252 byte.
std::string Win1252ToUtf8(std::string_view bytes);
bool Utf8ToWin1252(std::string_view utf8, std::string& out);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

} // namespace text
