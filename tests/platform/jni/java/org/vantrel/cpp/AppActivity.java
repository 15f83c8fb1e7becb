package org.vantrel.cpp;

/**
 * Test stand-in for the app's activity: only its native message entry. Loading the class
 * loads the game's native library, as the app does when it starts.
 */
public final class AppActivity {
    static {
        System.loadLibrary("tovgamejni");
    }

    private AppActivity() {}

    /** Hands one message of the Java part to the game. */
    public static native void buyItemOk(String message);
}
