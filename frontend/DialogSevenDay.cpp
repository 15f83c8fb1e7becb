/*
 * Passes the hub's screen kind to SevenDayLogin; without a hub the screen counts as not tiny.
 */
#include "frontend/DialogSevenDay.h"

#include "core/TovGame.h"

std::int64_t DialogSevenDay::of_get_login_day() {
    return SevenDayLogin::of_get_login_day(g != nullptr && g->is_tiny_screen());
}
