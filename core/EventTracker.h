#pragma once
// EventTracker: records what the player does and sends each event as one text record to the
// Java part, which forwards it to the analytics service.
//
// A record is lines of key "=" value "\r\n": the common header (`of_get_tov_string`: the
// event name, install data, attribution, the current level and its budget, holdings,
// boosters, live-event flags and, once a level has started, the level's clear counters)
// followed by the event's own lines. There is no separator and no end marker. A record whose
// Java method is missing is dropped silently.
//
// The tracker keeps a small saved state in the storage file "_mmm_sss_file_xxx_1338": the
// highest level started in the main level set, the last start, the attribution of the
// install, and the day and app version of the first start. The hub owns the one instance
// (`event_tracker`), loads it at start-up and calls it from the level flow; the boosters, the
// coin dialogs, the Java messages and the hub's named counters call it too.
//
// Other screens call `seconds_used` `level_second_used` and `page` `u_page`.
#include <cstdint>
#include <sstream>
#include <string>

class EventTracker {
public:
    EventTracker() = default;

    // ---- saved state ----

    // Reads the storage file; a missing install day or version is filled in from the Java
    // part (and saved) so that every record carries them.
    void of_load();
    // Rewrites the storage file with the eleven saved fields.
    void of_save();
    // Attribution from the Java part: text of pieces separated by "+:::::+"; with at least
    // five pieces the first five become token, network, campaign, ad group and creative
    // (saved); with fewer nothing changes.
    void of_set_adjust_user_info(const std::string& text);
    // At each level start: highest level, last level and model id, then the per-level
    // seconds and tools are reset. Sends nothing.
    void of_level_begin();

    // ---- events ----

    // Appends name + "," to the level's tools, then sends the tool-use event.
    void of_add_magic_used(const std::string& name);
    void of_track_magic_use(const std::string& name);
    void of_track_level_start();
    void of_track_level_succ();
    void of_track_level_fail();
    void of_track_level_retry();
    void of_track_level_exit();
    // An ad event message of the Java part: "ON_AD_CLICK:pid:type:net:page" or
    // "ON_AD_SHOW:...". Fewer than five ":"-pieces send nothing.
    void of_track_ad(const std::string& message);
    // A coin purchase of a booster; the pack size is not sent ("tool_add_count" is always 1).
    void of_track_money1_use(const std::string& name, std::int64_t count, std::int64_t coins);
    void of_track_money2_use(std::int64_t amount, const std::string& reason);
    void of_track_function_event(const std::string& name);
    void of_track_error_event(const std::string& text);

    // The common header of a record for `event` (38 lines, 52 once the hub holds level
    // targets). Runs the holdings' life refill first, so that the life count is current.
    std::string of_get_tov_string(const std::string& event);

    // One record line: key "=" value "\r\n", the value written through a default text
    // stream (numbers in decimal, bools as 1 or 0, texts as they are).
    template <typename T>
    static std::string create_track_line(const std::string& key, const T& value) {
        std::ostringstream out;
        out << key << '=' << value << "\r\n";
        return out.str();
    }

    // ---- fields, in order ----
    std::int64_t max_level = 0;  // highest level started in the model "001"
    std::int64_t last_level = 0;
    std::string model_id = "001";
    std::string level_note;  // the hub's spare text at the last start
    std::string track_token;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string install_date;     // decimal yyyymmdd of the first start
    std::string install_version;  // app version name at the first start
    std::string tools_used;       // boosters used in this level, each followed by ","
    std::int64_t seconds_used = 0;  // seconds of this level
    std::string page = "home";      // page name sent with every event

    static constexpr const char* kFileName = "_mmm_sss_file_xxx_1338";
    // The version recorded when the Java part cannot tell it.
    static constexpr const char* kDefaultVersion = "1.001.5066";

private:
    void send(const std::string& record);
};
