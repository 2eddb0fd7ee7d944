#pragma once
// Checking a date as the user typed it on the person form, before it is taken: a text that does
// not read as a date, or a birth date after today, is refused with a message that names the text
// and shows the forms that are read, so that the user can correct it.

#include <string>
#include <string_view>

namespace date_entry {

enum class Field { born, died };

// Empty when the text can be stored in the field; otherwise the message for the user.
std::string Problem(std::string_view text, Field field);

} // namespace date_entry
