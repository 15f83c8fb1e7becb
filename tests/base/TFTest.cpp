/*
 * Checks TF's text helpers and its whole-file storage. A record is [name]value[name] followed by a
 * line break, with the same tag on both sides; create_key builds it and key takes the value out
 * again, which is how state is stored and read back. The storage tests run in a temporary writable
 * folder and use names relative to it. One of them switches on write faults, which stay in force
 * until they are switched off again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/TF.h"
#include "platform/engine/Files.h"
#include "tests/support/TestEnv.h"

namespace {

using Pieces = std::vector<std::string>;

struct KeyCase {
    const char* text;
    const char* key;
    const char* value;
};

class TFKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TFKeyTest, TakesTheTextBetweenTheFirstTwoTags) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(TF::key(c.text, c.key), c.value);
}

// There is no separate closing tag, so a value simply ends at the next copy of its own tag. In
// "[o][o]in[o]x[o]" the first two tags stand side by side and the value is empty. The brackets
// belong to the match, which is why lif does not find [life].
INSTANTIATE_TEST_SUITE_P(
    Records, TFKeyTest,
    ::testing::Values(
        KeyCase{"[coin]120[coin]\r\n[life]5[life]\r\n", "life", "5"},
        KeyCase{"[coin]120[coin]\r\n[life]5[life]\r\n", "lif", ""},  // prefix never matches
        KeyCase{"[coin]120[coin]\r\n[life]5[life]\r\n", "coin", "120"},
        KeyCase{"[a]x[a]y[a]", "a", "x"},                  // only the first two tags count
        KeyCase{"[a]x", "a", ""},                          // tag occurs once
        KeyCase{"[a][a]", "a", ""},                        // empty value
        KeyCase{"[a]1[a][a]2[a]", "a", "1"},
        KeyCase{"[s][a]1[a][b]2[b][s]", "s", "[a]1[a][b]2[b]"},
        KeyCase{"[s][a]1[a][b]2[b][s]", "b", "2"},         // found inside another value
        KeyCase{"[o][o]in[o]x[o]", "o", ""},               // a value holding its own tag is cut
        KeyCase{"", "a", ""},
        KeyCase{"[]v[]", "", "v"}));

TEST(TFKey, NestedSectionsAreReadByRepeatedLookups) {
    std::string text = "[s][a]1[a][b]2[b][s]";
    // The inner call returns "[a]1[a][b]2[b]", so the outer one searches that section alone.
    EXPECT_EQ(TF::key(TF::key(text, "s"), "b"), "2");
}

TEST(TFKeyFormat, StripsBlanksAndEmptyLinesOfTheValue) {
    // Blanks, tabs and carriage returns go first, leaving "\n1,2\n\n34\n"; then the breaks at both
    // ends are dropped and the double one in the middle becomes single.
    EXPECT_EQ(TF::key_format("[m]\r\n 1, 2\r\n\r\n\t3 4\r\n[m]", "m"), "1,2\n34");
    EXPECT_EQ(TF::key_format("[m]x", "m"), "");
}

struct FormatCase {
    const char* in;
    const char* out;
};

class TFFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TFFormatTest, RemovesBlanksAndCollapsesNewlines) {
    std::string s = GetParam().in;
    TF::format_string(s);
    EXPECT_EQ(s, GetParam().out);
}

// The last case guards bytes outside plain text. Where char is signed, \xe4 is negative, a value
// that the isspace family must not be given as it stands; both odd bytes have to survive.
INSTANTIATE_TEST_SUITE_P(Texts, TFFormatTest,
                         ::testing::Values(FormatCase{"\n", ""}, FormatCase{"\n\n\n", ""},
                                           FormatCase{"a \r\n\r\n\r\nb\r\n", "a\nb"},
                                           FormatCase{"", ""}, FormatCase{"a", "a"},
                                           FormatCase{"\n\na\n\n\n\n\nb\n\n", "a\nb"},
                                           FormatCase{" a b\tc ", "abc"},
                                           FormatCase{"\x01\xe4\n", "\x01\xe4"}));

struct ReplaceCase {
    const char* in;
    const char* from;
    const char* to;
    const char* out;
};

class TFReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(TFReplaceTest, ReplacesLeftToRightWithoutRescanning) {
    const ReplaceCase& c = GetParam();
    std::string s = c.in;
    TF::replaceall(s, c.from, c.to);
    EXPECT_EQ(s, c.out);
}

// Inserted text is not searched again, or replacing a by aa would never end. Matches do not
// overlap either: in "aaa" the first two letters become b and the third is left, giving "ba".
INSTANTIATE_TEST_SUITE_P(Texts, TFReplaceTest,
                         ::testing::Values(ReplaceCase{"aaa", "a", "aa", "aaaaaa"},
                                           ReplaceCase{"aaaa", "aa", "b", "bb"},
                                           ReplaceCase{"aaa", "aa", "b", "ba"},
                                           ReplaceCase{"a\r\nb\r\n", "\r\n", "\n", "a\nb\n"},
                                           ReplaceCase{"abc", "x", "y", "abc"},
                                           ReplaceCase{"abc", "", "y", "abc"},  // empty from
                                           ReplaceCase{"", "", "", ""},
                                           ReplaceCase{"abcabc", "abc", "", ""}));

struct SplitCase {
    const char* in;
    const char* sep;
    Pieces out;
};

class TFSpiltTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TFSpiltTest, KeepsEmptyPieces) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(TF::spilt(c.in, c.sep), c.out);
}

// A real separator gives one piece more than it has matches, so empty text yields one empty piece.
// An empty separator cuts into single characters, so empty text yields none. In "a--b---c" the
// first two of the three dashes are the separator and the third opens the last piece, "-c".
INSTANTIATE_TEST_SUITE_P(
    Texts, TFSpiltTest,
    ::testing::Values(SplitCase{"", ",", Pieces{""}}, SplitCase{"", "", Pieces{}},
                      SplitCase{"ab", "", Pieces{"a", "b"}}, SplitCase{"a", ",", Pieces{"a"}},
                      SplitCase{"a,,b", ",", Pieces{"a", "", "b"}},
                      SplitCase{",a,", ",", Pieces{"", "a", ""}},
                      SplitCase{"hammer,2;bomb,1", ";", Pieces{"hammer,2", "bomb,1"}},
                      SplitCase{"a--b---c", "--", Pieces{"a", "b", "-c"}}));

TEST(TFToString, UsesTheDefaultStreamFormat) {
    EXPECT_EQ(TF::tostring<long>(120), "120");
    EXPECT_EQ(TF::tostring<int>(-1), "-1");
    EXPECT_EQ(TF::tostring<unsigned long>(18446744073709551615ul), "18446744073709551615");
    EXPECT_EQ(TF::tostring<float>(1.5f), "1.5");
    EXPECT_EQ(TF::tostring<float>(100.0f), "100");
    EXPECT_EQ(TF::tostring<float>(0.1f), "0.1");
    // The default stream format keeps six significant digits and turns to an exponent for large
    // and very small values, so a float of this size does not survive a round trip through text.
    EXPECT_EQ(TF::tostring<float>(1234567.0f), "1.23457e+06");
    EXPECT_EQ(TF::tostring<float>(0.00001f), "1e-05");
    EXPECT_EQ(TF::tostring<float>(2.0f), "2");
    EXPECT_EQ(TF::tostring<bool>(true), "1");
    EXPECT_EQ(TF::tostring<bool>(false), "0");
    EXPECT_EQ(TF::tostring<std::string>("abc"), "abc");
    // The literal goes on after the NUL, but a const char* is read only up to it.
    const char* with_nul = "ab\0cd";
    EXPECT_EQ(TF::tostring<const char*>(with_nul), "ab");
}

TEST(TFCreateKey, BuildsOneRecordWithItsLineBreak) {
    EXPECT_EQ(TF::create_key<long>("coin", 120), "[coin]120[coin]\r\n");
    EXPECT_EQ(TF::create_key<float>("speed", 1.5), "[speed]1.5[speed]\r\n");
    EXPECT_EQ(TF::create_key<int>("on", -1), "[on]-1[on]\r\n");
    EXPECT_EQ(TF::create_key<std::string>("n", "hammer"), "[n]hammer[n]\r\n");
    EXPECT_EQ(TF::create_key("v", "1.0.0"), "[v]1.0.0[v]\r\n");
    // The name c is also the first letter of coin; the bracket after it keeps the lookup from
    // stopping at the first record.
    EXPECT_EQ(TF::key(TF::create_key<long>("coin", 7) + TF::create_key<int>("c", 3), "c"), "3");
}

// One text and what the three readers make of it. as_long and as_int saturate at the limits of
// their types; as_fraction also takes in an exponent and is then cut toward zero.
struct NumberCase {
    const char* text;
    std::int64_t as_long;
    int as_int;
    std::int64_t as_fraction;
};

class TFNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TFNumberTest, ReadsTheLeadingNumberWithoutOverflow) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(TF::leading_long(c.text), c.as_long) << c.text;
    EXPECT_EQ(TF::leading_int(c.text), c.as_int) << c.text;
    EXPECT_EQ(TF::leading_fraction_truncated(c.text), c.as_fraction) << c.text;
}

// The text 1e400 separates the readers: the integer ones stop at the e and give 1, the fraction
// one saturates. INT64_MAX has no exact double; the nearest is 2^63, one past the range, so a
// plain cast back would be undefined and the limit has to be applied before converting.
INSTANTIATE_TEST_SUITE_P(
    Texts, TFNumberTest,
    ::testing::Values(NumberCase{"", 0, 0, 0}, NumberCase{"abc", 0, 0, 0},
                      NumberCase{"12x", 12, 12, 12}, NumberCase{" \r\n\t-7", -7, -7, -7},
                      NumberCase{"+5", 5, 5, 5}, NumberCase{"3.9", 3, 3, 3},
                      NumberCase{"-3.9", -3, -3, -3}, NumberCase{"- 4", 0, 0, 0},
                      NumberCase{"9223372036854775807", INT64_MAX, INT_MAX, INT64_MAX},
                      NumberCase{"-9223372036854775808", INT64_MIN, INT_MIN, INT64_MIN},
                      NumberCase{"99999999999999999999", INT64_MAX, INT_MAX, INT64_MAX},
                      NumberCase{"-99999999999999999999", INT64_MIN, INT_MIN, INT64_MIN},
                      NumberCase{"1e400", 1, 1, INT64_MAX}, NumberCase{"nan", 0, 0, 0}));

// Several tests reuse the file name f and one counts the files in dir_, so the folder has to start
// empty for each test.
class TFStorageTest : public testsupport::TempWritableTest {};

TEST_F(TFStorageTest, RoundTripsAWholeFile) {
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1345"), "");  // missing file
    std::string state = TF::create_key<long>("coin", 120) + TF::create_key<int>("life", 5);
    TF::write_string("_mmm_sss_file_xxx_1345", state);
    EXPECT_TRUE(std::filesystem::exists(writable_file("_mmm_sss_file_xxx_1345")));
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1345"), state);
    TF::write_string("_mmm_sss_file_xxx_1345", "[coin]1[coin]\r\n");  // shorter: replaced whole
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1345"), "[coin]1[coin]\r\n");
}

TEST_F(TFStorageTest, StoresOnlyTheTextBeforeANul) {
    // The explicit length carries the NUL and the text behind it into the string; built from the
    // literal alone, it would already end at "ab".
    TF::write_string("f", std::string("ab\0cd", 5));
    EXPECT_EQ(TF::read_string("f"), "ab");
}

TEST_F(TFStorageTest, AFailedSaveLeavesTheOldFileWhole) {
    TF::write_string("f", "[coin]120[coin]\r\n");
    for (auto fault : {eng::files::WriteFault::open, eng::files::WriteFault::write,
                       eng::files::WriteFault::rename}) {
        // Makes one stage of the save fail: opening, writing or the final rename. The new text is
        // longer than the old, so a partly overwritten file would show in the comparison.
        eng::files::set_write_fault(fault);
        TF::write_string("f", "[coin]999999[coin]\r\n[life]5[life]\r\n");
        // Switched off before the read, and so that the save after the loop can succeed.
        eng::files::set_write_fault(eng::files::WriteFault::none);
        EXPECT_EQ(TF::read_string("f"), "[coin]120[coin]\r\n");
    }
    // No temporary file is left lying next to it, and the next save works again.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    TF::write_string("f", "[coin]1[coin]\r\n");
    EXPECT_EQ(TF::read_string("f"), "[coin]1[coin]\r\n");
}

TEST_F(TFStorageTest, AnUnwritableFolderIsSilentAndKeepsTheFile) {
    TF::write_string("f", "old");
    TF::write_string("missing_folder/f", "new");  // folder does not exist
    EXPECT_EQ(TF::read_string("missing_folder/f"), "");
    EXPECT_EQ(TF::read_string("f"), "old");
    TF::write_string("../escape", "x");  // outside the writable folder: refused
    // "../escape" would land beside dir_, so the parent folder is the place to look.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_).parent_path() / "escape"));
}

TEST_F(TFStorageTest, ThreeArgumentFormJoinsFolderAndName) {
    // The path from writable_path() already ends in a separator, so the name is appended directly.
    // The reads below reach the same files by relative names.
    std::string folder = eng::files::writable_path() + "maps";
    ASSERT_TRUE(eng::files::make_dirs(folder));
    TF::write_string(folder, "a.txt", "one");
    // A folder given with a closing slash must lead to the same place as one without.
    TF::write_string(folder + "/", "b.txt", "two");
    EXPECT_EQ(TF::read_string("maps/a.txt"), "one");
    EXPECT_EQ(TF::read_string("maps/b.txt"), "two");
    TF::write_string("", "c.txt", "three");  // "/c.txt": outside the writable folder
    EXPECT_FALSE(std::filesystem::exists("/c.txt"));
}

}  // namespace
