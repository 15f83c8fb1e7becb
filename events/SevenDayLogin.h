#pragma once
// SevenDayLogin: the day count of the seven-day login reward along a row of seven boxes. Consecutive days of
// claiming move the player one box further; a missed day starts again at box 1; from the
// seventh day on the player keeps getting box 7. The game layer's opening-dialog chooser asks
// of_get_login_day whether a reward is due today.
//
// The dialog (frontend/DialogSevenDay) shows the boxes and saves the claim.
#include <cstdint>

class SevenDayLogin {
public:
    // Storage file of the last claim and its keys: the box claimed last (1..7) and the day
    // number (yyyymmdd) of that claim. The claim rewrites the whole file.
    static constexpr const char* kFileName = "_mmm_sss_file_xxx_1267";
    static constexpr const char* kKeyLastBox = "_mmm_sss_item_xxx_1275";
    static constexpr const char* kKeyClaimDay = "_mmm_sss_item_xxx_1281";
    // Today and yesterday on a tiny screen, where the reward can be taken once ever.
    static constexpr std::int64_t kTinyScreenDay = 20000101;

    // Today's box number, 0 when today's reward was taken already: 1 without any claim,
    // the last box + 1 after a claim yesterday (not capped here; the dialog caps it at 7),
    // 1 after an older claim. With the Java day methods missing both days read 0, so
    // after any claim nothing is due (without a claim it is still box 1). On a tiny screen
    // (`tiny_screen`, the hub's answer) both days are kTinyScreenDay.
    static std::int64_t of_get_login_day(bool tiny_screen);
};
