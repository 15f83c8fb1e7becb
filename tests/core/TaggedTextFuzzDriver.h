#pragma once
// Drives the tagged-text and grid-text readers (core/TF.h) with arbitrary text, for the fuzz
// target fuzz_tagged_text and for the test that replays its seeds and the inputs kept in
// tests/core/fuzz_regressions/tagged_text/. check_text returns "" when every check held,
// else what broke.
//
// The input is split at its first NUL (or else its first line break) into a key and a text.
// The checks hold the readers to what they promise, against a plain reading of the text:
//   - the value of the key is the text between its first two tags ("" with fewer), and the
//     record written for a value reads back as that value unless the value runs into its
//     own closing tag;
//   - split pieces hold no separator and join back into the text; replacing is splitting
//     and joining with the new text;
//   - formatting drops every blank and empty line and nothing else, and a formatted text
//     stays as it is when formatted again;
//   - grid readers give a matrix of the asked size whose rows are the text's non-empty lines
//     from the bottom up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/TF.h"

namespace taggedfuzz {

namespace detail {

inline std::string join(const std::vector<std::string>& pieces, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? sep : "") + pieces[i];
    return out;
}

inline std::string without(std::string s, const std::string& chars) {
    std::string out;
    for (char c : s)
        if (chars.find(c) == std::string::npos) out += c;
    return out;
}

inline std::string show(const std::string& s) { return "\"" + s.substr(0, 200) + "\""; }

// The split, join and replace promises for one separator.
inline std::string check_split(const std::string& text, const std::string& sep) {
    const std::vector<std::string> pieces = TF::spilt(text, sep);
    if (sep.empty()) {
        if (pieces.size() != text.size()) return "an empty separator does not give one piece per character";
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i] != std::string(1, text[i])) return "a character piece differs from its character";
        return {};
    }
    if (pieces.empty()) return "no pieces for " + show(text);
    for (const std::string& p : pieces)
        if (p.find(sep) != std::string::npos) return "a piece holds its separator " + show(sep);
    if (join(pieces, sep) != text) return "the pieces do not join back into " + show(text);
    std::string replaced = text;
    TF::replaceall(replaced, sep, "<>");
    if (replaced != join(pieces, "<>")) return "replacing " + show(sep) + " is not splitting and joining";
    return {};
}

}  // namespace detail

inline std::string check_text(const std::uint8_t* data, std::size_t size) {
    using namespace detail;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\0');
    if (cut == std::string::npos) cut = input.find('\n');
    const std::string k = cut == std::string::npos ? std::string("a") : input.substr(0, cut);
    const std::string text = cut == std::string::npos ? input : input.substr(cut + 1);

    // The value between the first two tags, by a plain scan.
    const std::string tag = "[" + k + "]";
    const std::string value = TF::key(text, k);
    const std::size_t first = text.find(tag);
    const std::size_t second = first == std::string::npos ? first : text.find(tag, first + tag.size());
    const std::string expected = second == std::string::npos ? std::string()
                                                             : text.substr(first + tag.size(), second - first - tag.size());
    if (value != expected) return "the value of " + show(k) + " is " + show(value) + ", not " + show(expected);
    if (value.find(tag) != std::string::npos) return "a value holds its own tag";

    // A written record reads back, unless the value runs into its closing tag.
    const std::string record = TF::create_key<std::string>(k, value) + text;
    if ((value + tag).find(tag) == value.size() && TF::key(record, k) != value)
        return "the record of " + show(value) + " reads back as " + show(TF::key(record, k));
    if (TF::create_key<std::string>(k, text).rfind(tag, 0) != 0) return "a record does not open with its tag";

    // Formatting.
    std::string formatted = value;
    TF::format_string(formatted);
    if (TF::key_format(text, k) != formatted) return "key_format is not key then format_string";
    for (const char* bad : {"\r", "\t", " ", "\n\n"})
        if (formatted.find(bad) != std::string::npos) return "formatting left a blank or an empty line";
    if (!formatted.empty() && (formatted.front() == '\n' || formatted.back() == '\n'))
        return "formatting left a leading or trailing line break";
    if (without(formatted, "\n") != without(value, "\r\t \n")) return "formatting dropped more than blanks";
    std::string again = formatted;
    TF::format_string(again);
    if (again != formatted) return "formatting a formatted text changed it";

    // Splitting, joining and replacing.
    for (const std::string& sep : {std::string(","), std::string("\r\n"), std::string(""), k, tag}) {
        if (std::string broken = check_split(text, sep); !broken.empty()) return broken;
    }
    std::string unchanged = text;
    TF::replaceall(unchanged, "", "x");
    if (unchanged != text) return "replacing an empty text changed the text";

    // Grid text: rows are the non-empty lines from the bottom, fields cut by the separator.
    std::string lf = value;
    TF::replaceall(lf, "\r\n", "\n");
    std::vector<std::string> lines;
    for (const std::string& line : TF::spilt(lf, "\n"))
        if (!line.empty()) lines.insert(lines.begin(), line);
    for (int rows : {-2, 0, 1, 4, 21}) {
        for (int cols : {-1, 0, 3, 21}) {
            const std::size_t want_rows = rows > 0 ? static_cast<std::size_t>(rows) : 0;
            const std::size_t want_cols = cols > 0 ? static_cast<std::size_t>(cols) : 0;
            const auto ints = TF::read_int_matrix(value, ",", rows, cols, -1);
            const auto strs = TF::read_string_matrix(value, ",", rows, cols, "*");
            if (ints.size() != want_rows || strs.size() != want_rows) return "a grid of the wrong height";
            for (std::size_t r = 0; r < want_rows; ++r) {
                if (ints[r].size() != want_cols || strs[r].size() != want_cols) return "a grid row of the wrong width";
                const std::vector<std::string> fields =
                    r < lines.size() && want_cols > 0 ? TF::spilt(lines[r], ",") : std::vector<std::string>{};
                for (std::size_t c = 0; c < want_cols; ++c) {
                    const bool has = c < fields.size();
                    if (strs[r][c] != (has ? fields[c] : std::string("*"))) return "a grid field is not the text's";
                    if (ints[r][c] != (has ? TF::leading_int(fields[c]) : -1)) return "a grid number is not the text's";
                }
            }
        }
    }
    const auto chars = TF::read_string_matrix(text, "", 4, 21, ".");
    if (chars.size() != 4) return "a character grid of the wrong height";
    (void)TF::key_tmx_matrix(text, k);
    return {};
}

}  // namespace taggedfuzz
