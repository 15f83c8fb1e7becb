/*
 * Works out the login box due now from the stored claim and the day numbers, without writing
 * anything.
 */
#include "events/SevenDayLogin.h"

#include <string>

#include "base/TF.h"
#include "base/TFJava.h"

std::int64_t SevenDayLogin::of_get_login_day(bool tiny_screen) {
    const std::int64_t today = tiny_screen ? kTinyScreenDay : TFJava::of_get_today_number();
    const std::int64_t yesterday = tiny_screen ? kTinyScreenDay : TFJava::of_get_yesterday_number();

    const std::string text = TF::read_string(kFileName);
    if (text.empty()) return 1;
    const std::int64_t last = TF::leading_long(TF::key(text, kKeyLastBox));
    const std::int64_t claim = TF::leading_long(TF::key(text, kKeyClaimDay));
    // Must come before the yesterday test: on a tiny screen both days are equal, and that test
    // would move on a box.
    if (claim >= today) return 0;
    if (claim == yesterday) return last <= 0 ? 1 : (last == INT64_MAX ? last : last + 1);
    return 1;
}
