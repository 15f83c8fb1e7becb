// The activity's native message entry `buyItemOk`, which the app's Java part calls with
// every message it has for the game (video results, ad events, offer-wall coins, the country
// code, attribution data): each goes to the player's holdings. It builds with the JNI bridge
// (platform/java/CMakeLists.txt), beside the library's load hook in platform/java/jni/.
#include <jni.h>

#include <optional>
#include <string>

#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/java/jni/JniBridge.h"

extern "C" {

// A message from the Java part. Messages come from outside: a null, over-long or malformed
// message must never harm the game, so it is read defensively and anything the dispatcher
// does not know is ignored there.
JNIEXPORT void JNICALL Java_org_vantrel_cpp_AppActivity_buyItemOk(JNIEnv* env, jobject,
                                                                  jstring message) {
    if (!env) return;
    std::optional<std::string> text = eng::java::read_java_string(env, message);
    if (!text) return;  // longer than any real message
    if (!g || !g->player_items) return;
    // No C++ exception may unwind into the VM (the game's own code throws none; this only
    // guards the standard library running out of memory).
    try {
        g->player_items->of_buy_succ(*text);
    } catch (...) {
    }
}

}  // extern "C"
