// fuzz-seconds: 20
// fuzz-max-len: 1024
// fuzz-seeds: fuzz/seeds/fuzz_tagged_text
//
// Feeds arbitrary text to the tagged-text and grid-text readers. The input is split at its
// first NUL (or first line break) into a key and a text; the key is looked up in the text and
// the value is read as grid text of a few sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/TF.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\0');
    if (cut == std::string::npos) cut = input.find('\n');
    const std::string k = cut == std::string::npos ? std::string("a") : input.substr(0, cut);
    const std::string text = cut == std::string::npos ? input : input.substr(cut + 1);

    const std::string value = TF::key(text, k);
    check(value.size() <= text.size());
    std::string formatted = TF::key_format(text, k);
    check(formatted.find("\n\n") == std::string::npos);
    check(formatted.find(' ') == std::string::npos);

    std::string s = text;
    TF::format_string(s);
    TF::replaceall(s, "\n", "\r\n");
    TF::replaceall(s, k, "");
    (void)TF::spilt(text, ",");
    (void)TF::spilt(value, "");
    (void)TF::spilt(text, k);

    for (int rows : {0, 1, 4, 21}) {
        for (int cols : {0, 3, 21}) {
            const auto ints = TF::read_int_matrix(value, ",", rows, cols, -1);
            check(ints.size() == static_cast<std::size_t>(rows > 0 ? rows : 0));
            for (const auto& row : ints) check(row.size() == static_cast<std::size_t>(cols > 0 ? cols : 0));
            const auto strs = TF::read_string_matrix(text, "", rows, cols, "*");
            check(strs.size() == static_cast<std::size_t>(rows > 0 ? rows : 0));
        }
    }
    (void)TF::key_tmx_matrix(text, k);
    (void)TF::create_key<std::string>(k, value);
    return 0;
}
