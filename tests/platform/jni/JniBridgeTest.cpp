// The JNI bridge on a real Java VM: started in this process through the JDK's invocation
// interface with -Xcheck:jni, running against our own Java stand-ins of the helper class
// and the activity (tests/platform/jni/java/, compiled by the build).
//
// The VM's own output goes through a hook into a buffer, so that a test can assert that the
// JNI checker had nothing to complain about (pending exceptions, leaked local references).
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "base/TFJava.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaStandIn.h"
#include "platform/java/jni/JniBridge.h"
#include "tests/support/TestEnv.h"

using eng::java::JniBridge;

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
std::string vm_output;

jint JNICALL capture_vm_output(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buffer[4096];
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n > 0) vm_output.append(buffer, std::min<std::size_t>(n, sizeof buffer - 1));
    return std::vfprintf(stream ? stream : stderr, format, args);
}

// Answers of the stand-in's test_* methods, called through the bridge in use.
JniBridge& jni() { return dynamic_cast<JniBridge&>(eng::java::bridge()); }
std::string last_text() { return jni().call_text("test_last_text").value_or("<missing>"); }
std::int64_t last_number() { return jni().call_long("test_last_number").value_or(-1); }
std::int64_t count_of(const std::string& method) {
    return jni().call_long_text("test_count", method).value_or(-1);
}

class VmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string class_path = std::string("-Djava.class.path=") + JNI_TEST_CLASS_PATH;
        std::vector<JavaVMOption> options(3);
        options[0].optionString = const_cast<char*>(class_path.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&capture_vm_output);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

        // Loading the activity class loads the game's native library, as on the phone: the
        // VM finds it built into this program and runs its load hook, which installs the
        // JNI bridge.
        jclass activity = env->FindClass("org/vantrel/cpp/AppActivity");
        ASSERT_NE(activity, nullptr) << vm_output;
        env->DeleteLocalRef(activity);
    }
};

const auto* const vm_environment =
    ::testing::AddGlobalTestEnvironment(new VmEnvironment);

class JniBridgeTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        ASSERT_NE(dynamic_cast<JniBridge*>(&eng::java::bridge()), nullptr)
            << "the library's load hook did not install the JNI bridge";
        ASSERT_TRUE(jni().call_void("test_reset"));
        vm_output.clear();
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->player_items, nullptr);
    }
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(vm_output.find("WARNING"), std::string::npos) << vm_output.substr(0, 2000);
        TempWritableTest::TearDown();
    }
};

// The call shapes the game uses, through the game's own call surface where it has one.
TEST_F(JniBridgeTest, CallsEveryShape) {
    TFJava::of_rate();  // ()V
    EXPECT_EQ(count_of("of_rate"), 1);
    TFJava::of_call_void("of_input_age");
    EXPECT_EQ(count_of("of_input_age"), 1);

    TFJava::of_toast("hello");  // (String)V
    EXPECT_EQ(last_text(), "hello");

    TFJava::of_ad_interval_failed(31);  // (J)V
    EXPECT_EQ(last_number(), 31);
    EXPECT_EQ(count_of("of_ad_interval_failed"), 1);

    EXPECT_EQ(TFJava::of_get_today_number(), 20260315);  // ()J
    EXPECT_EQ(TFJava::of_get_yesterday_number(), 20260314);
    EXPECT_EQ(TFJava::of_get_weekday(), 7);

    EXPECT_EQ(TFJava::of_vedio_can_play("n_video_select"), 1);  // (String)J
    EXPECT_EQ(TFJava::of_vedio_can_play("n_video_other"), 0);
    EXPECT_EQ(last_text(), "n_video_other");

    EXPECT_EQ(TFJava::of_static_app_version_name(), "2.4.1");  // ()String
    EXPECT_EQ(TFJava::of_server_get_mainlevel_progress(), "[level]7[level]\r\n");

    g->player_items->video_state = PlayerItems::kVideoPlaying;
    TFJava::of_vedio_play("n_video_select", 12);  // (String, J)V
    EXPECT_EQ(last_text(), "n_video_select");
    EXPECT_EQ(last_number(), 12);
    // The stand-in's video finished during the call and reported through buyItemOk.
    EXPECT_EQ(g->player_items->video_state, PlayerItems::kVideoRewarded);
    g->player_items->video_state = PlayerItems::kVideoIdle;

    EXPECT_TRUE(jni().call_void_text_long("of_vedio_play", "x", 1));
    EXPECT_TRUE(jni().has_method("of_vedio_play", eng::java::kSigVoidTextLong));
}

TEST_F(JniBridgeTest, MissingMethodsAreSkippedWithNoPendingException) {
    EXPECT_FALSE(jni().has_method("of_policy_show", eng::java::kSigVoid));
    EXPECT_FALSE(jni().call_void("of_policy_show"));
    EXPECT_FALSE(env->ExceptionCheck());
    // Same name, other signature: the lookup is by name and signature.
    EXPECT_FALSE(jni().call_void("of_exit"));
    EXPECT_EQ(count_of("of_exit"), 0);
    EXPECT_FALSE(jni().call_long("of_rate").has_value());
    EXPECT_FALSE(jni().call_long_text("of_nothing", "a").has_value());
    EXPECT_FALSE(jni().call_text("of_nothing").has_value());
    EXPECT_FALSE(jni().call_void_text("of_nothing", "a"));
    EXPECT_FALSE(jni().call_void_text_long("of_nothing", "a", 1));
    EXPECT_FALSE(jni().call_void_long("of_nothing", 1));
    // The game's defaults.
    TFJava::of_call_void("of_policy_show");
    EXPECT_FALSE(env->ExceptionCheck());

    // A bridge to a class that does not exist reports every method missing.
    JniBridge other(vm, "org/vantrel/help/plugin/NoSuchClass");
    EXPECT_FALSE(other.call_void("of_rate"));
    EXPECT_FALSE(other.call_long("of_get_today_number").has_value());
    EXPECT_FALSE(env->ExceptionCheck());

    // The bridge still works afterwards.
    EXPECT_TRUE(jni().call_void("of_rate"));
}

TEST_F(JniBridgeTest, AJavaExceptionReadsAsMissingAndIsCleared) {
    EXPECT_FALSE(jni().call_void("test_throws"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(jni().call_long("test_throws_long").has_value());
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(TFJava::of_get_weekday(), 7);
}

TEST_F(JniBridgeTest, NonAsciiTextCrossesBothWays) {
    const std::string expected = "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80";
    EXPECT_EQ(jni().call_long_text("test_is_expected", expected), 1);  // in
    EXPECT_EQ(jni().call_text("test_expected_text"), expected);          // out
    TFJava::of_server_bind_new_userid(expected);
    EXPECT_EQ(last_text(), expected);
    EXPECT_EQ(TFJava::of_server_get_userid(), "u\xC3\xA9\xE4\xB8\x96-42");

    // A NUL byte is an ordinary character (modified UTF-8 would need two bytes for it).
    EXPECT_EQ(jni().call_long_text("test_length", std::string("a\0b", 3)), 3);
    // Bytes that are not UTF-8 arrive as U+FFFD, one per bad sequence.
    EXPECT_EQ(jni().call_long_text("test_first_unit", "\xFF" "abc"), 0xFFFD);
    EXPECT_EQ(jni().call_long_text("test_length", "\xC3"), 1);
    // A GB2312 full-width exclamation mark is not UTF-8 either.
    TFJava::of_toast("Congratulations\xA3\xA1");
    EXPECT_EQ(last_text(), "Congratulations\xEF\xBF\xBD\xEF\xBF\xBD");

    // Unpaired surrogates of a Java string come back as U+FFFD; a null string as "".
    EXPECT_EQ(jni().call_text("test_unpaired_surrogate"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(jni().call_text("test_null_text"), "");
    // An answer longer than any the game expects counts as no answer.
    EXPECT_FALSE(jni().call_text("test_long_text").has_value());
}

TEST_F(JniBridgeTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // This thread created the VM and never returns to Java, so any local reference a call
    // kept would pile up; the JNI checker warns once a frame holds more than its capacity.
    for (int i = 0; i < 500; ++i) {
        TFJava::of_toast("t");
        TFJava::of_vedio_can_play("p");
        TFJava::of_static_app_version_name();
        TFJava::of_server_save_mainlevel_progress("[level]3[level]\r\n");
        TFJava::of_vedio_play("p", i);
        TFJava::of_get_today_number();
        jni().call_text("test_null_text");
        jni().call_void("test_throws");
        jni().call_void("of_policy_show");
    }
    EXPECT_EQ(count_of("of_toast"), 500);
    // A fresh frame of 16 must still fit: nothing is left over from the calls.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    env->PopLocalFrame(nullptr);
}

TEST_F(JniBridgeTest, MessagesFromJavaReachTheHoldings) {
    jclass helper = env->FindClass("org/vantrel/help/plugin/Halcyrix");
    ASSERT_NE(helper, nullptr);
    jmethodID send = env->GetStaticMethodID(helper, "test_send", "(Ljava/lang/String;)V");
    jmethodID send_bad = env->GetStaticMethodID(helper, "test_send_with_bad_tail", "(Ljava/lang/String;)V");
    jmethodID send_null = env->GetStaticMethodID(helper, "test_send_null", "()V");
    ASSERT_TRUE(send && send_bad && send_null);
    auto java_send = [&](jmethodID m, const std::string& text) {
        jstring s = eng::java::new_java_string(env, text);
        env->CallStaticVoidMethod(helper, m, s);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(s);
    };

    PlayerItems& items = *g->player_items;
    items.coins = 100;
    java_send(send, "offerwall250");
    EXPECT_EQ(items.coins, 350);
    java_send(send, "xofferwall250");
    EXPECT_EQ(items.coins, 350);

    java_send(send, "country_code:\xC3\x9C" "K");  // non-ASCII in a message
    EXPECT_EQ(g->country_code, "\xC3\x9C" "K");
    java_send(send_bad, "country_code:FR");
    EXPECT_EQ(g->country_code, "FR\xEF\xBF\xBD");

    items.video_state = PlayerItems::kVideoPlaying;
    java_send(send, "VIDEO_PLAY_FAIL");
    EXPECT_EQ(items.video_state, PlayerItems::kVideoEndedWithoutReward);
    items.video_state = PlayerItems::kVideoIdle;

    env->CallStaticVoidMethod(helper, send_null);  // a null message is ignored
    EXPECT_FALSE(env->ExceptionCheck());
    g->country_code.clear();
    env->DeleteLocalRef(helper);
}

}  // namespace

// The VM looks for this hook to recognise the library "tovgamejni" as built into the
// program; it forwards to the library's own load hook.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_tovgamejni(JavaVM* loaded_vm, void* reserved) {
    if (JNI_OnLoad(loaded_vm, reserved) == JNI_ERR) return JNI_ERR;
    return JNI_VERSION_1_8;
}
