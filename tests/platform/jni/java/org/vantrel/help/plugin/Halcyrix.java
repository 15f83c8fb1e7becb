package org.vantrel.help.plugin;

import java.util.HashMap;
import java.util.Map;
import org.vantrel.cpp.AppActivity;

/**
 * Test stand-in for the phone's Java helper class: the static methods the game calls, with
 * the same names and signatures, answering fixed values and remembering what they received.
 * "of_policy_show" is left out and "of_exit" has another signature, so that the game meets
 * missing methods. The methods named test_* exist only for the test program.
 */
public final class Halcyrix {
    /** Text with two-, three- and four-byte UTF-8 characters. */
    public static final String EXPECTED_TEXT = "Gr\u00fc\u00dfe \u4e16\u754c \ud83d\ude00";

    private static final Map<String, Integer> counts = new HashMap<>();
    private static String lastText = "";
    private static long lastNumber;

    private Halcyrix() {}

    private static void record(String method, String text, long number) {
        counts.merge(method, 1, Integer::sum);
        lastText = text;
        lastNumber = number;
    }

    public static void of_toast(String text) { record("of_toast", text, 0); }
    public static long of_get_today_number() { return 20260315L; }
    public static long of_get_yesterday_number() { return 20260314L; }
    public static long of_get_weekday() { return 7L; }

    public static long of_vedio_can_play(String placement) {
        record("of_vedio_can_play", placement, 0);
        return "n_video_select".equals(placement) ? 1L : 0L;
    }

    /** Like a video that is already cached: the result comes back during the call. */
    public static void of_vedio_play(String placement, long level) {
        record("of_vedio_play", placement, level);
        AppActivity.buyItemOk("VIDEO_PLAY_SUCC");
    }

    public static String of_server_get_mainlevel_progress() { return "[level]7[level]\r\n"; }
    public static String of_server_get_userid() { return "u\u00e9\u4e16-42"; }
    public static void of_server_save_mainlevel_progress(String text) {
        record("of_server_save_mainlevel_progress", text, 0);
    }
    public static void of_server_bind_new_userid(String id) { record("of_server_bind_new_userid", id, 0); }
    public static String of_static_app_version_name() { return "2.4.1"; }
    public static void of_satcic_norrel_track(String record) { record("of_satcic_norrel_track", record, 0); }
    public static void of_ad_interval_success(long level) { record("of_ad_interval_success", "", level); }
    public static void of_ad_interval_failed(long level) { record("of_ad_interval_failed", "", level); }
    public static void of_ad_interval_pause(long level) { record("of_ad_interval_pause", "", level); }
    public static void of_rate() { record("of_rate", "", 0); }
    public static void of_input_age() { record("of_input_age", "", 0); }
    public static void of_server_login() { record("of_server_login", "", 0); }

    /** Not the "()V" the game looks for. */
    public static void of_exit(int code) { record("of_exit", "", code); }

    // ---- for the test program only ----

    public static void test_reset() {
        counts.clear();
        lastText = "";
        lastNumber = 0;
    }
    public static String test_last_text() { return lastText; }
    public static long test_last_number() { return lastNumber; }
    public static long test_count(String method) { return counts.getOrDefault(method, 0); }
    public static long test_length(String text) { return text == null ? -1L : text.length(); }
    public static long test_is_expected(String text) { return EXPECTED_TEXT.equals(text) ? 1L : 0L; }
    public static long test_first_unit(String text) { return text.isEmpty() ? -1L : text.charAt(0); }
    public static String test_expected_text() { return EXPECTED_TEXT; }
    public static String test_null_text() { return null; }
    public static String test_unpaired_surrogate() { return "a\ud800b\udc00"; }
    public static String test_long_text() { return "x".repeat((1 << 20) + 1); }
    public static void test_throws() { throw new IllegalStateException("thrown on purpose"); }
    public static long test_throws_long() { throw new IllegalStateException("thrown on purpose"); }

    /** A message from the Java part into the game. */
    public static void test_send(String message) { AppActivity.buyItemOk(message); }
    /** The same message with an unpaired surrogate appended, which no UTF-8 text can hold. */
    public static void test_send_with_bad_tail(String message) { AppActivity.buyItemOk(message + "\ud800"); }
    public static void test_send_null() { AppActivity.buyItemOk(null); }
}
