#pragma once
// RankingRival: one generated rival of the ranking race, a plain record. The race makes
// every rival itself (opening a race or reading its storage file) and overwrites all fields.
#include <cstdint>
#include <string>

class RankingRival {
public:
    std::string name;          // shown name
    std::string picture = "1"; // header picture id: "1" or "2"
    std::string country = "us";
    std::int32_t score = 0;          // race points
    std::int64_t interval = 2000;    // seconds per time-growth step
    std::int64_t last_update = 20000;
    std::int64_t chance = 50;        // percent chance to move in an update
};
