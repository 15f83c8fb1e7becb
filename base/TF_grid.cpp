/*
 * Turns grid text into matrices, cuts a layer's grid text out of a Tiled map, and draws distinct
 * random numbers. Both matrix readers share one bottom-up walk and differ only in how a field is
 * converted. The CSV text cut from a map can be passed to them with "," as separator. No state is
 * kept here, but random draws advance the engine's generator.
 */
#include "base/TF.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace {

// atoi as the grid readers use it, without its undefined overflow.
int field_to_int(const std::string& s) { return TF::leading_int(s); }

// Shared walk of the two grid readers: last non-empty line is row 0, upward from there.
template <typename T, typename Convert>
std::vector<std::vector<T>> read_matrix(std::string text, const std::string& sep, int rows,
                                        int cols, const T& fill, Convert convert) {
    auto m = TF::create_matrix<T>(static_cast<std::uint64_t>(std::max(rows, 0)),
                                  static_cast<std::uint64_t>(std::max(cols, 0)), fill);
    if (rows < 1 || cols < 1 || m.empty()) return m;
    // Without this a blank line would still hold "\r", count as non-empty and take a board row.
    TF::replaceall(text, "\r\n", "\n");
    std::vector<std::string> lines = TF::spilt(text, "\n");
    std::size_t row = 0;
    const std::size_t max_cols = static_cast<std::size_t>(cols);
    for (std::size_t i = lines.size(); i-- > 0 && row < m.size();) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        std::vector<std::string> fields = TF::spilt(line, sep);
        // A trailing comma yields an extra empty field: "1,2," has three, and with cols 2 the last
        // is dropped.
        std::size_t n = std::min(max_cols, fields.size());
        for (std::size_t c = 0; c < n; ++c) m[row][c] = convert(fields[c]);
        ++row;
    }
    return m;
}

}  // namespace

std::vector<std::vector<int>> TF::read_int_matrix(std::string text, const std::string& sep,
                                                  int rows, int cols, int fill) {
    return read_matrix<int>(std::move(text), sep, rows, cols, fill, field_to_int);
}

std::vector<std::vector<std::string>> TF::read_string_matrix(std::string text,
                                                             const std::string& sep, int rows,
                                                             int cols, const std::string& fill) {
    return read_matrix<std::string>(std::move(text), sep, rows, cols, fill,
                                    [](const std::string& f) { return f; });
}

std::string TF::key_tmx_matrix(const std::string& tmx, const std::string& layer) {
    // The closing quote is part of the search, so layer "a" does not match "ab".
    std::size_t at = tmx.find("<layer name=\"" + layer + "\"");
    if (at == std::string::npos) return {};
    static const std::string kData = "<data encoding=\"csv\">";
    std::size_t data = tmx.find(kData, at);
    if (data == std::string::npos) return {};
    std::size_t begin = data + kData.size();
    std::size_t end = tmx.find("</data>", begin);
    if (end == std::string::npos) return {};
    std::string csv = tmx.substr(begin, end - begin);
    format_string(csv);
    return csv;
}

std::vector<int> TF::random_pick(int n, int k) {
    std::vector<int> result;
    if (n < 1 || k < 1) return result;
    // The pool holds every candidate; a pool beyond the matrix bound would only exhaust memory.
    if (static_cast<std::uint64_t>(n) > kMaxMatrixCells) return result;
    if (n < k) {
        result.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) result.push_back(i);
        return result;
    }
    std::vector<int> pool;
    pool.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pool.push_back(i);
    // Here k <= n, so the pool still holds a number at every draw and the modulo never divides by
    // zero.
    result.reserve(static_cast<std::size_t>(k));
    for (int t = 0; t < k; ++t) {
        int size = static_cast<int>(pool.size());
        int i = eng::rand() % size;
        if (i < 0) i += size;  // only a scripted source can be negative
        result.push_back(pool[static_cast<std::size_t>(i)]);
        // Erasing keeps the remaining numbers in order, which later draws depend on. With n = 5
        // and random values 7, 7: 7 % 5 picks 2, leaving 0,1,3,4, then 7 % 4 picks 4.
        pool.erase(pool.begin() + i);
    }
    return result;
}
