#pragma once
// Audio: a stand-in for the simple audio engine. Nothing is heard; every request is recorded
// so tests can check what the game played.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Audio {
public:
    struct Effect {
        unsigned id;
        std::string path;
        bool loop;
        float pitch;
        float pan;
        float gain;
        double time;  // the clock's now() when it was played
    };

    // Plays a sound effect; returns its id (never 0).
    unsigned play_effect(std::string_view path, bool loop = false, float pitch = 1,
                         float pan = 0, float gain = 1);
    void stop_effect(unsigned id);
    void stop_all_effects();
    void preload_effect(std::string_view path);
    void unload_effect(std::string_view path);
    float effects_volume() const { return effects_volume_; }
    void set_effects_volume(float v) { effects_volume_ = v; }

    void preload_music(std::string_view path);
    void play_music(std::string_view path, bool loop = true);
    void stop_music(bool release = false);
    void pause_music();
    void resume_music();
    void rewind_music();
    // True while music plays and is not paused.
    bool is_music_playing() const { return music_playing_ && !music_paused_; }
    bool music_paused() const { return music_playing_ && music_paused_; }
    const std::string& music() const { return music_; }
    bool music_loops() const { return music_loop_; }
    float music_volume() const { return music_volume_; }
    void set_music_volume(float v) { music_volume_ = v; }

    // ---- the record ----
    const std::vector<Effect>& effects() const { return effects_; }
    // Paths of the effects played, in order.
    std::vector<std::string> effect_paths() const;
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    std::vector<unsigned> stopped_effects() const { return stopped_; }
    // Music requests in order, such as "play:path", "pause", "resume", "stop".
    const std::vector<std::string>& music_log() const { return music_log_; }
    // Forgets the record and stops everything.
    void reset();

private:
    std::vector<Effect> effects_;
    std::vector<unsigned> stopped_;
    std::vector<std::string> preloaded_;
    std::vector<std::string> music_log_;
    std::string music_;
    bool music_playing_ = false;
    bool music_paused_ = false;
    bool music_loop_ = false;
    float effects_volume_ = 1;
    float music_volume_ = 1;
    unsigned next_id_ = 1;
};

// The process-wide audio engine.
Audio& audio();

}  // namespace eng
