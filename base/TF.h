#pragma once
// TF: the game's text toolkit. Every settings file, level file, saved state and hand-over
// text is a flat "tagged text": a record for key k and value v is "[k]" v "[k]" "\r\n", the
// opening and closing tag being the same text, records standing anywhere and nesting freely
// (a section is a record whose value is itself tagged text). There is no escaping: a value
// never holds its own tag.
//
// Saved states are whole files directly inside the engine's writable folder, named by fixed
// literal names; they are read whole and rewritten whole. A failed read gives "" and a failed
// write is silent (the next save tries again), so callers only ever see defaults.
//
// Grid text (boards, layer maps, refill tables) is one text line per board row, the top row
// first: the LAST non-empty line is row 0. Fields within a line are split by a separator, or
// one character per field when the separator is empty.
//
// TF is a class of static operations only; it keeps no state.
//
// Implementation: TF.cpp (tagged text and storage), TF_grid.cpp (grid text and helpers).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

class TF {
public:
    TF() = default;
    ~TF() = default;

    // ---- storage files in the writable folder ----

    // Whole text of the storage file `name` in the writable folder; "" when it is missing or
    // unreadable.
    static std::string read_string(const std::string& name);
    // Replaces the storage file `name` in the writable folder with `text` (up to its first
    // NUL). The new content goes to a temporary file that is renamed over the old one, so an
    // interrupted or failed save leaves the previous file whole. Failure is silent.
    static void write_string(const std::string& name, const std::string& text);
    // The same for folder + "/" + name (no "/" added when the folder already ends with one).
    // The folder must lie inside the writable folder; anything else is refused silently.
    static void write_string(const std::string& folder, const std::string& name,
                             const std::string& text);

    // ---- tagged text ----

    // Value between the first two occurrences of "[k]" in the text; "" when the tag occurs
    // fewer than two times. A key that is a prefix of another never matches it (the brackets
    // are part of the tag). Nested records are read by calling key() again on a value.
    static std::string key(const std::string& text, const std::string& k);
    // key() followed by format_string(): lets records be laid out over indented lines.
    static std::string key_format(const std::string& text, const std::string& k);
    // Removes every "\r", "\t" and " " (also inside values), collapses runs of "\n" into one,
    // then drops one leading and one trailing "\n".
    static void format_string(std::string& s);
    // Replaces every occurrence of `from` by `to`, left to right; inserted text is never
    // searched again and matches do not overlap. An empty `from` leaves the text unchanged.
    static void replaceall(std::string& s, const std::string& from, const std::string& to);
    // Pieces between separators, empty pieces kept (also at both ends): "" gives [""],
    // ",a," gives ["", "a", ""]. An empty separator gives one piece per character ("" gives
    // no pieces).
    static std::vector<std::string> spilt(const std::string& s, const std::string& sep);

    // The value written through a default-formatted text stream: integers in plain decimal,
    // floats with at most 6 significant digits ("1.5", "100", "1.23457e+06"), bools as
    // "1"/"0", texts as they are (a character pointer up to its first NUL).
    template <typename T>
    static std::string tostring(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // The record "[key]" + tostring(value) + "[key]\r\n".
    template <typename T>
    static std::string create_key(const std::string& key, const T& value) {
        std::string tag = "[" + key + "]";
        return tag + tostring<T>(value) + tag + "\r\n";
    }

    // ---- numbers in text ----

    // The leading decimal number of a text as atol/atoi read it (leading blanks skipped, an
    // optional sign, digits up to the first non-digit, 0 when there are none), except that a
    // number beyond the type's range saturates instead of being undefined.
    static std::int64_t leading_long(const std::string& text);
    static int leading_int(const std::string& text);
    // The leading decimal fraction as atof reads it, truncated toward zero to a whole number
    // (saturating; 0 for no number or not-a-number).
    static std::int64_t leading_fraction_truncated(const std::string& text);

    // ---- grid text and grid helpers ----

    // Largest matrix the grid helpers build, in cells (and in rows). Sizes come from level
    // and settings files; anything bigger is refused and gives an empty matrix instead of an
    // allocation that would exhaust memory.
    static constexpr std::uint64_t kMaxMatrixCells = std::uint64_t{1} << 20;

    // `rows` rows of `cols` copies of `value`, indexed [row][col]. A size beyond
    // kMaxMatrixCells (rows alone, or rows x cols) gives an empty matrix.
    template <typename T>
    static std::vector<std::vector<T>> create_matrix(std::uint64_t rows, std::uint64_t cols,
                                                     const T& value) {
        if (rows > kMaxMatrixCells || cols > kMaxMatrixCells ||
            (cols != 0 && rows > kMaxMatrixCells / cols))
            return {};
        return std::vector<std::vector<T>>(static_cast<std::size_t>(rows),
                                           std::vector<T>(static_cast<std::size_t>(cols), value));
    }

    // Reads grid text into a rows x cols matrix: the last non-empty line is row 0, the line
    // above it row 1, and so on; empty lines take no row ("\r\n" counts as "\n"). Field c of
    // a line goes to column c via atoi; cells without a field keep `fill`, extra fields and
    // lines above the top row are ignored. A count below 1 gives a matrix of that size
    // (negative counts count as 0) without reading the text.
    static std::vector<std::vector<int>> read_int_matrix(std::string text, const std::string& sep,
                                                         int rows, int cols, int fill);
    // The same, storing each field's text as it is (not trimmed).
    static std::vector<std::vector<std::string>> read_string_matrix(std::string text,
                                                                    const std::string& sep,
                                                                    int rows, int cols,
                                                                    const std::string& fill);
    // The CSV data of the layer named `layer` in a Tiled map (TMX) text, passed through
    // format_string(): a grid text with "," separators, top row first. "" when the layer,
    // its "<data encoding=\"csv\">" element or its "</data>" is missing.
    static std::string key_tmx_matrix(const std::string& tmx, const std::string& layer);
    // k distinct numbers out of 0..n-1 in draw order (eng::rand() % pool size, then the drawn
    // number leaves the pool); 0..n-1 in order when n < k; empty when n < 1 or k < 1.
    static std::vector<int> random_pick(int n, int k);
};
