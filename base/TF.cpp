#include "base/TF.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Files.h"

namespace {

// The text up to its first NUL: a saved state never holds one, and a stray NUL must not
// smuggle garbage behind the end of the record list into the file.
std::string_view up_to_nul(const std::string& text) {
    std::size_t nul = text.find('\0');
    return std::string_view(text).substr(0, nul == std::string::npos ? text.size() : nul);
}

}  // namespace

// ---- storage files ----

std::string TF::read_string(const std::string& name) {
    return eng::files::read_text(eng::files::writable_path() + name);
}

void TF::write_string(const std::string& name, const std::string& text) {
    // The holdings read a short or empty file as a first run, so a save must never leave a
    // half-written file behind: write_atomic keeps the old file until the new one is whole.
    (void)eng::files::write_atomic(eng::files::writable_path() + name, up_to_nul(text));
}

void TF::write_string(const std::string& folder, const std::string& name,
                      const std::string& text) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    (void)eng::files::write_atomic(path, up_to_nul(text));
}

// ---- tagged text ----

std::string TF::key(const std::string& text, const std::string& k) {
    std::string tag;
    tag.reserve(k.size() + 2);
    tag += '[';
    tag += k;
    tag += ']';
    std::size_t first = text.find(tag);
    if (first == std::string::npos) return {};
    std::size_t begin = first + tag.size();
    std::size_t second = text.find(tag, begin);
    if (second == std::string::npos) return {};
    return text.substr(begin, second - begin);
}

std::string TF::key_format(const std::string& text, const std::string& k) {
    std::string value = key(text, k);
    format_string(value);
    return value;
}

void TF::format_string(std::string& s) {
    replaceall(s, "\r", "");
    replaceall(s, "\t", "");
    replaceall(s, " ", "");
    while (s.size() >= 2 && s.find("\n\n") != std::string::npos) replaceall(s, "\n\n", "\n");
    if (!s.empty() && s.front() == '\n') s.erase(0, 1);
    if (!s.empty() && s.back() == '\n') s.pop_back();
}

void TF::replaceall(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Built into a fresh text in one pass: the same result as replacing in place and
    // continuing after the inserted text, without the quadratic shifting.
    std::size_t pos = s.find(from);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    std::size_t done = 0;
    while (pos != std::string::npos) {
        out.append(s, done, pos - done);
        out += to;
        done = pos + from.size();
        pos = s.find(from, done);
    }
    out.append(s, done, std::string::npos);
    s.swap(out);
}

std::vector<std::string> TF::spilt(const std::string& s, const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        pieces.reserve(s.size());
        for (char c : s) pieces.emplace_back(1, c);
        return pieces;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t next = s.find(sep, pos);
        if (next == std::string::npos) {
            pieces.emplace_back(s, pos, std::string::npos);
            break;
        }
        pieces.emplace_back(s, pos, next - pos);
        pos = next + sep.size();
    }
    return pieces;
}

// ---- numbers in text ----

std::int64_t TF::leading_long(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Accumulated toward the sign so that the most negative value is reachable.
    std::int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int d = s[i] - '0';
        if (negative) {
            if (v < (INT64_MIN + d) / 10) return INT64_MIN;
            v = v * 10 - d;
        } else {
            if (v > (INT64_MAX - d) / 10) return INT64_MAX;
            v = v * 10 + d;
        }
    }
    return v;
}

int TF::leading_int(const std::string& s) {
    std::int64_t v = leading_long(s);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::int64_t TF::leading_fraction_truncated(const std::string& s) {
    double v = std::strtod(s.c_str(), nullptr);
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720368547758e18) return INT64_MAX;
    if (v <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}
