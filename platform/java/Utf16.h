#pragma once
// Text conversion between the game's UTF-8 strings and Java's UTF-16 strings.
//
// Java's own "UTF" functions use modified UTF-8 (NUL as two bytes, characters beyond U+FFFF
// as two three-byte surrogates) and reject or garble anything else, so the bridge converts
// through UTF-16 itself. Both directions are total: a malformed byte sequence of the input
// (stray continuation byte, truncated sequence, overlong form, surrogate code point, value
// beyond U+10FFFF) becomes one U+FFFD per maximal bad subpart, and an unpaired surrogate of a
// Java string becomes U+FFFD, so the output is always well-formed.
#include <string>
#include <string_view>

namespace eng::java {

std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace eng::java
