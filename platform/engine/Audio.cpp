/*
 * Records audio requests instead of playing them. Effects, stops and preloads go into lists, while
 * music calls set state flags and append to a text log, even when no flag changes.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/Clock.h"

namespace eng {

Audio& audio() {
    static auto* a = new Audio();
    return *a;
}

unsigned Audio::play_effect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    unsigned id = next_id_++;
    // Unsigned wrap-around would make 0 the next id, so numbering restarts at 1.
    if (next_id_ == 0) next_id_ = 1;
    effects_.push_back({id, std::string(path), loop, pitch, pan, gain, clock().now()});
    return id;
}

void Audio::stop_effect(unsigned id) { stopped_.push_back(id); }

void Audio::stop_all_effects() {
    // Covers every effect recorded since the last reset: after playing 1 and 2 and stopping 1, the
    // list reads 1, 1, 2.
    for (const auto& e : effects_) stopped_.push_back(e.id);
}

void Audio::preload_effect(std::string_view path) { preloaded_.emplace_back(path); }
void Audio::unload_effect(std::string_view path) { music_log_.push_back("unload:" + std::string(path)); }

void Audio::preload_music(std::string_view path) { preloaded_.emplace_back(path); }

void Audio::play_music(std::string_view path, bool loop) {
    music_ = std::string(path);
    music_loop_ = loop;
    music_playing_ = true;
    music_paused_ = false;
    music_log_.push_back("play:" + music_);
}

void Audio::stop_music(bool) {
    music_playing_ = false;
    music_paused_ = false;
    music_log_.push_back("stop");
}

void Audio::pause_music() {
    if (music_playing_) music_paused_ = true;
    music_log_.push_back("pause");
}

void Audio::resume_music() {
    if (music_playing_) music_paused_ = false;
    music_log_.push_back("resume");
}

void Audio::rewind_music() { music_log_.push_back("rewind"); }

std::vector<std::string> Audio::effect_paths() const {
    std::vector<std::string> out;
    out.reserve(effects_.size());
    for (const auto& e : effects_) out.push_back(e.path);
    return out;
}

// Assigning a fresh object also puts both volumes back to 1 and restarts ids at 1.
void Audio::reset() { *this = Audio(); }

}  // namespace eng
