#include <gtest/gtest.h>

#include <string>

#include "platform/java/JavaBridge.h"
#include "platform/java/JavaStandIn.h"

namespace {

using eng::java::JavaCall;
using eng::java::StandInScope;

TEST(JavaStandIn, IsTheDefaultBridgeAndLogsCallsWithTheirArguments) {
    StandInScope java;
    // The addresses are compared: calls through bridge() land in the same log that java reads.
    EXPECT_EQ(&eng::java::bridge(), &eng::java::stand_in());
    EXPECT_TRUE(eng::java::bridge().call_void("of_rate"));
    EXPECT_TRUE(eng::java::bridge().call_void_text_long("of_vedio_play", "n_video_select", 12));
    EXPECT_TRUE(eng::java::bridge().call_void_long("of_ad_interval_pause", 11));
    ASSERT_EQ(java->calls().size(), 3u);
    EXPECT_EQ(java->calls()[0].signature, "()V");
    JavaCall play = java->last("of_vedio_play");
    // In JNI notation this is a string and a 64-bit long (J) as arguments, with no result (V).
    EXPECT_EQ(play.signature, "(Ljava/lang/String;J)V");
    EXPECT_EQ(play.text, "n_video_select");
    EXPECT_EQ(play.number, 12);
    EXPECT_EQ(java->count("of_ad_interval_pause"), 1u);
    // For a method with no logged call, last() gives a record with an empty name, so a test can
    // tell it from a real one.
    EXPECT_EQ(java->last("never_called").method, "");
}

TEST(JavaStandIn, AnswersWhatWasScriptedAndDefaultsOtherwise) {
    StandInScope java;
    EXPECT_EQ(java->call_long("of_get_today_number"), 0);
    EXPECT_EQ(java->call_text("of_server_get_userid"), "");
    java->answer_long("of_get_today_number", 20260315);
    java->answer_long("of_vedio_can_play", 1);
    java->answer_text("of_server_get_userid", "u1234");
    EXPECT_EQ(java->call_long("of_get_today_number"), 20260315);
    // Answers go by method name alone: the value set with answer_long serves the form with a text
    // argument too.
    EXPECT_EQ(java->call_long_text("of_vedio_can_play", "p"), 1);
    EXPECT_EQ(java->last("of_vedio_can_play").text, "p");
    EXPECT_EQ(java->call_text("of_server_get_userid"), "u1234");
}

TEST(JavaStandIn, AMissingMethodIsNotCalledAndReportsMissing) {
    StandInScope java;
    // Scripted before the method is marked missing, to show that the mark wins over an answer and
    // that the 3 is still there once the mark is lifted.
    java->answer_long("of_get_weekday", 3);
    java->set_missing("of_get_weekday");
    java->set_missing("of_rate");
    java->set_missing("of_server_get_userid");
    EXPECT_FALSE(java->call_long("of_get_weekday").has_value());
    EXPECT_FALSE(java->call_void("of_rate"));
    EXPECT_FALSE(java->call_text("of_server_get_userid").has_value());
    EXPECT_FALSE(java->has_method("of_rate", eng::java::kSigVoid));
    // Refused calls leave no trace in the log, so count() tells only of calls that got through.
    EXPECT_TRUE(java->calls().empty());
    java->set_missing("of_get_weekday", false);
    EXPECT_EQ(java->call_long("of_get_weekday"), 3);
}

TEST(JavaStandIn, AHookRunsDuringTheCallAndMayChangeTheAnswer) {
    StandInScope java;
    int seen = 0;
    java->on_call("of_get_weekday", [&](const JavaCall& call) {
        ++seen;
        EXPECT_EQ(call.method, "of_get_weekday");
        // Re-entrant use of the stand-in, as a message into the game would cause.
        eng::java::bridge().call_void_text("of_satcic_norrel_track", "nested");
        // The answer is looked up after the hook returns, so the call in progress already gives 5
        // instead of the default 0.
        java->answer_long("of_get_weekday", 5);
    });
    EXPECT_EQ(java->call_long("of_get_weekday"), 5);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(java->count("of_satcic_norrel_track"), 1u);
    // An empty function removes the hook, so seen stays at 1 after the next call.
    java->on_call("of_get_weekday", {});
    java->call_long("of_get_weekday");
    EXPECT_EQ(seen, 1);
}

TEST(JavaStandIn, TheScopeForgetsEverythingWhenItEnds) {
    {
        StandInScope java;
        java->answer_long("of_get_weekday", 3);
        java->set_missing("of_rate");
        java->call_void("of_toast");
    }
    // Opened after the first scope has ended; its answer of 3, its missing mark and its logged
    // call must all be gone.
    StandInScope java;
    EXPECT_TRUE(java->calls().empty());
    EXPECT_EQ(java->call_long("of_get_weekday"), 0);
    EXPECT_TRUE(java->call_void("of_rate"));
}

}  // namespace
