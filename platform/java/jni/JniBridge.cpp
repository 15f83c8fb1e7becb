/*
 * Carries each bridge call to a static Java method. find gets this thread's JNIEnv, makes sure the
 * class is held and looks the method up afresh; the caller then converts its text, makes the call,
 * clears a Java exception at once and turns it into the missing result, and drops its local
 * references. Only the class reference is kept between calls; env and method id live in a Target
 * for one call, since a JNIEnv belongs to one thread.
 */
#include "platform/java/jni/JniBridge.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "platform/java/Utf16.h"

namespace eng::java {

// ---- string helpers ----

bool clear_exception(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so the failing steps
    // here end with this.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring new_java_string(JNIEnv* env, std::string_view text) {
    std::u16string units = utf8_to_utf16(text);
    // NewString takes its length as a jsize, so a larger count could not survive the cast below.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                               static_cast<jsize>(units.size()));
    if (!s) clear_exception(env);  // out of memory in the VM
    return s;
}

std::optional<std::string> read_java_string(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize n = env->GetStringLength(text);
    // Checked before the buffer is allocated: 1,048,576 units still pass, one more gives none.
    if (n < 0 || n > kMaxJavaTextUnits) return std::nullopt;
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    if (n > 0) env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(units.data()));
    if (clear_exception(env)) return std::nullopt;
    return utf16_to_utf8(units);
}

// ---- JniBridge ----

JniBridge::JniBridge(JavaVM* vm, std::string class_name)
    : vm_(vm), class_name_(std::move(class_name)) {}

JniBridge::~JniBridge() {
    if (!class_ || !vm_) return;
    JNIEnv* env = nullptr;
    // The global reference is deleted only if the destroying thread is already attached, because
    // DeleteGlobalRef needs that thread's env.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env)
        env->DeleteGlobalRef(class_);
}

bool JniBridge::prime(JNIEnv* env) {
    // A found class is kept until destruction, while a failure is not remembered, so the next find
    // tries again.
    if (class_) return true;
    if (!env) return false;
    jclass local = env->FindClass(class_name_.c_str());
    if (!local) {
        clear_exception(env);  // NoClassDefFoundError
        return false;
    }
    // FindClass gives a local reference, valid only on this thread until the native call returns;
    // the global one can serve later calls and other threads.
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return class_ != nullptr;
}

// The target is filled only after the last lookup succeeds, so callers need to test just its
// method.
JniBridge::Target JniBridge::find(std::string_view method, const char* signature) {
    Target t;
    if (!vm_) return t;
    JNIEnv* env = nullptr;
    jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        // The engine's own threads stay attached for their lifetime, as the engine does.
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
            return t;
    } else if (got != JNI_OK) {
        return t;
    }
    if (!env || !prime(env)) return t;
    // A string_view need not end in NUL, which GetStaticMethodID requires, hence the copy.
    std::string name(method);
    jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature);
    if (!id) {
        clear_exception(env);  // NoSuchMethodError: the caller takes its default
        return t;
    }
    t.env = env;
    t.cls = class_;
    t.method = id;
    return t;
}

bool JniBridge::has_method(std::string_view method, std::string_view signature) {
    std::string sig(signature);
    return find(method, sig.c_str()).method != nullptr;
}

bool JniBridge::call_void(std::string_view method) {
    Target t = find(method, kSigVoid);
    if (!t.method) return false;
    t.env->CallStaticVoidMethod(t.cls, t.method);
    return !clear_exception(t.env);
}

bool JniBridge::call_void_text(std::string_view method, const std::string& text) {
    Target t = find(method, kSigVoidText);
    if (!t.method) return false;
    jstring arg = new_java_string(t.env, text);
    // Without its argument the Java method is not called, and the result is the same as for a
    // missing method.
    if (!arg) return false;
    t.env->CallStaticVoidMethod(t.cls, t.method, arg);
    bool threw = clear_exception(t.env);
    t.env->DeleteLocalRef(arg);
    return !threw;
}

bool JniBridge::call_void_text_long(std::string_view method, const std::string& text,
                                    std::int64_t number) {
    Target t = find(method, kSigVoidTextLong);
    if (!t.method) return false;
    jstring arg = new_java_string(t.env, text);
    if (!arg) return false;
    t.env->CallStaticVoidMethod(t.cls, t.method, arg, static_cast<jlong>(number));
    bool threw = clear_exception(t.env);
    t.env->DeleteLocalRef(arg);
    return !threw;
}

bool JniBridge::call_void_long(std::string_view method, std::int64_t number) {
    Target t = find(method, kSigVoidLong);
    if (!t.method) return false;
    t.env->CallStaticVoidMethod(t.cls, t.method, static_cast<jlong>(number));
    return !clear_exception(t.env);
}

std::optional<std::int64_t> JniBridge::call_long(std::string_view method) {
    Target t = find(method, kSigLong);
    if (!t.method) return std::nullopt;
    jlong v = t.env->CallStaticLongMethod(t.cls, t.method);
    // After a throw v holds no real answer, so it is dropped; a returned 0 stays a valid answer.
    if (clear_exception(t.env)) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> JniBridge::call_long_text(std::string_view method,
                                                      const std::string& text) {
    Target t = find(method, kSigLongText);
    if (!t.method) return std::nullopt;
    jstring arg = new_java_string(t.env, text);
    if (!arg) return std::nullopt;
    jlong v = t.env->CallStaticLongMethod(t.cls, t.method, arg);
    bool threw = clear_exception(t.env);
    t.env->DeleteLocalRef(arg);
    if (threw) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::optional<std::string> JniBridge::call_text(std::string_view method) {
    Target t = find(method, kSigText);
    if (!t.method) return std::nullopt;
    auto result = static_cast<jstring>(t.env->CallStaticObjectMethod(t.cls, t.method));
    if (clear_exception(t.env)) {
        if (result) t.env->DeleteLocalRef(result);
        return std::nullopt;
    }
    // A null result becomes "", while one above the length limit becomes none, like a missing
    // method.
    std::optional<std::string> text = read_java_string(t.env, result);
    if (result) t.env->DeleteLocalRef(result);
    return text;
}

}  // namespace eng::java
