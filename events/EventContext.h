#pragma once
// EventContext: what the live events read of the game around them, handed down by the hub
// that owns them so that no event includes the hub. Today that is one question: whether the
// screen is tiny (visible width below 241 and height below 321), which fixes every day
// number to 20000101. It is asked at every use, since the hub learns its screen only after
// it has made the events.
#include <functional>

struct EventContext {
    // Answers whether the screen is tiny now; empty means never tiny.
    std::function<bool()> tiny_screen;

    bool is_tiny_screen() const { return tiny_screen && tiny_screen(); }
};
