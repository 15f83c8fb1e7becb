#include "events/Achievement.h"

#include <vector>

#include "base/TF.h"

void Achievement::of_parse(const std::string& line) {
    // A line with "::" is an award-text step and is never read in the simple form.
    if (line.find("::") != std::string::npos) {
        const std::vector<std::string> parts = TF::spilt(line, "::");
        if (parts.size() >= 2) {
            target = TF::leading_long(parts[0]);
            item.clear();
            count = 0;
            reward = parts[1];
        }
        return;
    }
    const std::vector<std::string> f = TF::spilt(line, ",");
    if (f.size() < 3) return;
    target = TF::leading_long(f[0]);
    item = f[1];
    count = TF::leading_long(f[2]);
    reward = f[1] + "," + f[2];
}
