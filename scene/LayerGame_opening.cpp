// LayerGame: the opening sequence between the layer's creation and the first move.
//
//   creation -> of_open_start_dialogs: a live-event start dialog that is due, or at once
//   of_open_level_start: the level-start dialog (its play answers ACTION_PLAY), or
//                        ACTION_PLAY to itself
//   ACTION_PLAY -> of_show_gaming -> of_show_target_panel (a tap, or 3 s)
//   of_hide_target_panel -> of_begin_level: music, boosters, ready-go, then
//     plain:            of_start 0.5 s later
//     start gift:       3 s more
//     treasure tier:    of_show_treasure_box after 1 s (+ 3 s with the gift),
//                       of_give_treasure_tools 3 s later, of_start 1 s after that
//
// The specials the opening places (boosters, gift, treasure) go on the cells the level model
// offers for them (LevelModel::of_get_start_game_tool_create); when it offers fewer cells
// than specials, the rest are dropped. Random draws, in this order: the booster lines, the
// booster cells, the colours of empty cells; the gift's cell, its two draws, its empty-cell
// colour; later the treasure lines, cells and colours.
#include "scene/LayerGame.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/RankingRace.h"
#include "events/SevenDayLogin.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/DialogLevelStart.h"
#include "scene/EventDialogs.h"
#include "scene/PanelUp.h"
#include "scene/SceneDialogs.h"
#include "scene/TargetPreview.h"

namespace {

// ---- the level opening ----
constexpr int kLayoutOpenEnd = 100;
constexpr double kGirlIdleDelay = 1;
constexpr double kTreasureBoxDelay = 1;
// Pre-level boosters in the order they are placed.
constexpr const char* kBombBomb = "beforebombbomb";
constexpr const char* kSame = "beforesame";
constexpr const char* kLineLine = "beforelineline";

// ---- the start gift ----
constexpr float kGiftBoxScale = 0.7f;
constexpr float kGiftSkeletonY = -100;
constexpr const char* kGiftBoxSlot = "node_gift_box";
constexpr const char* kGiftIconSlot = "node_pos_icon";
constexpr const char* kGiftEffectSlot = "node_pos_effect";
constexpr int kGiftEffectZ = 9;
constexpr double kGiftIconWait = 1.5;
constexpr float kGiftIconStartScale = 0.01f;
constexpr float kGiftIconPopScale = 1.2f;
constexpr double kGiftIconPopSeconds = 0.2;
constexpr float kGiftIconEndScale = 0.5f;
constexpr double kGiftFlightSeconds = 0.5;
constexpr float kGiftJumpHeight = 200;

// ---- the treasure box ----
constexpr const char* kTreasureMessage = "node_gift_message";
constexpr int kTreasureIconZ = 10;
constexpr double kTreasureFlightSeconds = 0.5;
constexpr float kTreasureJumpHeight = 100;

constexpr const char* kIconBomb = "target_bomb.png";
constexpr const char* kIconSame = "target_same.png";
constexpr const char* kIconLine = "target_line.png";

// A row or column blaster, each with an even chance.
int line_kind() { return eng::rand() % 2 + 1; }

// A colour for an empty start cell: rand() % colours, 0 for a level without colours.
int random_colour() {
    const int colours = g != nullptr && g->level_model ? g->level_model->colours : 0;
    return colours > 0 ? eng::rand() % colours : 0;
}

// The board cell at p, or null when p is not a board cell.
Cell* board_cell(CellPos p) {
    if (g == nullptr || !g->level_model) return nullptr;
    Cell* cell = g->level_model->cell_at(p);
    return cell != nullptr && cell->is_board() ? cell : nullptr;
}

// Puts a special of the opening on a cell: a colour bomb (or wheel) stands on a colourless
// holder, a bomb is armed, an empty cell gets a colour from `colour`.
template <class Colour>
void place_special(Cell& cell, int kind, Colour colour) {
    cell.special = kind;
    if (kind == special_kind::same || kind == special_kind::wheel)
        cell.kind = cell_kind::holder;
    else if (cell.kind < 0)
        cell.kind = colour();
    if (kind == special_kind::bomb) cell.special_state = 1;
}

const char* icon_of(int kind) {
    if (kind == special_kind::bomb) return kIconBomb;
    if (kind == special_kind::same) return kIconSame;
    return kIconLine;
}

// The timeline running on a node (null when none).
eng::ui::Timeline* timeline_on(eng::Node* node) {
    if (node == nullptr) return nullptr;
    for (eng::Action* action : node->running_actions())
        if (auto* timeline = dynamic_cast<eng::ui::Timeline*>(action)) return timeline;
    return nullptr;
}

// The treasure tier's specials and the box nodes they fly from.
struct TreasureSpecial {
    int kind;  // 0: a line, drawn when the list is made
    const char* node;
};
std::vector<TreasureSpecial> treasure_specials(int tier) {
    constexpr int line = 0;
    switch (tier) {
        case 1: return {{line, "sp_magic_line"}};
        case 2: return {{line, "sp_magic_line"}, {special_kind::bomb, "sp_magic_bomb"}};
        case 3: return {{special_kind::bomb, "sp_magic_bomb"}, {special_kind::same, "sp_magic_same"}};
        case 4:
            return {{line, "sp_magic_line"}, {special_kind::bomb, "sp_magic_bomb"}, {special_kind::same, "sp_magic_same"}};
        case 5:
            return {{special_kind::bomb, "sp_magic_bomb"}, {special_kind::same, "sp_magic_same1"},
                    {special_kind::same, "sp_magic_same2"}};
        default: return {};
    }
}

int treasure_tier() { return g != nullptr && g->treasure_streak ? g->treasure_streak->of_get_tier() : 0; }

}  // namespace

// ---- the start dialogs ----

void LayerGame::of_open_start_dialogs() {
    if (g == nullptr) {
        of_open_level_start();
        return;
    }
    const std::int64_t login_day = SevenDayLogin::of_get_login_day(g->is_tiny_screen());
    const bool main_set = g->level_model_id == "001";
    const int level = static_cast<int>(std::clamp<std::int64_t>(g->level, INT_MIN, INT_MAX));
    const EventDialogs& openers = event_dialogs();

    // The first start dialog that is due and can be made; a dialog the front end has not
    // registered (or that could not be made) is passed over for the next.
    if (main_set && g->level >= kSnowmanFromLevel && g->snowman_event && g->snowman_event->can_open() &&
        openers.open_snowman_start(this, kStartDialogZ, this) != nullptr)
        return;
    if (main_set && g->ranking_race && g->ranking_race->can_open(level) && g->language != "zh" &&
        openers.open_race_start(this, kStartDialogZ, this) != nullptr)
        return;
    if (login_day > 0 && g->level >= kSevenDayFromLevel && openers.open_seven_day(this, kSevenDayZ, this) != nullptr)
        return;
    of_open_level_start();
}

void LayerGame::of_open_level_start() {
    // The level is under way already, or its level-start dialog is open: a late or second
    // answer of a start dialog opens nothing more.
    if (closed_ || target_panel != nullptr || level_begun) return;
    if (child_by_name(DialogLevelStart::kDialogName) != nullptr) return;
    if (show_level_start && g != nullptr && g->level >= kLevelStartFromLevel &&
        DialogLevelStart::make(this, kLevelStartZ, this) != nullptr)
        return;
    doDialogAction(nullptr, ACTION_PLAY);
}

// ---- the target panel ----

void LayerGame::of_show_gaming() {
    // One target panel and one level opening per layer, however many ACTION_PLAY arrive.
    if (closed_ || target_panel != nullptr || level_begun) return;
    TUI::of_node_set_visible(layout_root_, true);
    of_show_target_panel();
}

void LayerGame::of_show_target_panel() {
    eng::Node* board_panel = TUI::of_find_by_name(layout_root_, kPanelGame);
    if (auto* panel = eng::as<eng::ui::Panel>(board_panel))
        panel->set_background_color_type(eng::ui::BackgroundColorType::none);
    TUI::of_node_set_visible(board_panel, true);

    if (g != nullptr)
        target_panel = TUI::of_create_dialog(this, kTargetPanelLayout, kTargetPanelZ, g->ui_scale, kTargetPanelOpenEnd);
    if (target_panel == nullptr) {
        // Nothing to tap and nothing to wait for: the level opens at once.
        of_begin_level();
        return;
    }
    g->of_set_ui_by_country(target_panel);
    scene_dialogs::hook_button(target_panel, kButtonTarget, [this] { of_hide_target_panel(); });
    run_later(kTargetPanelSeconds, [this] { of_hide_target_panel(); });
    g->play_sound(kSoundDialogOut);

    // A bear target's panda comes from the hub's preloaded skeleton data when the home page
    // loaded it (a copy of its own otherwise).
    target_preview::show(target_panel, g->level_targets ? g->level_targets->of_get_target_list() : TargetList{},
                         g->panda_skeleton.get(), target_preview::IconScale::x_and_y);
}

void LayerGame::of_hide_target_panel() {
    // The tap and the 3 s timer both come here; the first one closes the panel.
    if (target_panel == nullptr) return;
    eng::Node* panel = target_panel;
    target_panel = nullptr;
    eng::ui::Timeline* timeline = timeline_on(panel);
    if (timeline == nullptr) {
        timeline = eng::ui::LayoutReader::create_timeline(kTargetPanelLayout);
        if (timeline != nullptr) panel->run_action(timeline);
    }
    if (timeline != nullptr) {
        timeline->play(kTargetPanelCloseFrame, timeline->length(), false);
        timeline->set_last_frame_callback([panel] {
            eng::RefPtr<eng::Node> keep(panel);
            panel->remove_from_parent(true);
        });
    } else {
        // The panel may be closing from inside its own button's callback: it goes at the
        // next step rather than under the button's feet.
        panel->run_action(eng::remove_self(true));
    }
    of_begin_level();
}

// ---- the level opening ----

void LayerGame::of_begin_level() {
    if (level_begun) return;
    level_begun = true;
    if (g == nullptr) {
        run_later(kStartDelay, [this] { of_start(); });
        return;
    }

    if (g->music_on) eng::audio().play_music(kMusicGaming, true);
    g->play_sound(kSoundGamingStart);

    // The pre-level boosters the level-start dialog selected, each used up (one taken from
    // the holdings) and turned into its specials. A selected booster the player no longer
    // owns gives nothing.
    std::vector<int> kinds;
    if (PlayerItems* items = g->player_items.get()) {
        for (const char* name : {kBombBomb, kSame, kLineLine}) {
            MagicTool* tool = items->of_get_magic(name);
            if (tool == nullptr || tool->name != name || !tool->selected) continue;
            tool->selected = false;
            if (!items->of_use_magic(name)) continue;
            if (g->achievements) g->achievements->of_add_key(kBoosterCounterFile);
            if (tool->name == kBombBomb) {
                kinds.insert(kinds.end(), {special_kind::bomb, special_kind::bomb});
            } else if (tool->name == kSame) {
                kinds.push_back(special_kind::same);
            } else {
                const int first = line_kind();
                kinds.push_back(first);
                kinds.push_back(line_kind());
            }
        }
    }
    if (!kinds.empty() && g->level_model) {
        LevelModel* model = g->level_model.get();
        const std::vector<CellPos> cells = model->of_get_start_game_tool_create(static_cast<std::int32_t>(kinds.size()));
        for (std::size_t i = 0; i < cells.size() && i < kinds.size(); ++i) {
            Cell* cell = board_cell(cells[i]);
            if (cell == nullptr) continue;
            const CellPos p = cells[i];
            place_special(*cell, kinds[i], [model, p] { return model->of_get_rand_symbol(p.row, p.col); });
            if (panel_game) {
                panel_game->of_init_symbol_single(p.row, p.col);
                if (panel_game->effects) panel_game->effects->of_play_movie_tool_create(p.row, p.col);
            }
        }
    }

    if (panel_up) panel_up->of_clear_bonus_moves();

    if (g->time_total > 0) {
        eng::Node* word = TUI::of_create_movie_by_csb_once(this, kWordReadyGo, g->visible_size.width / 2,
                                                           g->visible_size.height / 2, kReadyGoZ, g->fit_scale_w);
        if (word != nullptr) g->of_set_ui_by_country(word);
        g->play_sound(kSoundReadyGo);
    }

    const double gift = of_play_start_gift() ? kGiftSeconds : 0;
    if (treasure_tier() < 1)
        run_later(gift + kStartDelay, [this] { of_start(); });
    else
        run_later(gift + kTreasureBoxDelay, [this] { of_show_treasure_box(); });

    // The layout's own opening moves.
    if (layout_root_ != nullptr) {
        eng::ui::Timeline* timeline = timeline_on(layout_root_);
        if (timeline == nullptr) {
            timeline = eng::ui::LayoutReader::create_timeline(kLayout);
            if (timeline != nullptr) layout_root_->run_action(timeline);
        }
        if (timeline != nullptr) timeline->play(0, kLayoutOpenEnd, false);
    }

    run_later(kGirlIdleDelay, [this] {
        if (panel_up) panel_up->of_girl_idle();
    });
}

// ---- the start gift ----

bool LayerGame::of_play_start_gift() {
    if (g == nullptr || g->start_gift != kStartGift) return false;
    g->start_gift.clear();
    if (!g->level_model) return false;
    const std::vector<CellPos> cells = g->level_model->of_get_start_game_tool_create(1);
    if (cells.empty()) return false;
    const CellPos p = cells.front();

    const int h = eng::rand();
    const int l = eng::rand();
    const int kind = l % 4 == 0 ? special_kind::bomb : (h % 2 != 0 ? special_kind::row : special_kind::column);
    if (Cell* cell = board_cell(p)) place_special(*cell, kind, random_colour);

    // The special shows on its cell once its icon has landed there.
    auto land = [this, p] {
        if (!panel_game) return;
        panel_game->of_init_symbol_single(p.row, p.col);
        if (panel_game->effects) panel_game->effects->of_play_movie_tool_create(p.row, p.col);
    };

    const float w480 = g->fit_scale_w;
    eng::Node* box = TUI::of_create_movie_by_csb_retain(this, kGiftBoxLayout, g->visible_size.width / 2,
                                                        g->visible_size.height / 2, kGiftBoxZ, kGiftBoxScale * w480);
    if (box != nullptr) {
        box->set_name(kGiftBoxName);
        if (eng::Node* slot = TUI::of_find_by_name(box, kGiftBoxSlot)) {
            if (auto* spine = skel::SkeletonNode::make_from_files(kGiftSkeleton, kGiftAtlas, 1)) {
                spine->set_position(0, kGiftSkeletonY);
                spine->set_name(kGiftSkeletonName);
                slot->add_child(spine);
                spine->set_animation(0, "act_normal", false);
                spine->add_animation(0, "act_open", false, 0);
            }
        }
        // The box has done its part when the opening moves on; it does not stay over the
        // board for the rest of the level.
        box->run_action(eng::sequence({eng::delay(kGiftSeconds), eng::remove_self(true)}));
    }
    g->play_sound(kSoundDialogOut);

    eng::Node* icon_slot = TUI::of_find_by_name(box, kGiftIconSlot);
    eng::Sprite* icon = nullptr;
    if (icon_slot != nullptr && panel_game && panel_game->effect_layer != nullptr)
        icon = TUI::of_create_sprite_by_position_frame(icon_slot, 0, 0,
                                                       kind == special_kind::bomb ? kIconBomb : kIconLine, 0);
    if (icon == nullptr) {
        // No box to fly from: the special simply appears.
        land();
        return true;
    }
    icon->set_scale(kGiftIconStartScale);
    const eng::Vec2 target =
        icon_slot->to_node_space(panel_game->effect_layer->to_world_space(panel_game->cell_center(p.row, p.col)));
    icon->run_action(eng::sequence({
        eng::delay(kGiftIconWait),
        eng::call([this] { of_open_gift_box(); }),
        eng::scale_to(kGiftIconPopSeconds, kGiftIconPopScale),
        eng::spawn({eng::scale_to(kGiftFlightSeconds, kGiftIconEndScale),
                    eng::jump_to(kGiftFlightSeconds, target, kGiftJumpHeight, 1)}),
        eng::call(land),
        eng::remove_self(true),
    }));
    return true;
}

void LayerGame::of_open_gift_box() {
    eng::Node* box = child_by_name(kGiftBoxName);
    if (box == nullptr || g == nullptr) return;
    TUI::of_create_movie_by_csb_once(TUI::of_find_by_name(box, kGiftEffectSlot), kGiftBoxEffect, 0, 0, kGiftEffectZ, 1);
    g->play_sound(kSoundGiftBoxShow);
}

// ---- the treasure box ----

void LayerGame::of_show_treasure_box() {
    if (g == nullptr) return;
    const int tier = treasure_tier();
    const int file = tier >= 2 && tier <= 5 ? tier : 1;
    eng::Node* box = TUI::of_create_movie_by_csb_retain(this, kTreasureBoxPrefix + std::to_string(file) + ".csb",
                                                        g->visible_size.width / 2, g->visible_size.height / 2,
                                                        kTreasureBoxZ, g->fit_scale_w);
    if (box != nullptr) {
        box->set_name(kTreasureBoxName);
        TUI::of_find_by_name_set_visible(box, kTreasureMessage, false);
    }
    g->play_sound(kSoundGiftBoxShow);
    run_later(kTreasureBoxSeconds, [this] { of_give_treasure_tools(); });
}

void LayerGame::of_give_treasure_tools() {
    run_later(kTreasureToolsSeconds, [this] { of_start(); });
    eng::Node* box = child_by_name(kTreasureBoxName);
    if (box == nullptr || g == nullptr) return;

    const int tier = treasure_tier();
    std::vector<TreasureSpecial> specials = treasure_specials(tier);
    if (!specials.empty() && g->event_tracker) g->event_tracker->of_add_magic_used("treasure" + std::to_string(tier));
    for (TreasureSpecial& s : specials)
        if (s.kind == 0) s.kind = line_kind();

    const std::vector<CellPos> cells =
        g->level_model ? g->level_model->of_get_start_game_tool_create(static_cast<std::int32_t>(specials.size()))
                       : std::vector<CellPos>{};
    for (std::size_t i = 0; i < cells.size() && i < specials.size(); ++i) {
        const CellPos p = cells[i];
        Cell* cell = board_cell(p);
        if (cell == nullptr) continue;
        const int kind = specials[i].kind;
        place_special(*cell, kind, random_colour);

        auto land = [this, p] {
            if (!panel_game) return;
            panel_game->of_init_symbol_single(p.row, p.col);
            if (panel_game->effects) panel_game->effects->of_play_movie_tool_create(p.row, p.col);
        };
        eng::Node* from = TUI::of_find_by_name(box, specials[i].node);
        eng::Node* layer = panel_game ? panel_game->effect_layer : nullptr;
        eng::Sprite* icon = nullptr;
        if (from != nullptr && layer != nullptr && from->parent() != nullptr) {
            const eng::Vec2 at = layer->to_node_space(from->parent()->to_world_space(from->position()));
            icon = TUI::of_create_sprite_by_position_frame(layer, at.x, at.y, icon_of(kind), kTreasureIconZ);
        }
        if (icon == nullptr) {
            land();
            continue;
        }
        const eng::Vec2 scale = panel_game->sprite_scale;
        icon->run_action(eng::sequence({
            eng::spawn({eng::jump_to(kTreasureFlightSeconds, panel_game->cell_center(p.row, p.col),
                                     kTreasureJumpHeight * g->fit_scale_w, 1),
                        eng::scale_to(kTreasureFlightSeconds, scale.x, scale.y)}),
            eng::call(land),
            eng::remove_self(true),
        }));
    }
    box->remove_from_parent(true);
}
