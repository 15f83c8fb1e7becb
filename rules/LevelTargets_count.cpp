// Counting a clear: every change that a clear makes to a cell raises the done counters of
// the level's targets, earns a score, and names the pictures that fly from the cell to the
// target icons of the top panel. Each function compares two copies of one cell: before (as
// it was) and after (as the clear left it). An item is removed when before holds it and
// after's kind is negative.
#include <algorithm>
#include <string>

#include "level/Cell.h"
#include "rules/LevelTargets.h"

namespace {

// No valid cell loses more hit points or big-stone hits than this in one change; bounding
// the picture loops keeps a corrupt cell from filling memory.
constexpr std::int64_t kMaxPicturesPerLayer = 256;

bool removed(const Cell& after) { return after.kind < 0; }

bool is_colour(int kind) { return kind >= 0 && kind <= 7; }

// A bomb that fired its blast and still stands: armed (state 1 or 3) before, fired (state 2
// or 4) after, on a colour symbol. It counts towards its colour although nothing left.
bool bomb_fired_and_stays(const Cell& before, const Cell& after) {
    return before.special == 4 && (before.special_state == 1 || before.special_state == 3) &&
           is_colour(after.kind) && after.special == 4 &&
           (after.special_state == 2 || after.special_state == 4);
}

bool bomb_has_fired(const Cell& c) {
    return c.special == 4 && (c.special_state == 2 || c.special_state == 4);
}

bool bear_freed(const Cell& before, const Cell& after) {
    return before.bear_origin_flag >= 1 && after.bear_origin_flag == 0;
}

// Lost hits of a big stone that count: only on its anchor, only for a real type.
std::int64_t bigstone_lost(const Cell& before, const Cell& after) {
    if (before.kind != 9 || before.sub_kind != 100) return 0;
    if (before.bigstone_type < 1 || before.bigstone_is_anchor != 1) return 0;
    const std::int64_t d =
        static_cast<std::int64_t>(before.bigstone_count) - static_cast<std::int64_t>(after.bigstone_count);
    return d > 0 ? d : 0;
}

std::int64_t firefly_lost(const Cell& before, const Cell& after) {
    if (before.kind != 9 || before.sub_kind != 50) return 0;
    const std::int64_t d = static_cast<std::int64_t>(before.hp) - static_cast<std::int64_t>(after.hp);
    return d > 0 ? d : 0;
}

}  // namespace

std::int64_t LevelTargets::of_cal(const Cell& before, const Cell& after) {
    std::int64_t s = 0;
    auto diff = [](int a, int b) { return static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b); };

    // 1. Jelly: each thinning scores; the last layer also counts.
    if (before.jelly >= 1) {
        s = after.jelly < before.jelly ? 1000 : 0;
        if (after.jelly == 0) done_jelly += 1;
    }
    // 2. A freed jelly bear.
    if (bear_freed(before, after)) {
        done_bear += 1;
        s += 1000;
    }
    // 3. Covers score per layer lost (a cover that grows gives a negative part).
    s += diff(before.lock, after.lock) * 100 + diff(before.oil, after.oil) * 100;

    // 4. The item.
    const int kind = before.kind;
    if (kind >= 0 && kind <= 8) {
        if (removed(after)) {
            switch (before.special) {
                case 1:
                case 2:
                    s += 500;
                    done_line += 1;
                    break;
                case 6:
                    s += 500;
                    done_fish += 1;
                    break;
                case 5:
                    s += 1500;
                    done_same += 1;
                    break;
                case 4:
                    if (bomb_has_fired(before)) {
                        s += 1000;
                        done_bomb += 1;
                    }
                    break;
                case 10:
                    s += 1000;
                    break;
                default:
                    break;
            }
            s += 20 * clear_steps;
            if (std::int64_t* done = done_symbol(kind); done != nullptr && kind <= 7) *done += 1;
        } else if (kind <= 7 && bomb_fired_and_stays(before, after)) {
            *done_symbol(kind) += 1;
        }
    } else if (kind == 9) {
        s += diff(before.hp, after.hp) * 100;
        if (removed(after)) {
            switch (before.sub_kind) {
                case 0: done_stone_0 += 1; break;
                case 1: done_stone_1 += 1; break;
                case 10: done_stone_10 += 1; break;
                case 20: done_stone_20 += 1; break;
                case 60: done_hardstone1 += 1; break;
                default: break;
            }
        }
    } else if (kind == 10) {
        s += diff(before.chocolate, after.chocolate) * 200;
        if (removed(after)) done_chocolate += 1;
    } else if (kind == 11) {
        s += diff(before.stone_hp, after.stone_hp) * 100;
        if (removed(after)) {
            switch (before.stone_variant) {
                case 0: done_movestone += 1; break;
                case 2: done_move_static_stone += 1; break;
                case 3: done_hard_move_stone += 1; break;
                case 4: done_bottle += 1; break;
                default: break;
            }
        }
    } else if (kind == 12 || kind == 13) {
        if (removed(after)) *done_symbol(kind) += 1;
    }

    // 5. Covers freed.
    if (before.lock >= 1 && after.lock <= 0) done_lock += 1;
    if (before.oil >= 1 && after.oil <= 0) done_oil += 1;

    // 6. Multi-hit obstacles: big stones count on their anchor, fireflies per hit point
    // (a firefly's hit point so earns 200 in all, 100 above and 100 here).
    if (kind == 9) {
        if (before.sub_kind == 100) {
            const std::int64_t d = bigstone_lost(before, after);
            if (d > 0) {
                s += d * 100;
                std::int64_t* counters[] = {&done_bigstone_type1, &done_bigstone_type2,
                                            &done_bigstone_type3, &done_bigstone_type4,
                                            &done_bigstone_type5, &done_bigstone_type6,
                                            &done_bigstone_type7, &done_bigstone_type8};
                if (before.bigstone_type >= 1 && before.bigstone_type <= 8) {
                    *counters[before.bigstone_type - 1] += d;
                }
            }
        } else if (before.sub_kind == 50) {
            const std::int64_t d = firefly_lost(before, after);
            if (d > 0) {
                s += d * 100;
                done_firefly += d;
            }
        }
    }

    // 7. Collect targets.
    const int t = before.collect_type;
    if (t >= 1 && t <= 9 && after.collect_type <= 0) {
        std::int64_t* counters[] = {&done_collect1, &done_collect2, &done_collect3,
                                    &done_collect4, &done_collect5, &done_collect6,
                                    &done_collect7, &done_collect8, &done_collect9};
        *counters[t - 1] += 1;
    }
    return s;
}

std::int64_t LevelTargets::of_cal_score_type2(const Cell& before, const Cell& after,
                                              std::int64_t& score) {
    if (score_type != 2) return score;
    // Scoring by falls: only colour symbols score, more for the later falls of a move.
    const std::int64_t c = std::min<std::int64_t>(50 * std::max<std::int64_t>(fall_count, 0), 400);
    if (!is_colour(before.kind)) {
        score = 0;
    } else if (removed(after)) {
        score = (before.special >= 1 && before.special <= 10) ? c + 300 : c + 100;
    } else if (bomb_fired_and_stays(before, after)) {
        score = c + 100;
    } else {
        score = 0;
    }
    return score;
}

int LevelTargets::of_cal_big(ClearAction action) {
    // Colour bomb + plain symbol (5) and the fish and wheel combinations other than fish +
    // colour bomb count nothing here; their cells are counted as they clear.
    switch (action) {
        case clear_action::line_line: done_line_line += 1; break;
        case clear_action::bomb_bomb: done_bomb_bomb += 1; break;
        case clear_action::line_bomb:
            done_bomb_line += 1;
            done_bomb += 1;
            done_line += 1;
            break;
        case clear_action::same_line: done_same_line += 1; break;
        case clear_action::same_bomb:
            done_same_bomb += 1;
            done_bomb += 1;
            break;
        case clear_action::same_same: done_same_same += 1; break;
        case clear_action::fish_same: done_same_fish += 1; break;
        default: break;
    }
    return 1;
}

std::vector<std::string> LevelTargets::of_get_target_play_imgs(const Cell& before,
                                                                const Cell& after) const {
    std::vector<std::string> out;
    const int kind = before.kind;
    const bool gone = removed(after);

    if (before.jelly >= 1 && after.jelly == 0) out.emplace_back("jelly1.png");
    if (bear_freed(before, after)) out.emplace_back("target_bear.png");

    if (kind >= 0 && kind <= 8 && gone) {
        if (kind <= 7) out.push_back("f" + std::to_string(kind) + ".png");
        if (before.special == 1 || before.special == 2) out.emplace_back("target_line.png");
        if (bomb_has_fired(before)) out.emplace_back("target_bomb.png");
        if (before.special == 5) out.emplace_back("target_same.png");
    } else if (is_colour(kind) && bomb_fired_and_stays(before, after)) {
        out.push_back("f" + std::to_string(kind) + ".png");
    }

    if (gone && kind == 12) out.emplace_back("f12.png");
    if (gone && kind == 13) out.emplace_back("f13.png");

    if (gone && kind == 9) {
        switch (before.sub_kind) {
            case 0: out.emplace_back("target_stone1.png"); break;
            case 1: out.emplace_back("stone_oil.png"); break;
            case 10: out.emplace_back("target_stone_10.png"); break;
            case 20: out.emplace_back("target_stone_20.png"); break;
            case 60: out.emplace_back("hardstone1.png"); break;
            default: break;
        }
    }
    if (gone && kind == 10) out.emplace_back("chocolate1.png");
    if (gone && kind == 11) {
        switch (before.stone_variant) {
            case 0: out.emplace_back("move_stone1.png"); break;
            case 2: out.emplace_back("target_move_static_stone.png"); break;
            case 3: out.emplace_back("target_hard_move_stone.png"); break;
            case 4: out.emplace_back("target_bottle.png"); break;
            default: break;
        }
    }

    if (before.lock >= 1 && after.lock <= 0) out.emplace_back("lock1.png");
    if (before.oil >= 1 && after.oil <= 0) out.emplace_back("oil1.png");

    const std::int64_t fireflies = std::min(firefly_lost(before, after), kMaxPicturesPerLayer);
    for (std::int64_t i = 0; i < fireflies; ++i) out.emplace_back("target_firefly.png");

    // One entry per lost big-stone hit, tagged with the count it stood for, so the top
    // panel can place each flight.
    const std::int64_t lost = std::min(bigstone_lost(before, after), kMaxPicturesPerLayer);
    if (lost > 0) {
        const std::string name = "target_bigstone_type" + std::to_string(before.bigstone_type) + ".png;";
        const std::int64_t first = static_cast<std::int64_t>(before.bigstone_count) - lost;
        for (std::int64_t n = first; n < before.bigstone_count; ++n) {
            out.push_back(name + std::to_string(n));
        }
    }

    const int t = before.collect_type;
    if (t >= 1 && t <= 9 && after.collect_type <= 0) {
        out.push_back("target_collect" + std::to_string(t) + ".png");
    }
    return out;
}

std::vector<std::string> LevelTargets::of_get_target_play_imgs_big(ClearAction action) const {
    switch (action) {
        case clear_action::line_line: return {"target_line_line.png"};
        case clear_action::bomb_bomb: return {"target_bomb_bomb.png"};
        case clear_action::line_bomb:
            return {"target_bomb_line.png", "target_bomb.png", "target_line.png"};
        case clear_action::same_line: return {"target_same_line.png"};
        case clear_action::same_bomb: return {"target_same_bomb.png", "target_bomb.png"};
        case clear_action::same_same: return {"target_same_same.png"};
        default: return {};
    }
}
