#pragma once
// The one clock of the game. Nothing reads the system time: the engine's "now" (fractional
// seconds since start) and the wall clock in whole seconds both come from here. The host's
// frame loop advances it; tests set and advance it directly. Nothing ever sleeps.
#include <cstdint>

namespace eng {

class Clock {
public:
    // Seconds since the engine started (advanced by the frame loop).
    double now() const { return now_; }
    // Wall clock in whole seconds (Unix time): the wall origin plus now, truncated.
    std::int64_t wall_seconds() const;

    void advance(double dt) { if (dt > 0) now_ += dt; }
    void set_now(double t) { now_ = t; }
    // The wall-clock time at now() == 0. The desktop host sets it from the system clock once.
    void set_wall_origin(std::int64_t unix_seconds) { wall_origin_ = unix_seconds; }
    std::int64_t wall_origin() const { return wall_origin_; }
    // Sets the wall clock so that wall_seconds() == unix_seconds at the current now().
    void set_wall_seconds(std::int64_t unix_seconds);

    void reset() { now_ = 0; wall_origin_ = kDefaultWallOrigin; }

    // 2026-01-01 00:00:00 UTC: a fixed, reproducible default for tests.
    static constexpr std::int64_t kDefaultWallOrigin = 1767225600;

private:
    double now_ = 0;
    std::int64_t wall_origin_ = kDefaultWallOrigin;
};

// The process-wide clock.
Clock& clock();

}  // namespace eng
