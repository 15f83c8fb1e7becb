#pragma once
// GameSession: the game started as the phone starts it, for the hosts of this folder and the
// benchmarks: the asset root and the writable folder set, stand-ins for the art this
// repository does not hold, the device language, the front end installed (the home page as
// the first scene, the seams of the scene), the application made by the platform's start
// hook and launched, and the first scene run on the virtual clock until the home page has
// loaded everything and shows its play button.
#include <string>

namespace game_session {

// Everything before the launch.
void prepare(const std::string& assets, const std::string& writable, const std::string& language);
// Launches the application and runs `frames` frames (at least 1). False when it did not
// launch.
bool launch(int frames);
// The home page is the running scene, has loaded everything and shows its play button.
bool home_page_ready();
// Runs frames until the home page is ready, at most `seconds` of game time; false when it
// did not get ready.
bool wait_for_home_page(double seconds);
// The application released and the engine reset.
void close();

}  // namespace game_session
