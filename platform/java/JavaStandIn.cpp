/*
 * Plays the Java part in memory, so calls can run without a VM. Each call_ method passes through
 * enter, which refuses a method marked missing, then logs the call, echoes it if asked and runs
 * its hook; the methods with an answer look up the scripted value only after that. Scripts, marks,
 * hooks and log are shared through the one object of stand_in, and StandInScope resets it at both
 * ends of a scope.
 */
#include "platform/java/JavaStandIn.h"

#include <cstdio>
#include <utility>

namespace eng::java {

JavaStandIn& stand_in() {
    // Never destroyed: calls may come from static destructors of other parts of the game.
    static JavaStandIn* instance = new JavaStandIn();
    return *instance;
}

// The echo flag is left as it is, so it outlasts both a reset and a StandInScope.
void JavaStandIn::reset() {
    calls_.clear();
    longs_.clear();
    texts_.clear();
    missing_.clear();
    hooks_.clear();
}

void JavaStandIn::set_missing(const std::string& method, bool missing) {
    if (missing)
        missing_[method] = true;
    else
        missing_.erase(method);
}

void JavaStandIn::on_call(const std::string& method, Hook hook) {
    if (hook)
        hooks_[method] = std::move(hook);
    else
        hooks_.erase(method);
}

std::vector<JavaCall> JavaStandIn::calls_of(std::string_view method) const {
    std::vector<JavaCall> out;
    for (const JavaCall& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

std::size_t JavaStandIn::count(std::string_view method) const {
    std::size_t n = 0;
    for (const JavaCall& c : calls_)
        if (c.method == method) ++n;
    return n;
}

JavaCall JavaStandIn::last(std::string_view method) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return *it;
    return {};
}

// Only the key's presence counts, not the stored bool, which is why set_missing erases the entry
// instead of storing false.
bool JavaStandIn::is_missing(std::string_view method) const {
    return missing_.find(method) != missing_.end();
}

bool JavaStandIn::enter(std::string_view method, const char* signature, const std::string& text,
                        std::int64_t number) {
    if (is_missing(method)) return false;
    JavaCall call{std::string(method), signature, text, number};
    if (echo_)
        std::fprintf(stderr, "java: %s %s \"%s\" %lld\n", call.method.c_str(), signature,
                     call.text.c_str(), static_cast<long long>(number));
    calls_.push_back(call);
    // The hook may script, reset or call back into the game (and so into this stand-in):
    // run a copy, with the call record of its own.
    auto it = hooks_.find(method);
    if (it != hooks_.end()) {
        // A hook that replaces or removes itself through on_call, or calls reset, destroys the
        // stored function; the copy keeps the running one alive.
        Hook hook = it->second;
        hook(call);
    }
    return true;
}

bool JavaStandIn::has_method(std::string_view method, std::string_view) {
    return !is_missing(method);
}

bool JavaStandIn::call_void(std::string_view method) {
    return enter(method, kSigVoid, {}, 0);
}

bool JavaStandIn::call_void_text(std::string_view method, const std::string& text) {
    return enter(method, kSigVoidText, text, 0);
}

bool JavaStandIn::call_void_text_long(std::string_view method, const std::string& text,
                                      std::int64_t number) {
    return enter(method, kSigVoidTextLong, text, number);
}

bool JavaStandIn::call_void_long(std::string_view method, std::int64_t number) {
    return enter(method, kSigVoidLong, {}, number);
}

std::optional<std::int64_t> JavaStandIn::call_long(std::string_view method) {
    if (!enter(method, kSigLong, {}, 0)) return std::nullopt;
    auto it = longs_.find(method);
    // An unscripted method yields an optional holding 0, which callers can tell from the empty one
    // of a missing method.
    return it == longs_.end() ? 0 : it->second;
}

std::optional<std::int64_t> JavaStandIn::call_long_text(std::string_view method,
                                                        const std::string& text) {
    if (!enter(method, kSigLongText, text, 0)) return std::nullopt;
    auto it = longs_.find(method);
    return it == longs_.end() ? 0 : it->second;
}

std::optional<std::string> JavaStandIn::call_text(std::string_view method) {
    if (!enter(method, kSigText, {}, 0)) return std::nullopt;
    auto it = texts_.find(method);
    return it == texts_.end() ? std::string() : it->second;
}

StandInScope::StandInScope() : previous_(&bridge()) {
    stand_in().reset();
    install(&stand_in());
}

StandInScope::~StandInScope() {
    stand_in().reset();
    install(previous_ == &stand_in() ? nullptr : previous_);
}

}  // namespace eng::java
