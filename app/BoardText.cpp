/*
 * Turns a level's state into the short text used in transcripts. cell_token builds one cell's
 * token from what stands on the square, then appends its layer and flag marks; board collects the
 * tokens of the whole grid first and lays them out afterwards, because the column width depends on
 * the longest one. legend explains the same letters, so a letter changed in the helpers here has
 * to be changed there as well. targets walks the level's goals and names each through target_name.
 * No state is kept between calls apart from a constant name table.
 */
#include "app/BoardText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/LevelTargets.h"

namespace board_text {
namespace {

// The test on n also keeps a negative count away from the cast to size_t, where it would become a
// huge length.
std::string repeat(char c, int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }

// Hit points from 2 on.
std::string points(int hp) { return hp >= 2 ? std::to_string(hp) : std::string(); }

// Two sub-kinds and the two cake ranges are settled with comparisons before the switch, since a
// range would need a case label for each value. A sub-kind that matches nothing prints X, the same
// letter as plain stone, so an X does not prove the cell holds obstacle_kind::stone.
char obstacle_letter(int sub_kind) {
    if (sub_kind == obstacle_kind::stone) return 'X';
    if (sub_kind == obstacle_kind::stone_oil) return 'Y';
    if ((sub_kind >= obstacle_kind::cake_a_first && sub_kind <= obstacle_kind::cake_a_last) ||
        (sub_kind >= obstacle_kind::cake_b_first && sub_kind <= obstacle_kind::cake_b_last))
        return 'K';
    switch (sub_kind) {
        case obstacle_kind::factory: return 'F';
        case obstacle_kind::charge: return 'Q';
        case obstacle_kind::firefly: return 'V';
        case obstacle_kind::hard_stone: return 'D';
        case obstacle_kind::mushroom: return 'R';
        case obstacle_kind::cover_piece: return 'P';
        case obstacle_kind::lotus: return 'O';
        case obstacle_kind::big_stone: return 'Z';
        default: return 'X';
    }
}

char stone_letter(int variant) {
    switch (variant) {
        case stone_variant::ghost: return 'E';
        case stone_variant::move_static: return 'N';
        case stone_variant::hard_move: return 'A';
        case stone_variant::bottle: return 'U';
        default: return 'M';
    }
}

// Gives the suffix that follows a piece's colour digit. A special without a case here adds
// nothing, so the piece then prints as a bare digit.
std::string special_mark(const Cell& cell) {
    switch (cell.special) {
        case special_kind::row:
        case special_kind::legacy_row: return "r";
        case special_kind::column: return "c";
        // States 2 and 4 print the capital letter; any other state prints the small one.
        case special_kind::bomb: return cell.special_state == 2 || cell.special_state == 4 ? "B" : "b";
        case special_kind::fish: return "f";
        case special_kind::timer_bomb: return "t" + std::to_string(cell.timer);
        case special_kind::add_moves: return "s";
        case special_kind::add_seconds: return "+";
        case special_kind::egg: return "e";
        case special_kind::lucky: return "l";
        default: return "";
    }
}

// What stands on the square.
std::string item(const Cell& cell) {
    // The big stone test comes before the look at kind, so a square under a big stone prints Z
    // whatever its kind says. The anchor square alone adds the count: with bigstone_count 6 it
    // prints Z:6 and the rest of the stone plain Z.
    if (cell.bigstone_type > 0) {
        if (cell.bigstone_is_anchor) return "Z:" + std::to_string(cell.bigstone_count);
        return "Z";
    }
    const int kind = cell.kind;
    if (kind < 0) return ".";
    // Negative kinds have already returned, so this branch sees 0 up to colour_last. Kind 3 with a
    // row special and color2 5 becomes 3r/5; a negative color2 means there is no second colour,
    // while 0 is a real one and prints /0.
    if (kind <= cell_kind::colour_last) {
        std::string s = std::to_string(kind) + special_mark(cell);
        if (cell.color2 >= 0) s += "/" + std::to_string(cell.color2);
        return s;
    }
    switch (kind) {
        case cell_kind::holder: return cell.special == special_kind::wheel ? "W" : "S";
        case cell_kind::obstacle: return std::string(1, obstacle_letter(cell.sub_kind)) + points(cell.hp);
        case cell_kind::chocolate: return "C" + points(cell.chocolate);
        case cell_kind::stone: return std::string(1, stone_letter(cell.stone_variant)) + points(cell.stone_hp);
        case cell_kind::goods_a: return "G";
        case cell_kind::goods_b: return "H";
        // A kind without a letter prints its number, such as ?42, so it still shows up in the
        // transcript. Unlike a covering's anchor, this form has no colon.
        default: return "?" + std::to_string(kind);
    }
}

}  // namespace

std::string cell_token(const Cell* cell) {
    if (cell == nullptr || !cell->is_board()) return "#";
    std::string s;
    // A covering replaces the item completely, so what lies beneath is not printed, but the marks
    // below are still added. An anchor with colour 2 and count 5 gives ?2:5, its other cells a
    // lone question mark.
    if (cell->covered == 1) {
        s = "?";
        if (cell->cover_is_anchor) s += std::to_string(cell->cover_color) + ":" + std::to_string(cell->cover_count);
    } else {
        s = item(*cell);
    }
    // Layered marks repeat once per layer and the later flags appear at most once, in this fixed
    // order. Piece 3 with two jelly layers, one lock and a coin prints 3jj@$.
    s += repeat('j', cell->jelly);
    s += repeat('@', cell->lock);
    s += repeat('%', cell->oil);
    s += repeat('~', cell->moveoil);
    // Wind needs at least 2 to be marked, while footcloth and coin are marked from 1. The bear
    // test accepts row 0, because 0 is a valid row and a negative one stands for no bear.
    if (cell->wind >= 2) s += 'w';
    if (cell->footcloth >= 1) s += '^';
    if (cell->coin >= 1) s += '$';
    if (cell->bear_origin.row >= 0) s += '&';
    return s;
}

std::string board(const LevelModel& model, const std::string& indent) {
    // Returning early here keeps a negative size out of the vector below and guarantees that the
    // row label is computed from a row number of at least 0.
    if (model.rows <= 0 || model.cols <= 0) return indent + "(no board)\n";
    std::vector<std::vector<std::string>> tokens(static_cast<std::size_t>(model.rows));
    std::size_t width = 1;
    for (int r = 0; r < model.rows; ++r) {
        for (int c = 0; c < model.cols; ++c) {
            tokens[static_cast<std::size_t>(r)].push_back(cell_token(model.cell_at(r, c)));
            width = std::max(width, tokens[static_cast<std::size_t>(r)].back().size());
        }
    }
    // The highest row number is the longest one, so its length fits all labels: 9 rows end at 8
    // and need one character, 11 rows end at 10 and need two. The subtraction in the row loop
    // therefore cannot go below zero.
    const std::size_t label = std::to_string(model.rows - 1).size();
    // Pads on the right and leaves a string that is already long enough as it is.
    auto pad = [](std::string s, std::size_t n) {
        if (s.size() < n) s.append(n - s.size(), ' ');
        return s;
    };
    std::string out = indent + std::string(label, ' ');
    for (int c = 0; c < model.cols; ++c) out += " " + pad(std::to_string(c), width);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
    // Rows are stored from 0 upwards but printed downwards, which puts row 0 on the last line.
    // Trimming the padding stops at the row number at the latest, so the indent survives.
    for (int r = model.rows - 1; r >= 0; --r) {
        std::string line = indent;
        const std::string number = std::to_string(r);
        line += std::string(label - number.size(), ' ') + number;
        for (const std::string& t : tokens[static_cast<std::size_t>(r)]) line += " " + pad(t, width);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + '\n';
    }
    return out;
}

std::string legend(const std::string& indent) {
    const char* lines[] = {
        "0..7 a piece of that colour; after it r row blaster, c column blaster, b bomb (B once fired),",
        "  f fish, tN timer bomb (N moves left), s +5 moves, + +5 seconds, e egg, l lucky, /N second colour",
        "S colour bomb, W wheel, G H goods, C chocolate, X stone, Y second stone, K cake, F factory,",
        "  Q charge stone, V firefly, D hard stone, R mushroom, P cover piece, O lotus, Z big stone (Z:N hits",
        "  to go), M move stone, N static stone, A hard move stone, U bottle, E bug; a number after a letter:",
        "  its hit points; ?C:N a covering collecting N of colour C (? a covered cell); . empty; # no square",
        "marks: j jelly, @ lock, % oil (each once per layer), ~ moving oil, w wind, ^ footcloth, $ coin,",
        "  & jelly bear; rows and columns count from 0 at the bottom left",
    };
    std::string out;
    for (const char* line : lines) out += indent + line + "\n";
    return out;
}

std::string target_name(const std::string& picture) {
    static const std::map<std::string, std::string> names = {
        {"target_score.png", "score"},
        {"jelly1.png", "jelly"},
        {"f12.png", "goods G"},
        {"f13.png", "goods H"},
        {"target_line.png", "line blasters"},
        {"target_bomb.png", "bombs"},
        {"target_same.png", "colour bombs"},
        {"target_line_line.png", "line+line"},
        {"target_bomb_bomb.png", "bomb+bomb"},
        {"target_bomb_line.png", "bomb+line"},
        {"target_same_same.png", "colour bomb+colour bomb"},
        {"target_same_line.png", "colour bomb+line"},
        {"target_same_bomb.png", "colour bomb+bomb"},
        {"target_stone1.png", "stones"},
        {"stone_oil.png", "second stones"},
        {"target_stone_10.png", "cakes"},
        {"target_stone_20.png", "big cakes"},
        {"move_stone1.png", "move stones"},
        {"chocolate1.png", "chocolate"},
        {"lock1.png", "locks"},
        {"oil1.png", "oil"},
        {"target_bear.png", "bears"},
        {"target_firefly.png", "fireflies"},
        {"target_move_static_stone.png", "static stones"},
        {"target_hard_move_stone.png", "hard move stones"},
        {"target_bottle.png", "bottles"},
        {"hardstone1.png", "hard stones"},
        {"footcloth.png", "footcloth"},
    };
    // Full picture names are looked up first. That is how f12.png becomes goods G before the
    // colour rule, which accepts exactly one digit, gets to see it; f3.png is not in the table and
    // ends up as colour 3.
    if (auto it = names.find(picture); it != names.end()) return it->second;
    std::string name = picture;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    // f0 .. f7: the pieces of a colour.
    if (name.size() == 2 && name[0] == 'f' && name[1] >= '0' && name[1] <= '7') return std::string("colour ") + name[1];
    // These longer prefixes have to be tried before the plain target_ below, which they also begin
    // with. target_collect7.png gives collect 7; with the order reversed it would come out as
    // collect7.
    for (const char* prefix : {"target_collect", "target_bigstone_type"}) {
        const std::string p = prefix;
        if (name.compare(0, p.size(), p) == 0)
            return (p == "target_collect" ? "collect " : "big stones ") + name.substr(p.size());
    }
    if (name.compare(0, 7, "target_") == 0) name = name.substr(7);
    return name;
}

std::string targets(LevelTargets& level_targets) {
    std::string out;
    for (const TargetItem& t : level_targets.of_get_target_list()) {
        // An entry lacking either counter is skipped before the separator is written, so it leaves
        // no stray comma behind. The counters are read through pointers at the time of the call.
        if (t.need == nullptr || t.done == nullptr) continue;
        if (!out.empty()) out += ", ";
        out += target_name(t.picture) + " " + std::to_string(*t.done) + "/" + std::to_string(*t.need);
    }
    return out.empty() ? "none" : out;
}

}  // namespace board_text
