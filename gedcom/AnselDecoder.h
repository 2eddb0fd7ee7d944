#pragma once
// ANSEL to UTF-8. ANSEL writes a letter's diacritical marks BEFORE the letter ("E2 65" is é);
// Unicode writes them after it, and prefers the precomposed letter where there is one. The
// decoder moves every mark behind the character that follows it, then composes (NFC).

#include <cstdint>
#include <span>
#include <string>

std::string DecodeAnsel(std::span<const uint8_t> bytes);
