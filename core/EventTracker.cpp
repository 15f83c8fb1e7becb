/*
 * Turns game events into text records for the Java part and keeps player, attribution and install
 * fields in a storage file. of_load fills the saved fields, of_level_begin refreshes the level
 * ones, and of_set_adjust_user_info replaces the attribution. The event methods start from
 * of_get_tov_string, which mixes these fields with live values of the hub, then append any lines
 * of their own and hand the record to send. Since the hub is read at that moment, an event has to
 * be reported while the hub still holds the level it is about. With a null hub, its values become
 * zeros and empty texts.
 */
#include "core/EventTracker.h"

#include <vector>

#include "base/StoredText.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "rules/LevelTargets.h"

namespace {

// Keys of the saved fields, in the order of the storage file.
constexpr const char* kKeyMaxLevel = "_mmm_sss_item_xxx_1330";
// A key names its field in files that are already saved, so changing one loses the value stored
// under the old key.
constexpr const char* kKeyLastLevel = "_mmm_sss_item_xxx_1331";
constexpr const char* kKeyModelId = "_mmm_sss_item_xxx_1299";
constexpr const char* kKeyLevelNote = "_mmm_sss_item_xxx_1332";
constexpr const char* kKeyTrackToken = "_mmm_sss_item_xxx_1333";
constexpr const char* kKeyNetwork = "_mmm_sss_item_xxx_1334";
constexpr const char* kKeyCampaign = "_mmm_sss_item_xxx_1335";
constexpr const char* kKeyAdgroup = "_mmm_sss_item_xxx_1336";
constexpr const char* kKeyCreative = "_mmm_sss_item_xxx_1337";
// of_load takes an empty value under this key or the next as a first start, so renaming either
// would give existing players a new install day and version.
constexpr const char* kKeyInstallDate = "_mmm_sss_item_xxx_2337";
constexpr const char* kKeyInstallVersion = "_mmm_sss_item_xxx_2338";

// Every text of the tracker goes into its storage file and into the lines of each record:
// whatever the Java part sends or a damaged file holds, it keeps no bracket, NUL or line
// break (base/StoredText.h).
std::string safe_text(const std::string& text) { return stored_text::one_line(text); }

// The text of a saved field, read as every saved text is (blanks dropped) and kept safe.
std::string read_text_field(const std::string& text, const char* key) {
    return stored_text::one_line(TF::key_format(text, key));
}

// Appends one line to a record under construction. The value type is deduced, so numbers, bools,
// strings and literals can be passed without converting them first.
template <typename T>
void line(std::string& out, const char* key, const T& value) {
    out += EventTracker::create_track_line(key, value);
}

}  // namespace

// ---- saved state ----

void EventTracker::of_load() {
    // The saved fields are overwritten with what was read, so the class defaults, such as model_id
    // "001", do not outlive this call. The page, the seconds and the tools are not in the file and
    // stay as they are.
    std::string text = TF::read_string(kFileName);
    max_level = TF::leading_long(TF::key(text, kKeyMaxLevel));
    last_level = TF::leading_long(TF::key(text, kKeyLastLevel));
    model_id = read_text_field(text, kKeyModelId);
    level_note = read_text_field(text, kKeyLevelNote);
    track_token = read_text_field(text, kKeyTrackToken);
    network = read_text_field(text, kKeyNetwork);
    campaign = read_text_field(text, kKeyCampaign);
    adgroup = read_text_field(text, kKeyAdgroup);
    creative = read_text_field(text, kKeyCreative);
    install_date = read_text_field(text, kKeyInstallDate);
    install_version = read_text_field(text, kKeyInstallVersion);
    // The two install fields count as a pair: if just one is empty, both are written anew below.
    // On an ordinary later start both are present and nothing is saved here.
    if (!install_date.empty() && !install_version.empty()) return;

    // Stands for 1 January 2000 in yyyymmdd form. It stays the install day when the hub reports a
    // tiny screen; otherwise, also without a hub, the Java part supplies the day.
    std::int64_t today = 20000101;
    if (!g || !g->is_tiny_screen()) today = TFJava::of_get_today_number();
    install_date = std::to_string(today);
    // An empty answer counts as no answer: an empty version would make every later start
    // count as the first one and move the install day.
    install_version = safe_text(TFJava::of_static_app_version_name());
    // Tested after the cleaning, so a name that is empty once cleaned gets the default too. The
    // field is therefore non-empty when saved, which the early return above relies on at the next
    // start.
    if (install_version.empty()) install_version = kDefaultVersion;
    of_save();
}

// Writes the whole file from the fields in memory, so of_load has to run before any other method
// that saves; otherwise the defaults would replace the stored values. A new saved field needs a
// key, a line here and a line in of_load.
void EventTracker::of_save() {
    std::string text;
    text += TF::create_key(kKeyMaxLevel, max_level);
    text += TF::create_key(kKeyLastLevel, last_level);
    text += TF::create_key(kKeyModelId, model_id);
    text += TF::create_key(kKeyLevelNote, level_note);
    text += TF::create_key(kKeyTrackToken, track_token);
    text += TF::create_key(kKeyNetwork, network);
    text += TF::create_key(kKeyCampaign, campaign);
    text += TF::create_key(kKeyAdgroup, adgroup);
    text += TF::create_key(kKeyCreative, creative);
    text += TF::create_key(kKeyInstallDate, install_date);
    text += TF::create_key(kKeyInstallVersion, install_version);
    TF::write_string(kFileName, text);
}

// All or nothing: the size check comes before the first assignment, so a text of four pieces
// leaves the old attribution whole. Pieces after the fifth are ignored.
void EventTracker::of_set_adjust_user_info(const std::string& text) {
    std::vector<std::string> pieces = TF::spilt(text, "+:::::+");
    if (pieces.size() < 5) return;
    track_token = safe_text(pieces[0]);
    network = safe_text(pieces[1]);
    campaign = safe_text(pieces[2]);
    adgroup = safe_text(pieces[3]);
    creative = safe_text(pieces[4]);
    of_save();
}

// The highest level only grows, and only in the model "001". With max_level 12, starting level 5
// there leaves 12 and sets last_level to 5; starting level 40 of another model also leaves 12 but
// sets last_level to 40.
void EventTracker::of_level_begin() {
    if (g) {
        if (g->level_model_id == "001" && g->level > max_level) max_level = g->level;
        last_level = g->level;
        model_id = safe_text(g->level_model_id);
        level_note = safe_text(g->unused_text_1);
    }
    // Runs without a hub as well, writing the fields unchanged. The seconds and tools reset below
    // are not saved fields, so they can follow the save.
    of_save();
    seconds_used = 0;
    tools_used.clear();
}

// ---- events ----

void EventTracker::send(const std::string& record) { TFJava::of_satcic_norrel_track(record); }

// The name is appended before the event is sent, so the record's "level_tools_used" already
// includes this use: after "hammer,", a bomb sends "hammer,bomb,".
void EventTracker::of_add_magic_used(const std::string& name) {
    tools_used += name + ",";
    of_track_magic_use(name);
}

// Called directly, this reports a use without adding it to the level's tool list;
// of_add_magic_used does both.
void EventTracker::of_track_magic_use(const std::string& name) {
    std::string record = of_get_tov_string("tool_use");
    line(record, "tool_name", name);
    line(record, "tool_use_count", 1);
    send(record);
    if (g) g->of_adjust_event_time("n_use_magic");
}

// These five records are the header alone, told apart by the event name. For a start record with
// zero seconds and an empty tool list, of_level_begin has to run first.
void EventTracker::of_track_level_start() { send(of_get_tov_string("level_start")); }
void EventTracker::of_track_level_succ() { send(of_get_tov_string("level_succ")); }
void EventTracker::of_track_level_fail() { send(of_get_tov_string("level_fail")); }
void EventTracker::of_track_level_retry() { send(of_get_tov_string("level_retry")); }
void EventTracker::of_track_level_exit() { send(of_get_tov_string("level_exit")); }

// A message with an unknown first piece is still sent, as event "none", provided it has five
// pieces. Position alone decides the field, so a ":" inside a value would shift the values after
// it.
void EventTracker::of_track_ad(const std::string& message) {
    std::vector<std::string> pieces = TF::spilt(message, ":");
    if (pieces.size() < 5) return;
    const char* event = "none";
    if (pieces[0] == "ON_AD_CLICK")
        event = "ad_click";
    else if (pieces[0] == "ON_AD_SHOW")
        event = "ad_show";
    // The pieces come from the Java part: a line break in one would forge record lines.
    std::string record = of_get_tov_string(event);
    line(record, "ad_pid", safe_text(pieces[1]));
    line(record, "ad_adtype", safe_text(pieces[2]));
    line(record, "ad_adnet", safe_text(pieces[3]));
    line(record, "ad_page", safe_text(pieces[4]));
    send(record);
}

// The unnamed parameter is the pack size. The coins spent go into "money1_use", while the balance
// in the header is whatever the holdings contain at the time of the call.
void EventTracker::of_track_money1_use(const std::string& name, std::int64_t, std::int64_t coins) {
    std::string record = of_get_tov_string("money1_use");
    line(record, "money_use_reason", "buytool");
    line(record, "money1_use", coins);
    line(record, "tool_name", name);
    line(record, "tool_add_count", 1);
    send(record);
    if (g) g->of_adjust_event_time("n_use_coin");
}

// Unlike the coin purchase, the reason comes from the caller and no named counter of the hub is
// raised.
void EventTracker::of_track_money2_use(std::int64_t amount, const std::string& reason) {
    std::string record = of_get_tov_string("money2_use");
    line(record, "money_use_reason", reason);
    line(record, "money2_use", amount);
    send(record);
}

void EventTracker::of_track_function_event(const std::string& name) {
    std::string record = of_get_tov_string("function_event");
    line(record, "u_function", name);
    send(record);
}

void EventTracker::of_track_error_event(const std::string& text) {
    std::string record = of_get_tov_string("error_event");
    line(record, "error_info", text);
    send(record);
}

// ---- the common header ----

std::string EventTracker::of_get_tov_string(const std::string& event) {
    std::string out;
    line(out, "u_event", event);
    line(out, "__store", "Google Play");
    line(out, "install_date", install_date);
    line(out, "install_version_name", install_version);
    line(out, "u_model", g ? g->level_model_id : std::string());
    line(out, "u_level", g ? g->level : 0);
    line(out, "u_page", page);
    line(out, "max_level", max_level);

    PlayerItems* items = g ? g->player_items.get() : nullptr;
    // Has to come before the lives are read below. It acts on the player's real holdings, so
    // building a record is not a purely reading operation.
    if (items) items->of_refill_lives();
    line(out, "life_count", items ? items->lives : 0);
    line(out, "user_tracktoken", track_token);
    line(out, "user_network", network);
    line(out, "user_campaign", campaign);
    line(out, "user_adgroup", adgroup);
    line(out, "user_creative", creative);
    line(out, "money1_count", items ? items->coins : 0);
    line(out, "money2_count", items ? items->second_balance : 0);
    // These four balances are constant zeros, sent so that the header has the same keys in each
    // record.
    line(out, "money3_count", 0);
    line(out, "money4_count", 0);
    line(out, "money5_count", 0);
    line(out, "money6_count", 0);
    // Each name gives one key, so "bomb" becomes "tool_bomb_left". A booster that the holdings do
    // not return is reported as 0, the same as one that has run out.
    for (const char* tool :
         {"hammer", "bomb", "same", "beforelineline", "beforebombbomb", "beforesame"}) {
        MagicTool* magic = items ? items->of_get_magic(tool) : nullptr;
        // The joined key is a temporary that lives until the end of this statement;
        // create_track_line copies it, so no pointer to it is kept.
        line(out, (std::string("tool_") + tool + "_left").c_str(), magic ? magic->count : 0);
    }
    // The chain stops at the first null, so an event object that does not exist reads as inactive.
    // The result is a bool and is written as 1 or 0.
    line(out, "activity_treasure", g && g->treasure_streak && g->treasure_streak->is_active());
    line(out, "activity_littlebuilding", g && g->snowman_event && g->snowman_event->is_active());
    line(out, "activity_ranking", g && g->ranking_race && g->ranking_race->is_running());
    line(out, "level_timestamp", g ? g->level_start_time : std::string());
    line(out, "level_move_used", g ? g->moves_used : 0);
    line(out, "level_move_left", g ? g->moves_left : 0);
    line(out, "level_move_total", g ? g->moves_total : 0);
    // This count is the tracker's own, reset in of_level_begin, while "level_time_used" below
    // comes from the hub.
    line(out, "level_second_used", seconds_used);
    line(out, "level_time_used", g ? g->time_used : 0);
    line(out, "level_time_total", g ? g->time_total : 0);
    line(out, "level_tools_used", tools_used);
    line(out, "level_goon_count", g ? g->continue_count : 0);

    const LevelTargets* t = g ? g->level_targets.get() : nullptr;
    // Without targets the header ends here and the clear counters are left out, not sent as zeros.
    // Callers can append their lines in both cases, since nothing closes the header.
    if (!t) return out;
    line(out, "level_count_color_0", t->done_s0);
    line(out, "level_count_color_1", t->done_s1);
    line(out, "level_count_color_2", t->done_s2);
    line(out, "level_count_color_3", t->done_s3);
    line(out, "level_count_color_4", t->done_s4);
    line(out, "level_count_color_5", t->done_s5);
    line(out, "level_count_same", t->done_same);
    line(out, "level_count_fish", t->done_fish);
    line(out, "level_count_bomb", t->done_bomb);
    line(out, "level_count_line", t->done_line);
    line(out, "level_count_same_same", t->done_same_same);
    line(out, "level_count_same_line", t->done_same_line);
    line(out, "level_count_same_bomb", t->done_same_bomb);
    line(out, "level_count_same_fish", t->done_same_fish);
    return out;
}
