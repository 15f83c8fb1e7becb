/*
 * Keeps the player's holdings as plain fields and turns them into tagged text and back, so a save
 * rewrites the file as a whole. No timer runs here: lives, unlimited time and the free spin are
 * worked out from stored start or end seconds whenever a method asks. The life label only reads,
 * while spending a life first settles what the refill timer has earned. Daily sign-in has its own
 * small file, and its reward goes into the same coins and lives.
 */
#include "core/PlayerItems.h"

#include <algorithm>
#include <climits>

#include "base/CountdownText.h"
#include "base/SaturatingMath.h"
#include "base/StoredText.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TovGame.h"
#include "platform/engine/Clock.h"

namespace {

// The hub builds the holdings during static initialisation, so nothing here may rely on
// other static objects: the booster table is plain literals.
struct BoosterRow {
    const char* name;
    const char* description;
    std::int64_t price;
    std::int64_t pack_size;
};
// The order here becomes the order of magic_tools and of the booster records in the save. The
// first row is also the one of_get_magic falls back to, so a new booster must not go in front of
// "hammer".
constexpr BoosterRow kBoosters[] = {
    {"hammer", "clear one", 1200, 3},
    {"bomb", "clear cross region", 1500, 3},
    {"same", "clear same color", 1500, 3},
    {"beforelineline", "get 2 lines", 1000, 3},
    {"beforesame", "get one same", 1000, 3},
    {"beforebombbomb", "get two bombs", 1200, 3},
};

// A holdings file shorter than this is a first run.
constexpr std::size_t kMinSavedLength = 20;

std::int64_t now_seconds() { return eng::clock().wall_seconds(); }

// A missing key gives an empty text, so it ends up as "role1" in the same way as a damaged short
// value.
std::string role_or_default(std::string role) { return role.size() < 3 ? "role1" : role; }

}  // namespace

PlayerItems::PlayerItems() {
    magic_tools.reserve(std::size(kBoosters));
    for (const BoosterRow& b : kBoosters)
        magic_tools.push_back(std::make_unique<MagicTool>(b.name, b.price, b.pack_size, b.description));
}

PlayerItems::~PlayerItems() = default;

// ---- storage ----

void PlayerItems::of_load() {
    const std::string text = TF::read_string(file_name);
    // Without a stored spin time the field would stay 0, and the wheel would be free at the very
    // first start.
    if (text.size() < kMinSavedLength) {
        // First run: the first free spin comes one full period after the first start.
        last_spin_time = now_seconds();
        of_save();
        return;
    }
    coins = TF::leading_long(TF::key(text, kKeyCoins));
    second_balance = TF::leading_long(TF::key(text, kKeySecondBalance));
    lives = TF::leading_long(TF::key(text, kKeyLives));
    life_timer_start = TF::leading_long(TF::key(text, kKeyLifeTimerStart));
    last_spin_time = TF::leading_long(TF::key(text, kKeyLastSpinTime));
    unlimited_life_end = TF::leading_long(TF::key(text, kKeyUnlimitedLifeEnd));
    continue_wait = TF::leading_fraction_truncated(TF::key(text, kKeyContinueWait));
    // The roles are written back with the next save: a tag in them could take the place of
    // a later record (the current role, a booster count).
    current_role = role_or_default(stored_text::key_format(text, kKeyCurrentRole));
    roles = role_or_default(stored_text::key_format(text, kKeyRoles));
    for (auto& tool : magic_tools) tool->of_load(text);
}

std::string PlayerItems::of_to_text() const {
    std::string text;
    text += TF::create_key(kKeyCoins, coins);
    text += TF::create_key(kKeySecondBalance, second_balance);
    text += TF::create_key(kKeyLives, lives);
    text += TF::create_key(kKeyLifeTimerStart, life_timer_start);
    text += TF::create_key(kKeyLastSpinTime, last_spin_time);
    text += TF::create_key(kKeyUnlimitedLifeEnd, unlimited_life_end);
    text += TF::create_key(kKeyContinueWait, continue_wait);
    text += TF::create_key(kKeyRoles, roles);
    text += TF::create_key(kKeyCurrentRole, current_role);
    for (const auto& tool : magic_tools) text += tool->of_to_record();
    return text;
}

void PlayerItems::of_save() { TF::write_string(file_name, of_to_text()); }

// ---- lives ----

bool PlayerItems::of_refill_lives() {
    const std::int64_t now = now_seconds();
    if (lives >= max_lives) {
        // While lives are full the start keeps moving to now, so waiting at the maximum earns
        // nothing in advance and the first life spent begins a whole new period.
        life_timer_start = now;
        return false;
    }
    // Whole periods only. The test for 0 keeps a zero life_period from dividing by zero, and a
    // clock set back gives a value below 1, so no lives are taken away.
    const std::int64_t n = life_period == 0 ? 0 : sat::sub(now, life_timer_start) / life_period;
    if (n < 1) return false;
    // lives < max_lives here, so the sum reaches the maximum exactly when n covers the gap.
    if (n < sat::sub(max_lives, lives)) {
        lives += n;
        // Moves on by the periods paid out and not to now, so the rest still counts. With 3 of 5
        // lives and 1000 seconds gone, n is 1: lives become 4 and the start moves 900, leaving 100
        // seconds towards the next life.
        life_timer_start = sat::add(life_timer_start, sat::mul(n, life_period));
    } else {
        lives = max_lives;
        life_timer_start = now;
    }
    of_save();
    return true;
}

bool PlayerItems::of_use_life() {
    // Must come before the life is taken: it credits lives already earned and, at the maximum,
    // restarts the timer. Taking the life first would measure the refill from an old start.
    of_refill_lives();
    // The end second itself still counts as unlimited, in agreement with is_life_unlimited.
    if (unlimited_life_end < now_seconds())
        lives = std::max<std::int64_t>(lives, 1) - 1;
    else
        lives = std::max<std::int64_t>(lives, 0);
    of_save();
    return true;
}

bool PlayerItems::is_life_unlimited() const { return unlimited_life_end >= now_seconds(); }

std::string PlayerItems::of_get_life_second_string(const std::string& language) const {
    const std::int64_t now = now_seconds();
    if (unlimited_life_end >= now) return countdown_text(sat::sub(unlimited_life_end, now));
    if (lives < max_lives) {
        // The label does not refill, so the due time may already have passed. It then stays at
        // zero until of_refill_lives runs.
        std::int64_t s = sat::sub(sat::add(life_timer_start, life_period), now);
        return countdown_text(s < 1 ? 0 : s);
    }
    return language == "zh" ? "M" : "F";
}

void PlayerItems::of_add_life_free(std::int64_t hours) {
    // Time still running is extended, not replaced: with 1800 seconds left, 2 hours more end 9000
    // seconds from now. An end already past counts from now.
    unlimited_life_end =
        sat::add(std::max(unlimited_life_end, now_seconds()), sat::mul(hours, 3600));
    if (lives < max_lives) lives = max_lives;
}

// ---- the spin wheel ----

std::string PlayerItems::of_get_spin_time_string() const {
    std::int64_t s = sat::sub(sat::add(last_spin_time, kSpinPeriod), now_seconds());
    return s <= 0 ? "R" : countdown_text(s);
}

bool PlayerItems::is_spin_free() const {
    // Whole seconds, so more than 7199 means 7200 or later, the same moment at which the label
    // turns to "R".
    return sat::sub(now_seconds(), last_spin_time) > kSpinPeriod - 1;
}

void PlayerItems::of_set_spin_time(bool spun, bool, bool) {
    if (!spun) return;
    last_spin_time = now_seconds();
    of_save();
}

// ---- daily sign-in ----

std::int64_t PlayerItems::today_number() {
    if (tov_game && tov_game->is_tiny_screen()) return 20000101;
    return TFJava::of_get_today_number();
}

std::int64_t PlayerItems::yesterday_number() {
    if (tov_game && tov_game->is_tiny_screen()) return 20000101;
    return TFJava::of_get_yesterday_number();
}

int PlayerItems::of_get_sign_day() {
    const std::string text = TF::read_string(kSignFileName);
    // A missing or very short file means no sign-in so far, which starts a run at day 1.
    if (text.size() < 10) return 1;
    const std::int64_t last = TF::leading_long(TF::key(text, kKeySignDay));
    const std::int64_t run = sat::add(TF::leading_long(TF::key(text, kKeySignRun)), 1);
    // Must be tested before yesterday: on a tiny screen both numbers are 20000101, and the other
    // order would grant another day on each call.
    if (last == today_number()) return -1;
    // A stored 6 gives day 7, and a stored 7 gives 8, which starts again at day 1. The lower bound
    // keeps the narrowing to int in range.
    if (last == yesterday_number()) return run < 8 ? static_cast<int>(std::max<std::int64_t>(run, INT_MIN)) : 1;
    return 1;
}

int PlayerItems::of_sign_award() {
    const int d = of_get_sign_day();
    if (d < 0) return -1;
    std::string text = d == 0 ? TF::create_key(kKeySignDay, "00000000")
                              : TF::create_key(kKeySignDay, today_number());
    text += TF::create_key(kKeySignRun, d);
    TF::write_string(kSignFileName, text);
    static constexpr std::int64_t kCoins[] = {100, 0, 2, 3, 3, 3, 4, 5};
    static constexpr std::int64_t kLives[] = {20, 2, 2, 3, 6, 9, 12, 15};
    if (d < 8) {
        coins = sat::add(coins, kCoins[d]);
        // Indexed by the day itself, so day 1 gives 0 coins and 2 lives, and day 7 gives 5 and 15.
        // Lives may pass max_lives here; of_refill_lives leaves such a surplus alone.
        lives = sat::add(lives, kLives[d]);
    }
    of_save();
    return d;
}
