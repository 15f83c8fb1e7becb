#include "base/TFJava.h"

#include "platform/java/JavaBridge.h"

// Each call goes through the bridge in use (the JNI bridge on the phone, the stand-in
// elsewhere), which looks the method up first and skips the call when it is missing; the
// defaults below are what the callers then get.

namespace TFJava {

using eng::java::bridge;

void of_toast(const std::string& text) { bridge().call_void_text("of_toast", text); }

std::int64_t of_get_today_number() { return bridge().call_long("of_get_today_number").value_or(0); }

std::int64_t of_get_yesterday_number() {
    return bridge().call_long("of_get_yesterday_number").value_or(0);
}

std::int64_t of_get_weekday() { return bridge().call_long("of_get_weekday").value_or(0); }

std::int64_t of_vedio_can_play(const std::string& placement) {
    return bridge().call_long_text("of_vedio_can_play", placement).value_or(0);
}

void of_vedio_play(const std::string& placement, std::int64_t level) {
    bridge().call_void_text_long("of_vedio_play", placement, level);
}

std::string of_server_get_mainlevel_progress() {
    return bridge().call_text("of_server_get_mainlevel_progress").value_or(std::string());
}

std::string of_server_get_userid() {
    return bridge().call_text("of_server_get_userid").value_or(std::string());
}

void of_server_save_mainlevel_progress(const std::string& text) {
    bridge().call_void_text("of_server_save_mainlevel_progress", text);
}

void of_server_bind_new_userid(const std::string& id) {
    bridge().call_void_text("of_server_bind_new_userid", id);
}

std::string of_static_app_version_name() {
    return bridge().call_text("of_static_app_version_name").value_or(std::string());
}

void of_satcic_norrel_track(const std::string& record) {
    bridge().call_void_text("of_satcic_norrel_track", record);
}

void of_ad_interval_success(std::int64_t level) {
    bridge().call_void_long("of_ad_interval_success", level);
}

void of_ad_interval_failed(std::int64_t level) {
    bridge().call_void_long("of_ad_interval_failed", level);
}

void of_ad_interval_pause(std::int64_t level) {
    bridge().call_void_long("of_ad_interval_pause", level);
}

bool of_rate() { return bridge().call_void("of_rate"); }

void of_call_void(const std::string& name) { bridge().call_void(name); }

}  // namespace TFJava
