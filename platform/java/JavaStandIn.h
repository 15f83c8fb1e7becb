#pragma once
// JavaStandIn: the in-process stand-in for the phone's Java part, installed by default.
//
// It logs every call that reaches it, answers ()J, (String)J and ()String calls with the
// values scripted for their method (0 and "" when nothing is scripted), and can pretend that
// a method is missing, in which case the call is not logged and reports "missing" like the
// real bridge does. A hook per method runs during the call, so a test can let the "Java
// part" send a message back into the game while the game is still inside its call, as the
// real one may.
//
// Tests reach the process's stand-in with `eng::java::stand_in()`, or better through the
// scope guard `eng::java::StandInScope`, which resets it and installs it for the scope:
//
//     eng::java::StandInScope java;                      // fresh, installed
//     java->answer_long("of_vedio_can_play", 1);         // scripted answers
//     java->answer_text("of_server_get_userid", "u1234");
//     java->set_missing("of_get_weekday");               // lookups fail
//     java->on_call("of_vedio_play", [](const eng::java::JavaCall&) {
//         g->player_items->of_buy_succ("VIDEO_PLAY_SUCC");  // message during the call
//     });
//     ...
//     EXPECT_EQ(java->count("of_vedio_play"), 1u);
//     EXPECT_EQ(java->last("of_vedio_play").text, "n_video_select");
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace eng::java {

// One call that reached the stand-in, with its arguments.
struct JavaCall {
    std::string method;
    std::string signature;  // one of the kSig... texts
    std::string text;       // the String argument, "" when the shape has none
    std::int64_t number = 0;  // the long argument, 0 when the shape has none
};

class JavaStandIn : public Bridge {
public:
    using Hook = std::function<void(const JavaCall&)>;

    // Forgets the log, the scripted answers, the missing marks and the hooks.
    void reset();
    // Forgets only the log.
    void clear_calls() { calls_.clear(); }

    // ---- scripting ----
    // The answer of a ()J or (String)J method from now on.
    void answer_long(const std::string& method, std::int64_t value) { longs_[method] = value; }
    // The answer of a ()String method from now on.
    void answer_text(const std::string& method, std::string value) { texts_[method] = std::move(value); }
    // Makes every lookup of the method fail (or succeed again with false).
    void set_missing(const std::string& method, bool missing = true);
    // Runs `hook` during each call of the method, after the call is logged and before the
    // answer is read (so the hook may also change the answer). An empty hook removes it.
    void on_call(const std::string& method, Hook hook);

    // ---- the log ----
    const std::vector<JavaCall>& calls() const { return calls_; }
    std::vector<JavaCall> calls_of(std::string_view method) const;
    std::size_t count(std::string_view method) const;
    // The last call of the method; an empty record when it was never called.
    JavaCall last(std::string_view method) const;
    // When on, each call is also written to stderr (the desktop host turns it on).
    void set_echo(bool echo) { echo_ = echo; }

    // ---- Bridge ----
    bool has_method(std::string_view method, std::string_view signature) override;
    bool call_void(std::string_view method) override;
    bool call_void_text(std::string_view method, const std::string& text) override;
    bool call_void_text_long(std::string_view method, const std::string& text,
                             std::int64_t number) override;
    bool call_void_long(std::string_view method, std::int64_t number) override;
    std::optional<std::int64_t> call_long(std::string_view method) override;
    std::optional<std::int64_t> call_long_text(std::string_view method,
                                               const std::string& text) override;
    std::optional<std::string> call_text(std::string_view method) override;

private:
    bool is_missing(std::string_view method) const;
    // Logs the call and runs its hook; false when the method is missing.
    bool enter(std::string_view method, const char* signature, const std::string& text,
               std::int64_t number);

    std::vector<JavaCall> calls_;
    std::map<std::string, std::int64_t, std::less<>> longs_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, bool, std::less<>> missing_;
    std::map<std::string, Hook, std::less<>> hooks_;
    bool echo_ = false;
};

// The process's stand-in (the bridge in use unless another one is installed).
JavaStandIn& stand_in();

// Resets the process's stand-in and installs it for the scope; on leaving, the stand-in is
// reset again and the bridge that was installed before comes back.
class StandInScope {
public:
    StandInScope();
    ~StandInScope();
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;

    JavaStandIn* operator->() const { return &stand_in(); }
    JavaStandIn& operator*() const { return stand_in(); }

private:
    Bridge* previous_;
};

}  // namespace eng::java
