#pragma once
// TFJava: the calls of the game into the phone's Java part (static methods of the Java helper
// class). Every call looks its method up first; when the method is missing the call is
// skipped and the caller gets the default stated here (0, "" or nothing).
#include <cstdint>
#include <string>

namespace TFJava {

void of_toast(const std::string& text);
// Today and yesterday as yyyymmdd; 0 when the method is missing.
std::int64_t of_get_today_number();
std::int64_t of_get_yesterday_number();
std::int64_t of_get_weekday();
std::int64_t of_vedio_can_play(const std::string& placement);
void of_vedio_play(const std::string& placement, std::int64_t level);
std::string of_server_get_mainlevel_progress();
std::string of_server_get_userid();
void of_server_save_mainlevel_progress(const std::string& text);
void of_server_bind_new_userid(const std::string& id);
std::string of_static_app_version_name();
void of_satcic_norrel_track(const std::string& record);
void of_ad_interval_success(std::int64_t level);
void of_ad_interval_failed(std::int64_t level);
void of_ad_interval_pause(std::int64_t level);
// Opens the store's rating page; false when the method is missing (nothing was called).
bool of_rate();
// Any "()V" method by name ("of_input_age", "of_server_login", "of_policy_show", "of_exit").
void of_call_void(const std::string& name);

}  // namespace TFJava
