#pragma once
// The bridge to the phone's Java part: synchronous calls of static methods of one Java
// helper class, looked up by name and signature at every call.
//
// Every call first looks its method up. When the class or the method cannot be found (or the
// Java method throws), nothing is called and the call reports "missing": a void call returns
// false, a call with an answer returns no value, and the caller takes its own default.
//
// Two implementations stand behind this interface:
//   - JavaStandIn (platform/java/JavaStandIn.h): in-process, installed by default; it logs
//     the calls, answers what a test scripted and can pretend a method is missing. Unit tests
//     and the desktop host use it.
//   - JniBridge (platform/java/jni/): the real one, on a Java VM through JNI.
//
// Texts cross the bridge as UTF-8. Bytes that are not valid UTF-8 travel as U+FFFD, and the
// texts that come back are always valid UTF-8.
//
// Only the engine's main thread calls the bridge. A Java method may call back into the game
// (a message through the activity's native entry) while a call is running, so callers set
// their own state before they call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::java {

// The Java helper class whose static methods the game calls.
inline constexpr const char* kHelperClass = "org/vantrel/help/plugin/Halcyrix";

// The JNI signatures of the call shapes the game uses.
inline constexpr const char* kSigVoid = "()V";
inline constexpr const char* kSigVoidText = "(Ljava/lang/String;)V";
inline constexpr const char* kSigVoidTextLong = "(Ljava/lang/String;J)V";
inline constexpr const char* kSigVoidLong = "(J)V";
inline constexpr const char* kSigLong = "()J";
inline constexpr const char* kSigLongText = "(Ljava/lang/String;)J";
inline constexpr const char* kSigText = "()Ljava/lang/String;";

class Bridge {
public:
    virtual ~Bridge() = default;

    // True when the helper class has a static method of that name and signature. Calls
    // nothing.
    virtual bool has_method(std::string_view method, std::string_view signature) = 0;

    // ()V, (String)V, (String, long)V and (long)V: true when the method was called.
    virtual bool call_void(std::string_view method) = 0;
    virtual bool call_void_text(std::string_view method, const std::string& text) = 0;
    virtual bool call_void_text_long(std::string_view method, const std::string& text,
                                     std::int64_t number) = 0;
    virtual bool call_void_long(std::string_view method, std::int64_t number) = 0;

    // ()J and (String)J: the answer, none when the method is missing.
    virtual std::optional<std::int64_t> call_long(std::string_view method) = 0;
    virtual std::optional<std::int64_t> call_long_text(std::string_view method,
                                                       const std::string& text) = 0;

    // ()String: the answer ("" for a null string), none when the method is missing.
    virtual std::optional<std::string> call_text(std::string_view method) = 0;
};

// The bridge in use: the installed one, or the process's stand-in when none is installed.
Bridge& bridge();
// Installs a bridge (not owned; it must outlive its use). Null restores the stand-in.
void install(Bridge* bridge);

}  // namespace eng::java
