#include "events/RankingRace.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/SaturatingMath.h"
#include "base/StoredText.h"
#include "base/TF.h"
#include "platform/engine/Clock.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Random.h"

namespace {

constexpr std::size_t kMinSavedLength = 10;
// Name lines shorter than this are no rival.
constexpr std::size_t kMinNameLineLength = 4;
// Seconds per time-growth step of the first rival of a race (of the first two races, then
// from the third race on); each further rival steps 300 s more slowly.
constexpr std::int64_t kFirstIntervalEarly = 7200;
constexpr std::int64_t kFirstIntervalLater = 4800;
constexpr std::int64_t kIntervalPerRival = 300;

std::int64_t now_seconds() { return eng::clock().wall_seconds(); }

std::int32_t add_points(std::int32_t score, std::int64_t points) {
    return sat::to_int32(sat::add(score, points));
}

// Race points of a level step by the level: fewer for later levels.
int growth_step(int level) {
    if (level < 50) return 30;
    if (level < 100) return 28;
    if (level < 150) return 26;
    if (level < 200) return 22;
    return 20;
}

// The pace of scoring games per day the rivals expect of the player.
struct Pace {
    std::int64_t p = 20;
    std::int64_t elapsed = 0;
    // Whole games expected by now.
    std::int64_t expected() const {
        std::int64_t r;
        if (__builtin_mul_overflow(p, elapsed, &r)) return elapsed < 0 ? INT64_MIN : INT64_MAX;
        return r / 86400;
    }
    // trunc((p x factor) x elapsed / 86400), in double precision.
    std::int64_t threshold(double factor) const {
        const double v = std::trunc(static_cast<double>(p) * factor * static_cast<double>(elapsed) /
                                    86400.0);
        if (!(v < 9.2e18)) return INT64_MAX;
        if (!(v > -9.2e18)) return INT64_MIN;
        return static_cast<std::int64_t>(v);
    }
};

Pace pace_of(int level, std::int64_t start_time, std::int64_t now) {
    Pace pace;
    pace.p = level > 200 ? 16 : (level > 100 ? 18 : 20);
    pace.elapsed = sat::sub(now, start_time);
    return pace;
}

// trunc(S x (base + span x u)) with u = (rand() % 10000) / 10000, in single precision.
std::int32_t dealt_share(std::int32_t s, float base, float span) {
    const double u = static_cast<double>(eng::rand() % 10000) / 10000.0;
    // Each step is rounded to single precision on its own, in separate statements: written
    // as one expression, compilers for the phones' processors fuse the multiply and the add
    // into one instruction that rounds once, and some shares would come out one point off.
    const float scaled = static_cast<float>(u) * span;
    const float factor = scaled + base;
    const float v = static_cast<float>(s) * factor;
    // float(INT32_MAX) rounds up to 2^31, which no int32 holds.
    if (!(v < 2147483648.0f)) return INT32_MAX;
    if (!(v > -2147483648.0f)) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

std::string join_numbers(const std::vector<int>& list) {
    std::string out;
    for (int n : list) out += TF::tostring(n) + ",";
    return out;
}

std::vector<int> read_numbers(const std::string& text) {
    std::vector<int> out;
    for (const std::string& piece : TF::spilt(text, ","))
        if (!piece.empty()) out.push_back(TF::leading_int(piece));
    return out;
}

}  // namespace

// ---- storage ----

void RankingRace::of_load() {
    const std::string text = TF::read_string(kFileName);
    if (text.size() < kMinSavedLength) return;
    race_count = TF::leading_long(TF::key(text, kKeyRaceCount));
    active = TF::leading_int(TF::key(text, kKeyActive));
    // Texts are written back with the next save: none may form a tag of another record.
    race_name = stored_text::key_format(text, kKeyRaceName);
    score = TF::leading_int(TF::key(text, kKeyScore));
    start_time = TF::leading_long(TF::key(text, kKeyStartTime));
    end_time = TF::leading_long(TF::key(text, kKeyEndTime));
    next_open_time = TF::leading_long(TF::key(text, kKeyNextOpenTime));
    start_level = TF::leading_long(TF::key(text, kKeyStartLevel));
    games = TF::leading_long(TF::key(text, kKeyGames));
    last_level = TF::leading_long(TF::key(text, kKeyLastLevel));

    rivals.clear();
    for (const std::string& line : TF::spilt(TF::key_format(text, kKeyRivals), "\n")) {
        if (line.empty()) continue;
        // A race never has more rivals than an opening makes; each one costs draws at
        // every update, so a damaged file must not bring in thousands.
        if (rivals.size() >= kMaxRivals) break;
        const std::vector<std::string> f = TF::spilt(line, ",");
        if (f.size() < 7) continue;
        RankingRival r;
        r.name = stored_text::clean(f[0]);
        r.picture = stored_text::clean(f[1]);
        r.country = stored_text::clean(f[2]);
        r.score = TF::leading_int(f[3]);
        r.interval = TF::leading_long(f[4]);
        r.last_update = TF::leading_long(f[5]);
        r.chance = TF::leading_long(f[6]);
        rivals.push_back(std::move(r));
    }
    // The rank is read off the order; a saved list is sorted already, a damaged one is not.
    of_sort_rivals();

    extra_list_a = read_numbers(TF::key_format(text, kKeyExtraListA));
    extra_list_b = read_numbers(TF::key_format(text, kKeyExtraListB));
}

std::string RankingRace::of_to_text() const {
    std::string rival_text;
    for (const RankingRival& r : rivals) {
        rival_text += r.name + "," + r.picture + "," + r.country + "," + TF::tostring(r.score) +
                      "," + TF::tostring(r.interval) + "," + TF::tostring(r.last_update) + "," +
                      TF::tostring(r.chance) + "\n";
    }
    std::string text;
    text += TF::create_key(kKeyRaceCount, race_count) + "\n";
    text += TF::create_key(kKeyActive, active) + "\n";
    text += TF::create_key(kKeyRaceName, race_name) + "\n";
    text += TF::create_key(kKeyScore, score) + "\n";
    text += TF::create_key(kKeyStartTime, start_time) + "\n";
    text += TF::create_key(kKeyEndTime, end_time) + "\n";
    text += TF::create_key(kKeyNextOpenTime, next_open_time) + "\n";
    text += TF::create_key(kKeyRivals, rival_text) + "\n";
    text += TF::create_key(kKeyExtraListA, join_numbers(extra_list_a)) + "\n";
    text += TF::create_key(kKeyExtraListB, join_numbers(extra_list_b)) + "\n";
    text += TF::create_key(kKeyStartLevel, start_level) + "\n";
    text += TF::create_key(kKeyGames, games) + "\n";
    text += TF::create_key(kKeyLastLevel, last_level) + "\n";
    return text;
}

void RankingRace::of_save() { TF::write_string(kFileName, of_to_text()); }

// ---- the race ----

bool RankingRace::can_open(int level) const {
    return active != 1 && now_seconds() >= next_open_time && level > kLastLevelWithoutRace;
}

void RankingRace::of_open_new_race(std::int64_t level) {
    const std::int64_t now = now_seconds();
    race_count = sat::add(race_count, 1);
    active = 1;
    race_name = "line";
    start_time = now;
    end_time = sat::add(now, kRaceSeconds);
    next_open_time = sat::add(now, kOpenEverySeconds);
    start_level = level;
    games = 0;
    last_level = level;
    score = 0;

    // Without the asset (or its key) the race runs without rivals.
    const eng::ValueMap names = eng::plist::read_dict(kNamesAsset);
    std::string list = eng::value_at(names, kNamesKey).as_string();
    // Spaces go too, so "Emma Rose" races as "EmmaRose".
    TF::format_string(list);
    std::vector<std::string> lines;
    for (std::string& line : TF::spilt(list, "\n"))
        if (line.size() >= kMinNameLineLength) lines.push_back(std::move(line));
    while (lines.size() > kMaxRivals)
        lines.erase(lines.begin() + eng::rand() % static_cast<int>(lines.size()));

    rivals.clear();
    const std::int64_t first_interval = race_count < 3 ? kFirstIntervalEarly : kFirstIntervalLater;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = TF::spilt(line, ",");
        if (f.size() < 3) continue;  // takes no interval slot
        RankingRival r;
        // The asset is outside input and the race saves these as tagged text: a bracket
        // would form a tag that takes another record's place on the next load.
        r.name = stored_text::clean(f[0]);
        r.picture = stored_text::clean(f[1]);
        r.country = stored_text::clean(f[2]);
        r.score = eng::rand() % 30;
        r.interval = kIntervalPerRival * static_cast<std::int64_t>(rivals.size()) + first_interval;
        r.last_update = now;
        r.chance = eng::rand() % 50 + 50;
        rivals.push_back(std::move(r));
    }
    of_sort_rivals();
    of_save();
}

void RankingRace::of_update_rivals(bool save, int level) {
    const std::int64_t now = now_seconds();
    const int step = growth_step(level);

    // Time growth: a rival that moves gains one step per whole interval since its last
    // update, less one.
    for (RankingRival& r : rivals) {
        if (eng::rand() % 100 >= r.chance) continue;
        // An honest span never exceeds the race; a damaged file must not buy millions of
        // draws.
        const std::int64_t span =
            std::min(sat::sub(std::min(end_time, now), r.last_update), kRaceSeconds);
        if (span >= 1 && r.interval >= 1) {
            const std::int64_t k = span / r.interval;
            for (std::int64_t i = 1; i < k; ++i) r.score = add_points(r.score, eng::rand() % step);
        }
        r.last_update = now;
    }

    // Catch-up: a player ahead of the pace sees the top of the table re-dealt just above.
    if (now < end_time && !rivals.empty()) {
        const Pace pace = pace_of(level, start_time, now);
        const int rank = of_get_rank();
        std::size_t above = 0;
        float base = 0, span = 0;
        if (rank == 0 && games < pace.expected()) {
            above = 1, base = 0.3f, span = 0.7f;
        } else if (rank >= 1 && rank <= 5 && games < pace.threshold(0.9)) {
            above = 6, base = 0.2f, span = 0.8f;
        } else if (rank >= 6 && rank <= 10 && games < pace.threshold(0.8)) {
            above = 11, base = 0.1f, span = 0.9f;
        }
        if (above > 0) {
            const std::int32_t s = score;
            for (std::size_t i = 0; i < rivals.size(); ++i) {
                if (i < above)
                    rivals[i].score = add_points(s, 10 + eng::rand() % 50);
                else
                    rivals[i].score = dealt_share(s, base, span);
            }
        }
    }

    of_sort_rivals();
    if (save) of_save();
}

void RankingRace::of_add_score(int points, int level) {
    of_update_rivals(false, level);
    const std::int64_t now = now_seconds();
    if (points >= 1) {
        games = sat::add(games, 1);
        last_level = level;
        score = add_points(score, points);
    }

    const std::int64_t limit = of_get_step_limit(points, level);

    for (RankingRival& r : rivals) {
        if (eng::rand() % 100 >= r.chance) continue;
        // No draw for a zero limit: the race has ended and the rivals stand still.
        if (limit > 0) r.score = add_points(r.score, eng::rand() % limit);
        r.last_update = now;
    }
    of_sort_rivals();
    of_save();
}

std::int64_t RankingRace::of_get_step_limit(int points, int level) const {
    const std::int64_t now = now_seconds();
    if (points < 1) return end_time < now ? 0 : 5;
    const Pace pace = pace_of(level, start_time, now);
    const int rank = of_get_rank();
    const std::int64_t big = std::max<std::int64_t>(points, 20) + 10;
    const std::int64_t small = points > 15 ? 15 : 10;
    if (games >= pace.expected()) return rank > 0 ? small : big;
    if (games >= pace.threshold(0.9)) return rank > 5 ? small : big;
    if (games >= pace.threshold(0.8)) return rank > 10 ? small : big;
    if (games >= pace.threshold(0.7)) return rank > 15 ? small : big;
    if (games >= pace.threshold(0.6) && rank > 20) return small;
    return big;
}

int RankingRace::of_get_rank() const {
    for (std::size_t i = 0; i < rivals.size(); ++i)
        if (rivals[i].score <= score) return static_cast<int>(i);
    return static_cast<int>(rivals.size());
}

bool RankingRace::is_running() const {
    const std::int64_t now = now_seconds();
    return active == 1 && start_time <= now && now <= end_time;
}

bool RankingRace::is_reward_waiting() const { return active == 1 && now_seconds() > end_time; }

std::string RankingRace::of_reward_of_rank(int rank) {
    if (rank <= 0) return kRewardRank0;
    if (rank == 1) return kRewardRank1;
    if (rank == 2) return kRewardRank2;
    if (rank <= 9) return kRewardRank3To9;
    return kRewardRank10On;
}

std::string RankingRace::of_collect_reward() {
    const std::int64_t now = now_seconds();
    if (active != 1 || !(end_time < now)) return {};
    const std::string reward = of_reward_of_rank(rivals.empty() ? 0 : of_get_rank());
    active = 0;
    next_open_time = sat::add(now, kPauseAfterReward);
    of_save();
    return reward;
}

void RankingRace::of_sort_rivals() {
    // Equal scores may stand in any order; a stable sort keeps them as they were.
    std::stable_sort(rivals.begin(), rivals.end(),
                     [](const RankingRival& a, const RankingRival& b) { return a.score > b.score; });
}
