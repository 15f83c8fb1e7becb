// The library's load hook, which the VM calls when it loads the game's native library: it
// installs the JNI bridge for every later call into the Java part. The activity's message
// entry, which hands messages of the Java part to the game, lives with the game
// (core/jni/JniMessages.cpp): the platform knows nothing of what a message means.
#include <jni.h>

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

}  // extern "C"
