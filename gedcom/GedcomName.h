#pragma once
// The person name an individual's NAME and TITL texts give. GEDCOM writes surnames between
// slashes and often in capitals ('JOHN /SMITH/'); the program stores 'John Smith'. A title
// becomes the name's suffix after a comma, where capitals are kept ('John Smith, JR').

#include <string>
#include <string_view>

// The canonical name (first, middle and last parts, "First Middle Last") of the folded NAME text
// and the folded TITL text; "No Name" when nothing is left of them (nor of their canonical form).
//
// The words of the text (split at blanks and slashes) are joined with single blanks, except that
// a word that begins with a comma joins without one. A word with no lower-case letter is
// lower-cased; every word's first letter is then upper-cased. After the first comma of the name,
// the words that had no lower-case letter are upper-cased again. An empty surname ("//") becomes
// "?". Letters beyond ASCII take part in all of this ('ÅSA /NYSTRÖM/' gives 'Åsa Nyström').
std::string RebuildGedcomName(std::string_view nameText, std::string_view titleText);
