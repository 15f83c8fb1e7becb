// LevelLoader: refill scripts ("new_cell_data" and its "_step_" variants) and REPEAT.
#include <algorithm>

#include "base/TF.h"
#include "level/LevelLoader.h"
#include "platform/engine/Random.h"

void LevelLoader::of_load_data_new(std::string text, LevelModel::RefillQueue& queue) {
    if (text.size() < 5) return;
    TF::replaceall(text, "\r\n", "\n");
    for (const std::string& raw : TF::spilt(text, "\n")) {
        std::string line = raw;
        of_load_data_new_replace_repeat(line);
        const std::vector<std::string> fields = TF::spilt(line, ",");
        if (fields.size() < 3) continue;
        const std::int32_t row = to_int(fields[0]);
        const std::int32_t col = to_int(fields[1]);
        if (!model->is_inside(row, col)) continue;
        std::vector<std::int32_t> codes;
        const std::size_t count = std::min(fields.size() - 2, kMaxRefillCodes);
        codes.reserve(count);
        for (std::size_t i = 0; i < count; ++i) codes.push_back(refill_code(fields[i + 2]));
        // A later line for the same cell replaces the earlier one.
        queue[row][col] = std::move(codes);
    }
}

std::int32_t LevelLoader::refill_code(const std::string& token) const {
    // Every token draws its colour first, whatever the token turns out to be.
    const std::int32_t c = model->colours != 0 ? eng::rand() % model->colours : 0;
    if (token.size() == 1) {
        switch (token[0]) {
            case '*': return c;
            case 'J': return 11;
            case 'K': return 1102;
            case 'O': return 1103;
            case 'P': return 1104;
            case 'Q': return 1105;
            case 'R': return 1131;
            case 'S': return 1132;
            case 'T': return 1133;
            case 'U': return 1134;
            case 'V': return 1135;
            case 'W': return 1140;
            case 'X': return 12;
            case 'Y': return 13;
            default: break;
        }
    } else if (token.size() == 2) {
        if (token == "T1") return c + 9010;
        if (token == "T2") return c + 9020;
        if (token == "T4") return c + 9040;
        if (token == "T6") return c + 9060;
    } else if (token.size() == 3) {
        if (token == "T11") return c + 9110;
        if (token == "T12") return c + 9120;
    }
    if (!token.empty() && token[0] == 'B')
        return 8000 + 100 * c + std::clamp(to_int(std::string_view(token).substr(1)), 5, 30);
    if (token.size() == 2) {
        // Every other two-character token makes a second draw before it is looked at, so a
        // number such as "12" draws twice just like the timer choices do.
        static constexpr std::int32_t kTimerTypes[5] = {9010, 9020, 9060, 9040, 9050};
        const int r = eng::rand();
        if (token == "TA") return c + 9010 + 10 * (r % 2);
        if (token == "TB") return c + kTimerTypes[r % 4];
        if (token == "TC") return c + kTimerTypes[r % 5];
    }
    return to_int(token);
}

// The line is walked once: `head` holds what is final (everything before the search
// position), `rest` holds the remainder reversed, so that taking from its front and putting
// an expansion in front of it are both cheap. Each REPEAT consumes its text through the next
// ")" of the line, and an expansion never holds a ")", so the work stays linear in the line
// plus what the expansions add (at most kMaxRepeatChars per line).
void LevelLoader::of_load_data_new_replace_repeat(std::string& line) {
    static constexpr std::string_view kTagReversed = "TAEPER";  // "REPEAT"
    if (line.find("REPEAT") == std::string::npos) return;

    std::string head;
    head.reserve(line.size());
    std::string rest(line.rbegin(), line.rend());
    std::size_t budget = kMaxRepeatChars;

    auto take = [&](std::size_t n) {  // moves n characters from the front of rest to head
        for (std::size_t i = 0; i < n; ++i) {
            head.push_back(rest.back());
            rest.pop_back();
        }
    };

    while (true) {
        // 1. The next "REPEAT" from the search position.
        const std::size_t tag = rest.rfind(kTagReversed);
        if (tag == std::string::npos) break;
        take(rest.size() - kTagReversed.size() - tag);
        // 2. The first ")" after it, and the first "(" before that ")". A REPEAT without a
        //    later ")" stays as it is (and so does the rest of the line).
        const std::size_t close_rev = rest.rfind(')');
        if (close_rev == std::string::npos) break;
        const std::size_t close = rest.size() - 1 - close_rev;  // forward offset from the R
        std::size_t open = std::string::npos;
        for (std::size_t k = kTagReversed.size(); k < close; ++k) {
            if (rest[rest.size() - 1 - k] == '(') {
                open = k;
                break;
            }
        }
        // 3. The inner text; with no "(" before the ")" it is empty, so the REPEAT vanishes.
        std::string inner;
        if (open != std::string::npos) {
            inner.reserve(close - open - 1);
            for (std::size_t k = open + 1; k < close; ++k) inner.push_back(rest[rest.size() - 1 - k]);
        }
        std::string expansion;
        const std::vector<std::string> pieces = TF::spilt(inner, ":");
        if (pieces.size() == 2) {
            std::int32_t n = std::min(to_int(pieces[0]), kMaxRepeatCount);
            const std::size_t unit = pieces[1].size() + 1;
            if (n >= 1) {
                const std::size_t copies = std::min<std::size_t>(static_cast<std::size_t>(n), budget / unit);
                budget -= copies * unit;
                expansion.reserve(copies * unit);
                for (std::size_t i = 0; i < copies; ++i) {
                    expansion += pieces[1];
                    expansion += ',';
                }
            }
        }
        // 4. Everything from the R through the ")" gives way to the expansion.
        rest.resize(rest.size() - (close + 1));
        rest.append(expansion.rbegin(), expansion.rend());
        // 5. The search goes on one character after where this REPEAT stood.
        if (!rest.empty()) take(1);
    }
    head.append(rest.rbegin(), rest.rend());
    line = std::move(head);
}
