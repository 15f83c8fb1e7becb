#pragma once
// Texts that go back into a storage file or a tracking record after they came from outside
// the game (a saved file that may be damaged, a message of the Java part).
//
// Tagged text has no escaping: a bracket in a value can form another record's tag, which
// then takes that record's place on the next load (a role text holding "[hammer_csb]99
// [hammer_csb]" would become 99 hammers), and a save stops at the first NUL, dropping every
// record after it. A tracking record is lines of key=value, so a line break in a value
// would forge lines of its own. The game never writes any of these characters in such a
// text, so removing them changes nothing of a sound value.
#include <string>

#include "base/TF.h"

namespace stored_text {

// The text without '[', ']' and NUL: safe as the value of a tagged record.
inline std::string clean(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '[' && c != ']' && c != '\0') out.push_back(c);
    return out;
}

// clean() that also removes line breaks: safe as one line of a tracking record too.
inline std::string one_line(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '[' && c != ']' && c != '\0' && c != '\r' && c != '\n') out.push_back(c);
    return out;
}

// TF::key_format with the value cleaned before the blanks are stripped, so that the text
// reads back the same after a save (a removed bracket could otherwise leave a line break at
// an end, which the next read drops).
inline std::string key_format(const std::string& text, const std::string& k) {
    std::string value = clean(TF::key(text, k));
    TF::format_string(value);
    return value;
}

}  // namespace stored_text
