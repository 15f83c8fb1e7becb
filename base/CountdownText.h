#pragma once
// The countdown text the screens show for a time left (lives, the snowman, the treasure
// streak): "h:mm:ss" from one hour on, else "m:ss". A negative time reads "0:00"; a time
// beyond what 32 bits of seconds hold reads as that limit.
#include <cstdint>
#include <string>

std::string countdown_text(std::int64_t seconds);
