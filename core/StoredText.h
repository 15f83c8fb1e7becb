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

}  // namespace stored_text
