#!/usr/bin/env python3
"""Stand-in art of the game: sprite sheets, plain pictures and skeleton descriptions.

    python3 tools/art/make_art.py [asset folder]      (default: the project's assets/)

Writes, inside the asset folder:
  - pic/<sheet>.plist + pic/<sheet>.png for every sheet in SHEETS: an ordinary XML property
    list (format 2: a "frames" dictionary of frame rectangles, a "metadata" dictionary naming
    the picture) and its PNG atlas of flat-coloured tiles, one per frame;
  - the plain pictures in PICTURES (textures the game loads by file name, not by frame);
  - spine/<name>.skeleton.json for every skeleton in SKELETONS: the engine stand-in's
    description (size, skins, animations with durations) that sits beside the skeleton file
    and atlas the game names (see platform/FORMATS.md);
  - <layout>.json for every layout in LAYOUTS (the board's cell-view movies and nodes, with
    the node names the code looks up) and the particle lists in PARTICLES.

The tiles' colours only tell frames apart; what binds is each frame's name and size. The
output is deterministic, so running the script twice changes nothing.

To add a picture, add its name to the sheet's list below (with a size when it is not the
sheet's default); to add an animation or a skin, add it to the skeleton's entry. Run the
script again and commit the regenerated files. tests/frontend/ArtAssetsTest.cpp checks that
every picture name the game's code makes has a frame and that every skeleton has what the
screens play.

Only Python's standard library is used (zlib and struct for the PNG files).
"""
import hashlib
import json
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------
# Sheets. Each frame is (name, width, height) or (name, width, height, source_w, source_h):
# with a source size the frame is stored trimmed (a smaller tile standing for a picture of
# the source size, centred), used for the few screen-sized pictures.

PIECE = 128  # the board draws every piece in a 128-unit space (cell size / 128 is its scale)
COLOURS = range(8)  # colour symbols 0..7


def frames(names, w=PIECE, h=PIECE):
    return [(n, w, h) for n in names]


def symbol_frames():
    out = []
    # Plain symbols and every coloured special (Cell::of_get_tex_file_symbol and
    # of_get_special_tex; the flag of the first turns line blasters into plain symbols).
    for prefix in ("f", "row", "col", "bomb", "fish", "timer_bomb", "egg", "luck"):
        out += frames(f"{prefix}{c}.png" for c in COLOURS)
    out += frames(["same.png", "wheel.png"])  # colour bomb and wheel on their holder
    out += frames(f"fish{c}_1.png" for c in COLOURS)  # second frame of a flying fish
    # Overlays of a piece (Cell::of_get_overlay_tex): the timer bomb's counter 0..30 and the
    # +5 marks; decorations of the cell view: line movie frames, second colour, coins.
    out += frames((f"num{t}.png" for t in range(31)), 40, 48)
    out += frames(["add5seconds.png", "add5moves.png"], 56, 56)
    out += frames(f"symbol_line{i}.png" for i in range(4))
    out += frames(["change.png"])
    out += frames(["coin1.png", "coin2.png"], 48, 48)
    return out


def obstacle_frames():
    out = []
    # Stones of sub-kind 0: plain by hit points 1..5, coloured by colour 0..7 and hit points.
    out += frames(f"stone{hp}.png" for hp in range(1, 6))
    out += frames(f"stone_color{c}_{hp}.png" for c in COLOURS for hp in range(1, 6))
    out += frames(["stone_oil.png"])
    out += frames(f"hardstone{hp}.png" for hp in range(1, 6))
    out += frames(f"mushroom{hp}.png" for hp in range(1, 3))
    out += frames(f"lotus{hp}.png" for hp in range(0, 3))  # a lotus shows at 0 hit points too
    # The stone family (kind 11).
    out += frames(f"move_stone{hp}.png" for hp in range(1, 6))
    out += frames(f"move_static_stone{hp}.png" for hp in range(1, 6))
    out += frames(f"hard_move_stone{hp}.png" for hp in range(1, 6))
    # Bottles: empty at 2 hit points, then showing their colour; "bottle-1.png" is the
    # colourless bottle at 1 hit point, which only a damaged board can hold.
    out += frames(["bottle_empty.png"] + [f"bottle{c}.png" for c in range(-1, 6)])
    # Board layers and covers drawn over or under a piece.
    out += frames(f"jelly{n}.png" for n in range(1, 6))
    out += frames(["jellybear_frame.png"])
    out += frames(f"lock{n}.png" for n in range(1, 4))
    out += frames(f"oil{n}.png" for n in range(1, 3))
    out += frames(f"moveoil{n}.png" for n in range(1, 3))
    out += frames(["wind.png", "wind_broken.png"])
    # The footcloth under a piece (layout csb/tessarune_ui_spine_symbol/symbol_footcloth.csb).
    out += frames(["symbol_footcloth.png"])
    # Charge stones: the tool they give (0..7) and their colour frame (0..7).
    out += frames((f"charge_tool_{t}.png" for t in range(8)), 96, 96)
    out += frames(f"symbol_charge_frame{c}.png" for c in COLOURS)
    # Pictures of the cell view's movies (LAYOUTS below): chocolate, the bug, the layers of
    # the two cakes, the colour factories by colour and stage, the charge stone, the firefly.
    out += frames(["symbol_chocolate1.png", "symbol_chocolate2.png", "symbol_ghost0.png",
                   "symbol_ghost1.png", "symbol_stone_40.png"])
    out += frames((f"cakebomb_a_layer{j}.png" for j in range(1, 4)), 64, 64)
    out += frames((f"cakebomb_b_layer{j}.png" for j in range(1, 7)), 64, 64)
    out += frames(f"factory_{c}_{k}.png" for c in range(6) for k in range(1, 4))
    out += frames((f"symbol_baomihua{i}.png" for i in range(1, 6)), 96, 96)
    # Coverings (a frame stretched over the covered cells, the tick when it is full) and big
    # stones (one picture over the whole block, 2x2 or 3x3 cells, and a mark per hit).
    out += frames(["covering_frame.png"], 64, 64)
    out += frames(["covering_right.png"], 64, 64)
    out += frames((f"bigstone{n}.png" for n in range(1, 5)), 2 * PIECE, 2 * PIECE)
    out += frames((f"bigstone{n}.png" for n in range(5, 9)), 3 * PIECE, 3 * PIECE)
    out += frames(["bigstone_collect.png"], 24, 24)
    return out


def target_frames():
    # Target pictures of the display list and the flights that are not piece pictures
    # (the others, "f0.png", "jelly1.png", "lock1.png", ... are frames of their own sheets).
    names = ["target_score.png", "target_line.png", "target_bomb.png", "target_same.png",
             "target_line_line.png", "target_bomb_bomb.png", "target_bomb_line.png",
             "target_same_same.png", "target_same_line.png", "target_same_bomb.png",
             "target_stone1.png", "target_stone_10.png", "target_stone_20.png",
             "target_bear.png", "target_firefly.png", "target_move_static_stone.png",
             "target_hard_move_stone.png", "target_bottle.png",
             "chocolate1.png", "footcloth.png", "f12.png", "f13.png"]
    names += [f"target_collect{t}.png" for t in range(1, 10)]
    names += [f"target_bigstone_type{t}.png" for t in range(1, 9)]
    return frames(names)


def map_frames():
    out = []
    # Board tiles, the frame around the playable area (quarter pieces), walls, exits, roads.
    out += frames(["map_cell_1.png", "map_cell_2.png"])
    out += frames(["map_exit.png"], PIECE, 48)
    out += frames((f"map_bar_outer_{i}.png" for i in range(4)), 64, 64)
    out += frames((f"map_bar_inner_{i}.png" for i in range(4)), 64, 64)
    out += frames(["map_bar_left.png", "map_bar_right.png", "map_bar_top.png",
                   "map_bar_below.png"], 64, 64)
    out += frames(["map_bar_d0.png"], 24, PIECE)  # wall on a cell's right side
    out += frames(["map_bar_d1.png"], PIECE, 24)  # wall on a cell's top side
    out += frames(["map_road_bar.png", "map_road_angle.png"])
    # The feed-link doors' two halves (layouts csb/tessarune_effect_2021/eff_door*.csb): the
    # front over the pieces, the back behind them, across the top edge of a cell.
    out += frames(["eff_door_front.png", "eff_door_back.png"], PIECE, 40)
    # The shared empty frame of the board's layers and of pieces drawn by other means.
    out += frames(["batch_back_128.png"])
    # Board effects: masks and beams, the timer-bomb blast, cell light, coin spin, bursts.
    out += frames(["effect_white_128.png", "effect_white_128_head.png",
                   "effect_bomb_timer_exp.png", "effect_map_cell_light.png"])
    out += frames((f"effect_coin_turn{k}.png" for k in range(10)), 64, 64)
    out += frames(f"movie_f{k}_0000{i}.png" for k in COLOURS for i in range(8))
    out += frames(["eff_same_daiji.png"], 160, 160)  # the glow behind a colour bomb
    # Frames of the board effects' movies (csb/tessarune_effect_2021/eff_*.csb): the made
    # special's ring and sparks, a beam per colour style across the whole board, the bomb
    # blasts and the turning smoke light, the charge ring and the colour-bomb glow.
    out += frames(["eff_hecheng_ring.png", "eff_juneng_ring.png", "eff_same_exp_glow.png",
                   "eff_bomb_smoke_light.png"])
    out += frames(["eff_hecheng_spark.png"], 48, 48)
    # The colour-bomb beam's light running along its strip, and its hit on the aim.
    out += frames(["eff_same_fly_light.png"], 128, 48)
    out += frames(["eff_same_exp_end_ring.png"])
    out += [(f"eff_line_beam{k}.png", 128, 8, 1280, 80) for k in range(6)]
    out.append(("eff_bomb_blast.png", 96, 96, 384, 384))
    out.append(("eff_bomb_big_blast.png", 100, 100, 1000, 1000))
    # The in-level boosters' movies (csb/tessarune_effect_2021/eff_magic/eff_tool_*_do.csb):
    # the hammer's head, the bomb before its blast, the colour bomb's wheel.
    out += frames(["eff_tool_hammer.png", "eff_tool_bomb.png", "eff_tool_same.png"])
    return out


def ui_frames():
    out = []
    # Frames of the shipped layouts (loading curtain, top banner).
    out.append(("loading_leaf_left.png", 70, 192, 700, 1920))
    out.append(("loading_leaf_right.png", 70, 192, 700, 1920))
    out.append(("message_top_back.png", 1000, 160))
    # Level map: level buttons (locked, and unlocked without / with stars, normal and
    # selected, each with a boss form), the current-level marker and the gift mark.
    buttons = ["m_button_lock"] + [f"m_button_star{n}_{s}" for n in (0, 1) for s in (0, 1)]
    out += frames([b + ".png" for b in buttons] + [b + "_boss.png" for b in buttons], 200, 200)
    out += frames(["stage_map_current.png"], 96, 120)
    out += frames(["m_button_gift.png"], 96, 96)
    out += dialog_frames()
    out += level_end_frames()
    out += frontend_dialog_frames()
    out += race_and_album_frames()
    out += home_frames()
    out += map_and_bar_frames()
    return out


def map_and_bar_frames():
    out = []
    # Level map page: the sky behind the map, its drifting cloud, one page of the road (a
    # page is 19200 units high), the circles and sparkles that repeat with the page, the
    # coming-soon sign above the last level, the setting button and its panel's back.
    out.append(("map_sky.png", 108, 192, 1080, 1920))
    out += frames(["map_cloud.png"], 400, 200)
    out.append(("map_page_back.png", 54, 960, 1080, 19200))
    out += frames(["map_back_circle.png"], 240, 240)
    out += frames(["map_sparkle.png"], 64, 64)
    out += frames(["map_coming_soon.png"], 600, 200)
    out += frames(["map_button_setting.png"], 140, 140)
    out += frames(["map_setting_back.png"], 160, 400)
    # Top bar: its back, the coin and life icons with the add sign, the spin, race, treasure
    # and album buttons, the race reward's mark, the star award box (progress bar, closed box,
    # open button).
    out.append(("topbar_back.png", 108, 16, 1080, 160))
    out += frames(["topbar_coin.png", "topbar_life.png"], 80, 80)
    out += frames(["topbar_add.png"], 64, 64)
    out += frames(["topbar_spin.png", "topbar_competition.png", "topbar_treasure.png",
                   "topbar_photoes.png"], 140, 140)
    out += frames(["topbar_collect.png"], 60, 60)
    out += frames(["award_box_progress_back.png", "award_box_progress_bar.png"], 180, 30)
    out += frames(["award_box_closed.png", "award_box_open.png"], 140, 140)
    return out


def home_frames():
    # Account dialog: the waiting movie's turning ring while a new id is bound. (The home
    # page's own pictures are plain files, PICTURES: it shows before any sheet is loaded.)
    return frames(["effect_progressing.png"], 160, 160)


# The award icons: the award text's names (coins of three sizes, the six boosters, lives).
AWARD_ICONS = ["coin_big", "coin_normal", "coin_little", "hammer", "bomb", "same",
               "beforelineline", "beforesame", "beforebombbomb", "life_unlimited", "life_one"]


# The continue dialog's fail reasons, each with a title of its own.
CONTINUE_REASONS = ["outmove", "outtime", "bug_escape"]


def dialog_frames():
    out = []
    # What the level scene's dialogs share: the darkened backdrop, the panel, the turning
    # sunlight, the close and the green buttons.
    out.append(("dialog_back.png", 108, 192, 1080, 1920))
    out.append(("dialog_panel_back.png", 90, 100, 900, 1000))
    out.append(("dialog_sunlight.png", 90, 90, 900, 900))
    out += frames(["button_close.png"], 100, 100)
    out += frames(["button_green.png"], 360, 140)
    # Award dialog: a gift's back and its icons (the booster purchase dialog shows the
    # boosters' ones); the coin beside a price, the pack-count badge.
    out += frames(["award_gift_back.png"], 150, 150)
    out += frames((f"icon_{n}.png" for n in AWARD_ICONS), 120, 120)
    out += frames(["icon_coin_small.png"], 64, 64)
    out += frames(["magic_count_back.png"], 80, 80)
    # Pause dialog: the leaving buttons and the faces of the sound and music switches.
    out += frames(["button_home.png", "button_retry.png"], 360, 140)
    out += frames([f"switch_{s}_{f}.png" for s in ("sound", "music") for f in ("on", "off")], 140, 140)
    # Continue dialog: the title and the icon of each fail reason, the video button.
    out += frames([f"continue_title_{r}.png" for r in CONTINUE_REASONS], 600, 100)
    out += frames([f"continue_icon_{i}.png" for i in ("5m", "20s", "killbug")], 160, 160)
    out += frames(["button_video.png"], 200, 120)
    # Life purchase and rating dialogs: the state texts, the stars.
    out += frames([f"text_life_{t}.png" for t in ("unlimited", "full", "next")], 400, 60)
    out += frames(["rate_stars.png"], 500, 100)
    # Level-start dialog: the level plate, a pre-level booster's back, bubble, selected mark,
    # add sign and lock, a target's slot and tick, the treasure button, the suggestion hand.
    out += frames(["selectmagic_level_back.png"], 400, 100)
    out += frames(["magic_before_back.png", "magic_paopao.png"], 180, 180)
    out += frames(["magic_selected_mark.png", "magic_lock.png"], 80, 80)
    out += frames(["magic_add.png"], 64, 64)
    out += frames(["target_slot_back.png"], 160, 160)
    out += frames(["target_right.png"], 56, 56)
    out += frames(["treasure_map_button.png"], 160, 160)
    out += frames(["help_hand.png"], 120, 120)
    # Effect movies: the opening box's light ring, the purchase glow, stars.
    out.append(("eff_light_ring.png", 40, 40, 400, 400))
    out.append(("eff_glow_round.png", 24, 24, 240, 240))
    out += frames(["eff_star.png"], 48, 48)
    return out


def level_end_frames():
    out = []
    # The level end: the titles of the win and fail effects in both languages, the lost
    # life and the "tap to go on" text of the result dialogs, the wallet bar and the level's
    # coin plate of the success dialog, its award box (closed, openable), bar and star, the
    # video offer's gift box and the succ_box gift.
    out += frames([f"finish_title_{r}_{lang}.png" for r in ("win", "fail") for lang in ("en", "zh")], 500, 120)
    out += frames(["finish_life_reduce.png"], 200, 100)
    out += frames(["finish_text_continue.png"], 500, 60)
    out += frames(["finish_coin_bar_back.png"], 500, 100)
    out += frames(["finish_coin_frame.png"], 400, 120)
    out += frames(["finish_award_star.png"], 80, 80)
    out += frames(["finish_video_gift_box.png"], 240, 240)
    out += frames(["finish_succ_box_gift.png"], 300, 300)
    return out


def frontend_dialog_frames():
    out = []
    # The front end's dialogs. Shared: the video mark on a video button, the second button
    # colour, the clock beside a time left.
    out += frames(["icon_video.png"], 64, 64)
    out += frames(["button_orange.png"], 360, 140)
    out += frames(["treasure_clock.png"], 64, 64)
    # Spin wheel: the wheel (sector i at i x 45 degrees), its pointer, the free and paid
    # buttons, the hand that points at the paid button.
    out.append(("spin_wheel.png", 76, 76, 760, 760))
    out += frames(["spin_pointer.png"], 120, 160)
    out += frames(["spin_button_free.png", "spin_button_coin.png"], 360, 140)
    out += frames(["spin_aim_hand.png"], 120, 120)
    # Seven-day login: a day's box, the big seventh box, today's mark, the lock, the light.
    out += frames(["sevenday_box_back.png", "sevenday_checked.png"], 220, 260)
    out += frames(["sevenday_box7_back.png"], 500, 300)
    out += frames(["sevenday_lock.png"], 64, 64)
    out.append(("sevenday_light.png", 30, 30, 300, 300))
    # Treasure streak: the five tier boxes with their disabled looks, a step counted or not,
    # the progress bar and its back.
    out += frames((f"treasure_box{i}{look}.png" for i in range(1, 6) for look in ("", "_gray")), 140, 140)
    out += frames(["treasure_step_on.png", "treasure_step_off.png"], 48, 48)
    out += frames(["treasure_progress_back.png", "treasure_progress_bar.png"], 600, 48)
    # Snowman: the panel's back, the start dialog's picture, the stage bar, the three gift
    # boxes and their tip.
    out.append(("snowman_panel_back.png", 108, 42, 1080, 420))
    out.append(("snowman_start_picture.png", 50, 50, 500, 500))
    out += frames(["snowman_bar_back.png", "snowman_bar_fill.png"], 600, 40)
    out += frames((f"snowman_gift_box{i}.png" for i in range(3)), 100, 100)
    out += frames(["snowman_gift_msg.png"], 300, 160)
    return out


def race_and_album_frames():
    out = []
    # Ranking race: the title and time plates, the start dialog's trophy, a row's frames
    # (a rival's, the player's), the medals of the first three and the plate of a rank
    # number, the reward boxes of the four bands, the two headers, the race-point icon.
    out += frames(["rank_title_back.png"], 600, 120)
    out += frames(["rank_time_frame.png"], 400, 80)
    out.append(("rank_trophy.png", 30, 30, 300, 300))
    out.append(("rank_row_other.png", 88, 14, 880, 140))
    out.append(("rank_row_self.png", 88, 14, 880, 140))
    out += frames(["rank_medal1.png", "rank_medal2.png", "rank_medal3.png", "rank_medal_other.png"], 90, 90)
    out += frames((f"rank_box{k}.png" for k in range(1, 5)), 100, 100)
    out += frames(["rank_header_man.png", "rank_header_woman.png"], 100, 100)
    out += frames(["rank_score_icon.png"], 60, 60)
    # Photo album (drawn for a 480 x 800 screen): its back and title, a list entry's back and
    # open button, the frame of the one-photo view, the lower panel with the finished book,
    # the three gift boxes with their progress badge and tip.
    out.append(("photo_album_back.png", 48, 80, 480, 800))
    out += frames(["photo_album_title.png"], 300, 70)
    out.append(("photo_template_back.png", 37, 42, 371, 425))
    out.append(("photo_open_detail.png", 37, 42, 371, 425))
    out.append(("photo_frame.png", 42, 42, 420, 420))
    out.append(("photo_panel_down.png", 48, 14, 480, 140))
    out += frames(["photo_book.png"], 200, 120)
    out += frames((f"photo_gift_box{k}.png" for k in range(1, 4)), 100, 100)
    out += frames(["photo_gift_number.png"], 70, 36)
    out += frames(["photo_gift_tip.png"], 220, 120)
    return out


def particle_frames():
    # Debris pictures of the clearing effects. They are rectangles of the board's shared
    # particle atlas, so they live in that atlas's own sheet.
    names = ["particle_jelly1.png", "particle_jelly2.png",
             "particle_lock1.png", "particle_lock2.png", "particle_lock3.png",
             "particle_moveoil1.png", "particle_oil1.png", "particle_oil2.png",
             "particle_chocolate1.png", "particle_chocolate2.png", "particle_stone_oil.png",
             "particleother_symbol_light.png", "particle_firefly.png",
             "particle_mushroom1.png", "particle_mushroom2.png"]
    for family in ("move_stone", "hard_move_stone", "move_static_stone", "stone", "hardstone"):
        names += [f"particle_{family}{k}.png" for k in range(1, 6)]
    names += [f"particle_stone_color{c}_{k}.png" for c in range(6) for k in range(1, 6)]
    for family in ("egg", "f", "luck"):
        names += [f"particle_{family}{c}.png" for c in COLOURS]
    return frames(names, 32, 32)


# Sheet path (without extension) -> frames. The first five are the preload list's
# ("config/apple_resource_loading_file_list").
SHEETS = {
    "pic/game_map": map_frames(),
    "pic/game_symbol": symbol_frames(),
    "pic/game_obstacle": obstacle_frames(),
    "pic/game_target": target_frames(),
    "pic/ui_common": ui_frames(),
    "pic/hetu/hetu_particle": particle_frames(),
}

# Plain pictures loaded by file name: path -> (width, height, rgba).
PICTURES = {
    "pic/tov/black_tex.png": (16, 16, (0, 0, 0, 255)),       # the tutorial's darkening mask
    "pic/tov/steak.png": (64, 16, (255, 255, 255, 255)),     # texture of the coin streak
    "pic/tov/white_256.png": (256, 256, (255, 255, 255, 255)),  # the touched piece's highlight
    "particle_clear/particle_line_sweep.png": (32, 32, (255, 255, 255, 255)),  # a line beam's sweep
    # The home page shows while the sheets are still being preloaded, so its pictures are
    # files of their own: the background (drawn 10 times larger) and the logo in each
    # language (twice larger), the loading bar in its frame, the play, account and policy
    # buttons.
    "pic/home/home_background.png": (108, 192, (110, 190, 230, 255)),
    "pic/home/home_logo_en.png": (350, 150, (250, 180, 60, 255)),
    "pic/home/home_logo_zh.png": (350, 150, (240, 160, 50, 255)),
    "pic/home/home_loading_frame.png": (700, 80, (90, 60, 40, 255)),
    "pic/home/home_loading_bar.png": (680, 60, (120, 220, 90, 255)),
    "pic/home/home_button_play.png": (420, 180, (80, 200, 80, 255)),
    "pic/home/home_button_account.png": (120, 120, (200, 200, 240, 255)),
    "pic/home/home_button_policy.png": (300, 60, (230, 230, 230, 255)),
    # One tile of the home page's garden test map (a 9 x 9 grid of these).
    "home_test_map_big/home_background__01.png": (1000, 1000, (96, 160, 80, 255)),
}

# The photo album's pictures, loaded by file: each photo (its picture, its name with and
# without the "zh" suffix, its text in "en" and "zh"), the names of the album's empty
# places (id "999"), and the mask and border of each of the 16 pieces.
PHOTO_IDS = ["001", "002", "003"]
PHOTO_SIZE = 400  # the one-photo view's photo; its pieces lie on a 4 x 4 grid of 100
PIECE_PICTURE = 130  # a piece's mask and border: its square of the grid and its tabs


def photo_pictures():
    out = {}
    def add(path, w, h):
        out[path] = (w, h, colour_of(path))
    for p in PHOTO_IDS:
        add(f"photoes/pic/{p}/{p}_normal.png", PHOTO_SIZE, PHOTO_SIZE)
        for lang in ("en", "zh"):
            add(f"photoes/pic/{p}/{p}_text_{lang}.png", 400, 80)
    for p in PHOTO_IDS + ["999"]:
        add(f"photoes/pic/{p}/photo_name_{p}.png", 300, 50)
        add(f"photoes/pic/{p}/photo_name_{p}_zh.png", 300, 50)
    for n in range(16):
        add(f"photoes/ui/001_{n}.png", PIECE_PICTURE, PIECE_PICTURE)
        add(f"photoes/ui/001_{n}_1.png", PIECE_PICTURE, PIECE_PICTURE)
    return out


# ---------------------------------------------------------------------------------------
# Skeletons: skeleton file the game names -> description. Durations in seconds.

SPECIAL_SKINS = ([f"row{c}" for c in COLOURS] + [f"col{c}" for c in COLOURS] +
                 [f"bomb{c}" for c in COLOURS] + ["same", "wheel"])

SKELETONS = {
    # Specials on the board: one skin per special name (Cell::of_get_special_name).
    "spine/spine_symbol.json": {
        "size": [128, 128],
        "skins": ["default"] + SPECIAL_SKINS,
        "animations": [("normal", 1.0)],
    },
    # The panda: target icons and freed jelly bears, and the bears on the board.
    "spine/panda.json": {
        "size": [120, 140],
        "animations": [("idle", 1.2), ("jump", 0.8), ("laugh", 1.0), ("wave", 1.0),
                       ("nervous1", 1.0), ("scratchhead", 1.2), ("win", 1.0),
                       ("idle_heng1", 1.5), ("idle_shu1", 1.5)],
    },
    # The girl of the top panel and of the level-end dialogs.
    "spine/QTV_girl.skel": {
        "size": [300, 400],
        "animations": [("idle1", 2.0), ("idle2", 1.5), ("kaixin", 1.0),
                       ("shengli1", 1.2), ("shengli2", 1.5), ("shibai1", 1.2),
                       ("shibai2", 1.5), ("jinzhang1", 1.0), ("jinzhang2", 1.5),
                       ("UI_shengli", 2.0), ("UI_shibai", 2.0)],
    },
    # The snowman event's building: one idle per stage 0..6, one growth per stage 1..6.
    "spine/snowman.skel": {
        "size": [400, 500],
        "animations": [(f"status_stage{k}", 1.5) for k in range(7)] +
                      [(f"grew_stage{k}", 1.2) for k in range(1, 7)],
    },
    # The award dialog's gift box.
    "spine/GiftBox.skel": {
        "size": [200, 220],
        "animations": [("act_enter", 0.5), ("act_jump", 0.8), ("act_exit", 0.6)],
    },
    # The video gift box of the board, the lower panel and the level-end offers.
    "spine/ad/lihe.skel": {
        "size": [160, 160],
        "animations": [("act_normal", 1.0), ("act_open", 0.8)],
    },
}
# The top panel's progress cat, one skeleton per stage 1..3.
for _stage in (1, 2, 3):
    SKELETONS[f"spine/cat/cat{_stage}.skel"] = {"size": [160, 160], "animations": [("animation", 1.0)]}


# ---------------------------------------------------------------------------------------
# Layouts: layout path the game names -> description (platform/FORMATS.md, "Layouts"). The
# cell view's movies and nodes; only their node names and timelines bind. Positions are in
# the 128-unit space of a piece: a movie on a piece stands at its centre, so its pictures
# are placed around (0, 0).

SYMBOL_CSB = "csb/tessarune_ui_spine_symbol/"


def sprite(name, frame, position=(0, 0), **more):
    node = {"kind": "Sprite", "name": name, "frame": frame, "position": list(position)}
    node.update(more)
    return node


def group(name, children, position=(0, 0), **more):
    node = {"kind": "Node", "name": name, "position": list(position), "children": children}
    node.update(more)
    return node


def track(node, prop, keys):
    return {"node": node, "property": prop,
            "keys": [{"frame": f, "value": v} for f, v in keys]}


def layout(root, length=0, tracks=()):
    doc = {"format": "tovgame-layout", "version": 1, "root": root}
    if length:
        doc["timeline"] = {"length": length, "tracks": list(tracks)}
    return doc


def cell_view_layouts():
    out = {}
    # Chocolate, shown on its first frame; the second frame is its crumble.
    for level in (1, 2):
        name = f"symbol_chocolate{level}"
        out[SYMBOL_CSB + name + ".csb"] = layout(
            group(name, [sprite("sp_chocolate", f"symbol_chocolate{level}.png")]), 30,
            [track("sp_chocolate", "scale", [(0, 1), (30, 0.92)])])
    # The bug, and the two goods, looping.
    out[SYMBOL_CSB + "symbol_ghost.csb"] = layout(
        group("symbol_ghost", [sprite("sp_ghost", "symbol_ghost0.png")]), 40,
        [track("sp_ghost", "frame", [(0, "symbol_ghost0.png"), (20, "symbol_ghost1.png"),
                                     (40, "symbol_ghost0.png")])])
    for goods in (12, 13):
        out[SYMBOL_CSB + f"symbol_f{goods}.csb"] = layout(
            group(f"symbol_f{goods}", [sprite("sp_goods", f"f{goods}.png")]), 60,
            [track("sp_goods", "scale", [(0, 1), (30, 1.08), (60, 1)])])
    # Cakes: a movie at the centre of the 2x2 block, one quarter per stone (anchor, above
    # it, above right, right), each with one picture per hit point.
    quarters = [(-64, -64), (-64, 64), (64, 64), (64, -64)]
    for cake, layers in (("a", 3), ("b", 6)):
        angles = [group(f"node_angle{i}", [sprite(f"sp_layer{j}", f"cakebomb_{cake}_layer{j}.png")
                                           for j in range(1, layers + 1)], quarters[i])
                  for i in range(4)]
        out[SYMBOL_CSB + f"cakebomb/cakebomb_{cake}.csb"] = layout(
            group(f"cakebomb_{cake}", angles), 60,
            [track(f"node_angle{i}", "scale", [(0, 1), (30, 1.03), (60, 1)]) for i in range(4)])
    # Colour factories by colour 0..5 and stage 1..3.
    for c in range(6):
        for k in range(1, 4):
            name = f"factory_{c}_{k}"
            out[SYMBOL_CSB + name + ".csb"] = layout(
                group(name, [sprite("sp_factory", f"{name}.png")]), 60,
                [track("sp_factory", "rotation", [(0, 0), (30, 4), (60, 0)])])
    # The charge stone: its picture, then the nodes the board fills with the ring, the
    # colour frame and the tool, in drawing order.
    out[SYMBOL_CSB + "symbol_stone_40_node.csb"] = layout(
        group("symbol_stone_40_node", [sprite("sp_stone", "symbol_stone_40.png"), group("node_bar", []),
                                       group("node_frame", []), group("node_tool", [])]), 60,
        [track("node_tool", "scale", [(0, 1), (30, 1.05), (60, 1)])])
    # The firefly: one picture per hit point 1..5.
    out[SYMBOL_CSB + "symbol_baomihua.csb"] = layout(
        group("symbol_baomihua", [sprite(f"sp_baomihua{i}", f"symbol_baomihua{i}.png") for i in range(1, 6)]),
        60, [track("", "opacity", [(0, 255), (30, 220), (60, 255)])])
    # The glow behind a colour bomb.
    out["csb/tessarune_effect_2021/eff_same_daiji.csb"] = layout(
        group("eff_same_daiji", [sprite("sp_daiji", "eff_same_daiji.png")]), 120,
        [track("sp_daiji", "rotation", [(0, 0), (120, 360)])])
    # A covering, from its anchor's bottom-left corner: the stretched frame, the collect
    # target in its middle (the colour's picture goes beside the demo picture), the counter
    # and the tick.
    target = group("node_covering_collect_target", [
        group("node_symbol", [sprite("sp_target_single_demo", "f0.png", (0, 20))]),
        {"kind": "Text", "name": "label_real", "text": "0", "font_size": 40, "position": [0, -48]},
        sprite("sp_right", "covering_right.png", (0, -48), visible=False)], (128, 128))
    out[SYMBOL_CSB + "symbol_covering_top.csb"] = layout(group("symbol_covering_top", [
        {"kind": "Scale9Sprite", "name": "sp_convering_frame", "frame": "covering_frame.png",
         "anchor": [0, 0], "position": [0, 0], "size": [256, 256], "cap_insets": [16, 16, 32, 32]},
        target]))
    # Big stones, from the anchor's bottom-left corner: the block's picture and a mark per
    # hit still needed, four to a row across the top.
    for n in range(1, 9):
        cells = 2 if n <= 4 else 3
        side = cells * PIECE
        marks = [sprite(f"sp_collect{i}", "bigstone_collect.png",
                        (side / 2 + (i % 4 - 1.5) * 28, side - 20 - (i // 4) * 28)) for i in range(16)]
        out[SYMBOL_CSB + f"bigstone/node_bigstone{n}.csb"] = layout(group(
            f"node_bigstone{n}", [sprite("sp_bigstone", f"bigstone{n}.png", anchor=[0, 0])] + marks,
            size=[side, side]))
    return out


def flight_and_clearing_layouts():
    out = {}
    effect = "csb/tessarune_effect_2021/"
    # The colour-bomb beam's fly movie stands at the far end of the strip: its light runs
    # from the colour bomb (up to five cells back) to the aim and glows there while the
    # beam lasts (1.6 s).
    out[effect + "eff_same_fly.csb"] = layout(
        group("eff_same_fly", [sprite("sp_fly_light", "eff_same_fly_light.png", (-640, 0))]), 96,
        [track("sp_fly_light", "position", [(0, [-640, 0]), (8, [0, 0])]),
         track("sp_fly_light", "scale", [(8, 1), (20, 1.3), (96, 1)]),
         track("sp_fly_light", "opacity", [(0, 255), (80, 255), (96, 0)])])
    # The beam's hit on its aim: a ring that grows and fades.
    out[effect + "eff_same_exp_end.csb"] = layout(
        group("eff_same_exp_end", [sprite("sp_ring", "eff_same_exp_end_ring.png")]), 30,
        [track("sp_ring", "scale", [(0, 0.4), (30, 1.3)]),
         track("sp_ring", "opacity", [(0, 255), (30, 0)])])
    # A firefly's bottle, emptied, flies up turning and fades.
    out[SYMBOL_CSB + "symbol_baomihua_bottle_throw.csb"] = layout(
        group("symbol_baomihua_bottle_throw", [sprite("sp_bottle", "symbol_baomihua1.png")]), 40,
        [track("sp_bottle", "position", [(0, [0, 0]), (40, [0, 160])]),
         track("sp_bottle", "rotation", [(0, 0), (40, 180)]),
         track("sp_bottle", "opacity", [(0, 255), (40, 0)])])
    return out


LAYOUTS = {**cell_view_layouts(), **flight_and_clearing_layouts()}

# Particle lists: path -> emitter properties (platform/FORMATS.md, "Particle systems").
PARTICLES = {
    # The stars around a colour bomb, for ever.
    "particle/play_effect_particle_daoju_star.plist": {
        "duration": -1, "maxParticles": 12, "particleLifespan": 0.8, "particleLifespanVariance": 0.2,
        "emitterType": 0, "angle": 90, "angleVariance": 180, "speed": 30, "speedVariance": 10,
        "gravityx": 0, "gravityy": 0, "startParticleSize": 16, "startParticleSizeVariance": 4,
        "finishParticleSize": 2, "finishParticleSizeVariance": 0,
        "sourcePositionVariancex": 40, "sourcePositionVariancey": 40,
        "startColorRed": 1, "startColorGreen": 0.95, "startColorBlue": 0.6, "startColorAlpha": 1,
        "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "textureFileName": "pic/hetu/hetu_particle.png",
    },
}


def burst(duration, count, life, speed, size, gravity=0.0, spread=180, radius=None):
    """A short emitter of the shared particle atlas: `count` particles over `duration` s."""
    props = {
        "duration": duration, "maxParticles": count, "particleLifespan": life,
        "particleLifespanVariance": round(life / 4, 3), "emitterType": 0, "angle": 90,
        "angleVariance": spread, "speed": speed, "speedVariance": round(speed / 3, 3),
        "gravityx": 0, "gravityy": gravity, "startParticleSize": size,
        "startParticleSizeVariance": round(size / 4, 3), "finishParticleSize": round(size / 3, 3),
        "finishParticleSizeVariance": 0, "sourcePositionVariancex": 8, "sourcePositionVariancey": 8,
        "rotationStart": 0, "rotationStartVariance": 180, "rotationEnd": 0, "rotationEndVariance": 360,
        "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 1,
        "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
        "textureFileName": "pic/hetu/hetu_particle.png",
    }
    if radius is not None:  # particles drawn in towards the emitter
        props.update({"emitterType": 1, "maxRadius": radius, "maxRadiusVariance": round(radius / 4, 3),
                      "minRadius": 0, "rotatePerSecond": 180, "rotatePerSecondVariance": 60})
    return props


# The clearing debris (the board sets each emitter's picture to one frame of the atlas and
# thins it out on big steps), the full-screen blast's collect burst and the coin flight's
# trail (which its flight removes).
PARTICLES.update({
    "particle_clear/particle_zhangaiwu_01.plist": burst(0.15, 100, 0.6, 220, 22, gravity=-900),
    "particle_clear/particle_zhangaiwu_02.plist": burst(0.15, 40, 0.8, 260, 30, gravity=-1100, spread=70),
    "particle/particle_power_collect1.plist": burst(1.6, 120, 0.8, 0, 26, radius=420),
    "particle/particle_power_collect2.plist": burst(1.6, 40, 1.0, 60, 40),
    "particle/particle_coin_collect_fly.plist": burst(-1, 30, 0.3, 20, 18),
})


# ---------------------------------------------------------------------------------------
# Writers.

def colour_of(name):
    d = hashlib.md5(name.encode("utf-8")).digest()
    return (64 + d[0] % 160, 64 + d[1] % 160, 64 + d[2] % 160, 255)


def png_bytes(width, height, pixels):
    """pixels: bytes of width * height RGBA values, rows from the top."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        raw += pixels[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def pack(frame_list, max_width=1024, gap=2):
    """Shelf packing, tallest first. Returns (width, height, [(frame, x, y)])."""
    order = sorted(frame_list, key=lambda f: (-f[2], -f[1], f[0]))
    placed, x, y, shelf = [], 0, 0, 0
    for f in order:
        w, h = f[1], f[2]
        if x > 0 and x + w > max_width:
            x, y, shelf = 0, y + shelf + gap, 0
        placed.append((f, x, y))
        x += w + gap
        shelf = max(shelf, h)
    width = max(x + f[1] for f, x, _ in placed)
    height = y + shelf
    return width, height, placed


def fill(pixels, width, x0, y0, w, h, rgba):
    row = bytes(rgba) * w
    for y in range(y0, y0 + h):
        start = (y * width + x0) * 4
        pixels[start:start + w * 4] = row


def tile(pixels, width, x0, y0, w, h, rgba):
    """A flat tile with a darker 2-pixel border."""
    dark = tuple(c // 2 for c in rgba[:3]) + (255,)
    fill(pixels, width, x0, y0, w, h, dark)
    if w > 4 and h > 4:
        fill(pixels, width, x0 + 2, y0 + 2, w - 4, h - 4, rgba)


def plist_text(picture, width, height, placed):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>frames</key>', '  <dict>']
    for f, x, y in sorted(placed, key=lambda p: p[0][0]):
        name, w, h = f[0], f[1], f[2]
        sw, sh = (f[3], f[4]) if len(f) == 5 else (w, h)
        cx, cy = (sw - w) // 2, (sh - h) // 2
        out += [f"    <key>{name}</key>", "    <dict>",
                f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                f"      <key>sourceColorRect</key><string>{{{{{cx},{cy}}},{{{w},{h}}}}}</string>",
                f"      <key>sourceSize</key><string>{{{sw},{sh}}}</string>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>2</integer>",
            f"    <key>realTextureFileName</key><string>{picture}</string>",
            f"    <key>size</key><string>{{{width},{height}}}</string>",
            f"    <key>textureFileName</key><string>{picture}</string>",
            "  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def check_unique():
    seen = {}
    for sheet, frame_list in SHEETS.items():
        for f in frame_list:
            if f[0] in seen:
                sys.exit(f"frame {f[0]} is in both {seen[f[0]]} and {sheet}")
            seen[f[0]] = sheet


def make_sheet(root, sheet, frame_list):
    width, height, placed = pack(frame_list)
    pixels = bytearray(width * height * 4)
    for f, x, y in placed:
        tile(pixels, width, x, y, f[1], f[2], colour_of(f[0]))
    picture = os.path.basename(sheet) + ".png"
    write(os.path.join(root, sheet + ".png"), png_bytes(width, height, pixels))
    write(os.path.join(root, sheet + ".plist"), plist_text(picture, width, height, placed))
    return width, height, len(placed)


def skeleton_text(entry):
    doc = {"format": "tovgame-skeleton", "version": 1, "size": entry["size"]}
    if "skins" in entry:
        doc["skins"] = entry["skins"]
    doc["animations"] = [{"name": n, "duration": d} for n, d in entry["animations"]]
    return json.dumps(doc, indent=2) + "\n"


def description_path(skeleton_file):
    base, _ = os.path.splitext(skeleton_file)
    return base + ".skeleton.json"


def layout_text(doc):
    return json.dumps(doc, indent=1) + "\n"


def particle_text(props):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for key in sorted(props):
        v = props[key]
        if isinstance(v, str):
            out.append(f"  <key>{key}</key><string>{v}</string>")
        elif isinstance(v, int):
            out.append(f"  <key>{key}</key><integer>{v}</integer>")
        else:
            out.append(f"  <key>{key}</key><real>{v}</real>")
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    root = os.path.normpath(root)
    check_unique()
    for sheet, frame_list in SHEETS.items():
        w, h, n = make_sheet(root, sheet, frame_list)
        print(f"{sheet}.plist: {n} frames, picture {w}x{h}")
    for path, (w, h, rgba) in {**PICTURES, **photo_pictures()}.items():
        pixels = bytearray(w * h * 4)
        fill(pixels, w, 0, 0, w, h, rgba)
        write(os.path.join(root, path), png_bytes(w, h, pixels))
        print(f"{path}: {w}x{h}")
    for skeleton_file, entry in SKELETONS.items():
        path = description_path(skeleton_file)
        write(os.path.join(root, path), skeleton_text(entry))
        print(f"{path}: {len(entry['animations'])} animations, {len(entry.get('skins', ['default']))} skins")
    for path, doc in LAYOUTS.items():
        write(os.path.join(root, path + ".json"), layout_text(doc))
    print(f"{len(LAYOUTS)} layouts")
    for path, props in PARTICLES.items():
        write(os.path.join(root, path), particle_text(props))
        print(f"{path}: {len(props)} properties")


if __name__ == "__main__":
    main()
