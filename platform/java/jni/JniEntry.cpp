// The native entry points that the app's Java part calls: the library's load hook, which
// installs the JNI bridge, and the activity's message entry `buyItemOk`, which hands every
// message of the Java part (video results, ad events, offer-wall coins, the country code,
// attribution data) to the player's holdings.
#include <jni.h>

#include <optional>
#include <string>

#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/java/jni/JniBridge.h"

namespace {

// Made once, when the VM loads the library, and kept for the life of the process.
eng::java::JniBridge* loaded_bridge = nullptr;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (!loaded_bridge) loaded_bridge = new eng::java::JniBridge(vm);
    // Found here, where the app's class loader is current; threads the engine attaches later
    // could not find the class themselves.
    loaded_bridge->prime(env);
    eng::java::install(loaded_bridge);
    return JNI_VERSION_1_6;
}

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
