#pragma once
// The engine stand-in's own demo scene, run by `game_host --engine-demo [FRAMES]`: sprites
// moving, jumping, wobbling and fading, a progress ring, sparks and a timer on the virtual
// clock; then what happened, in order, and the node tree.
#include <iosfwd>

// Runs the demo for `frames` frames and prints it to `out`. 0, or 1 when it did not launch
// (said on `err`). Resets the engine afterwards.
int run_engine_demo(int frames, std::ostream& out, std::ostream& err);
