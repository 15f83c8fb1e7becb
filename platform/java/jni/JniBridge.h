#pragma once
// JniBridge: the bridge to the Java part on a real Java VM, through JNI.
//
// Every call finds the static method of the helper class by name and signature; a missing
// class or method (and a Java method that throws) leaves no exception pending and reports
// "missing". Strings go through UTF-16 (platform/java/Utf16.h), never through the VM's
// modified-UTF-8 functions. Every local reference a call makes is deleted before it returns,
// so a long-running native thread never fills its local reference table.
//
// The helper class is kept as a global reference once found. On a phone, threads that the
// engine attached itself cannot see the app's classes through FindClass, so `prime` should
// run where the app's class loader is current (JNI_OnLoad does it).
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/java/JavaBridge.h"

namespace eng::java {

class JniBridge : public Bridge {
public:
    explicit JniBridge(JavaVM* vm, std::string class_name = kHelperClass);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // Finds and keeps the helper class now; true when it was found.
    bool prime(JNIEnv* env);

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
    struct Target {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;  // global reference, kept
        jmethodID method = nullptr;
    };
    // The env of this thread (attached when needed), the class and the static method; an
    // empty target when any of them cannot be found.
    Target find(std::string_view method, const char* signature);

    JavaVM* vm_;
    std::string class_name_;
    jclass class_ = nullptr;
};

// ---- string helpers shared with the native entry points ----

// Longest Java string, in UTF-16 units, that the game reads from the Java part. Longer
// answers and messages are treated as absent: nothing the Java part sends is that long, and
// outside input must never make the game allocate without bound.
inline constexpr jsize kMaxJavaTextUnits = 1 << 20;

// A new local Java string holding the UTF-8 text; null when it cannot be made (no exception
// is left pending).
jstring new_java_string(JNIEnv* env, std::string_view text);
// The UTF-8 text of a Java string; "" for null. None when it is longer than
// kMaxJavaTextUnits.
std::optional<std::string> read_java_string(JNIEnv* env, jstring text);
// Clears a pending exception; true when there was one.
bool clear_exception(JNIEnv* env);

}  // namespace eng::java
