#pragma once
// SkeletonNode: a node that plays animations of a SkeletonData on numbered tracks, advancing
// on the virtual clock (its per-frame update). Nothing is drawn; tests and dumps ask what
// each track plays.
//
// Tracks: set_animation() replaces what a track plays now (and forgets its queue);
// add_animation() queues an animation after the last one of the track. A queued entry's
// delay is counted from the start of the entry before it; a delay of 0 or less means "when
// the entry before it ends" plus that delay (for a looping entry: the end of its first
// round). A non-looping animation that ends with nothing queued after it stays on its last
// pose: the track still reports it, as complete.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

class SkeletonNode : public eng::Node {
public:
    // Null when data is null.
    static SkeletonNode* make(SkeletonData* data);
    // Loads the data for this node alone; null when the description is missing.
    static SkeletonNode* make_from_files(std::string_view skeleton_file, std::string_view atlas_file,
                                         float scale = 1);
    ~SkeletonNode() override;
    bool init() override;
    const char* kind() const override { return "Skeleton"; }

    SkeletonData* data() const { return data_; }

    // Skins: false (and nothing changed) for a skin the data does not have.
    bool set_skin(std::string_view name);
    const std::string& skin() const { return skin_; }

    // False (and the track unchanged) for an animation the data does not have.
    bool set_animation(int track, std::string_view name, bool loop);
    bool add_animation(int track, std::string_view name, bool loop, double delay = 0);
    void clear_track(int track);
    void clear_tracks();
    // Scale of the playing speed (1: normal).
    void set_time_scale(double s) { time_scale_ = s < 0 ? 0 : s; }
    double time_scale() const { return time_scale_; }

    // ---- what plays ----
    // The animation a track plays now ("" when none).
    std::string current_animation(int track) const;
    bool current_loops(int track) const;
    // Seconds into the current animation (within its current round when it loops).
    double track_time(int track) const;
    // True when the current, non-looping animation has reached its end.
    bool track_complete(int track) const;
    // Names queued after the current one.
    std::vector<std::string> queued(int track) const;
    int track_count() const { return static_cast<int>(tracks_.size()); }

    // Called when an animation ends a round (track, animation name), and for its events
    // (track, event name).
    std::function<void(int, const std::string&)> on_complete;
    std::function<void(int, const std::string&)> on_event;

    void on_enter() override;
    void update(double dt) override;
    void describe(std::string& out) const override;

private:
    struct Entry {
        const Animation* animation = nullptr;
        bool loop = false;
        double delay = 0;    // queued: seconds after the previous entry's start
        double time = 0;     // seconds since the entry started
        bool complete = false;
    };
    struct Track {
        bool has_current = false;
        Entry current;
        std::vector<Entry> queue;
    };
    Track* track(int index, bool create);
    const Track* track(int index) const;
    void fire_events(int track, const Entry& e, double from, double to);

    SkeletonData* data_ = nullptr;  // retained
    std::string skin_;
    double time_scale_ = 1;
    std::vector<Track> tracks_;
};

}  // namespace skel
