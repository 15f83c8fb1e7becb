/*
 * Checks the conversions between UTF-8 and UTF-16 and the UTF-8 validity test. Well-formed text
 * must survive the round trip unchanged, while bytes or surrogates that form no character become
 * U+FFFD, so that what comes out is valid UTF-8 even when the input was not.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/java/Utf16.h"

namespace {

using eng::java::is_valid_utf8;
using eng::java::utf16_to_utf8;
using eng::java::utf8_to_utf16;

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf16, WellFormedTextRoundTrips) {
    // Literals are split where a letter after a hex escape would be read as another of its digits,
    // as the e after \x9F. The text with a NUL needs its length, 3 + 1 + 6 = 10, or it would end
    // at the NUL.
    const std::string texts[] = {
        "",
        "plain ascii",
        std::string("nul\0inside", 10),
        "Gr\xC3\xBC\xC3\x9F" "e",                  // two-byte characters
        "\xE4\xB8\x96\xE7\x95\x8C",                // three-byte characters
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",       // four-byte, up to U+10FFFF
        "\xEF\xBF\xBD",                            // a real U+FFFD
    };
    for (const std::string& t : texts) {
        EXPECT_TRUE(is_valid_utf8(t)) << t;
        EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(t)), t) << t;
    }
    // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits 0x200
    // give 0xDE00.
    EXPECT_EQ(utf8_to_utf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(utf8_to_utf16(std::string("a\0", 2)), (std::u16string{u'a', 0}));
}

TEST(Utf16, MalformedBytesBecomeOneReplacementPerBadSequence) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A bad sequence ends before the first byte that cannot continue it. E4 B8 is a sound
    // beginning, so it gives one replacement; 80 may not follow E0, so E0 80 AF gives three.
    const Case cases[] = {
        {"\xFF", kFffd},
        {"a\x80" "b", "a" + kFffd + "b"},                  // stray continuation byte
        {"\xC3", kFffd},                                   // truncated at the end
        {"\xC3" "a", kFffd + "a"},                         // the next character survives
        {"\xE4\xB8", kFffd},                               // truncated three-byte sequence
        {"\xC0\xAF", kFffd + kFffd},                       // overlong "/"
        {"\xE0\x80\xAF", kFffd + kFffd + kFffd},           // overlong three-byte form
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},           // a surrogate code point
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // beyond U+10FFFF
        {"\xA3\xA1", kFffd + kFffd},                       // a GB2312 full-width "!"
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(is_valid_utf8(c.in));
        std::string out = utf16_to_utf8(utf8_to_utf16(c.in));
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(is_valid_utf8(out));
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacements) {
    EXPECT_EQ(utf16_to_utf8(std::u16string{u'a', 0xD800, u'b'}), "a" + kFffd + "b");
    // A low surrogate before a high one is no pair, so each is replaced by itself.
    EXPECT_EQ(utf16_to_utf8(std::u16string{0xDC00, 0xD800}), kFffd + kFffd);
    EXPECT_EQ(utf16_to_utf8(std::u16string{0xD800}), kFffd);
    // The highest valid pair is kept: 0x10000 + 0x3FF * 0x400 + 0x3FF = 0x10FFFF.
    EXPECT_EQ(utf16_to_utf8(std::u16string{0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF");
}

}  // namespace
