#pragma once
// Timeline: the animation stored with a layout, played at 60 frames a second on the node
// tree the layout made (or on any node tree whose node names match). It is an action: run
// it on the layout's root, then play frames from a to b once or looping, go to a frame and
// pause, and get called at the last frame and at named frame events.
//
//     eng::ui::Timeline* t = eng::ui::LayoutReader::create_timeline(path);
//     root->run_action(t);
//     t->play(0, 80, false);
//     t->set_last_frame_callback([this] { ... });
//
// Frame f of a play that starts at frame a is reached (f - a) / 60 s after the play starts,
// on the virtual clock, with the same tolerance as every action. The timeline keys the
// nodes' position, scale, rotation, opacity, visibility and sprite frame; a key names its
// node, which is looked up by name below the node the timeline runs on (missing nodes are
// skipped). The timeline never finishes by itself: after a play it holds its last frame
// until played again, stopped, or its node is cleaned up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Types.h"

namespace eng::ui {

constexpr double kTimelineFps = 60;

enum class TimelineProperty { position, scale, rotation, opacity, visible, frame };

struct TimelineKey {
    int frame = 0;
    float a = 0, b = 0;  // position (x, y), scale (x, y), rotation / opacity in a, visible a != 0
    std::string text;    // sprite frame name
    bool tween = true;   // interpolate towards the next key (numbers only)
};

struct TimelineTrack {
    std::string node;  // node name; empty: the node the timeline runs on
    TimelineProperty property = TimelineProperty::position;
    std::vector<TimelineKey> keys;  // by frame
};

struct TimelineData {
    int length = 0;  // frames; the last frame
    std::vector<TimelineTrack> tracks;
    struct Event { int frame; std::string name; };
    std::vector<Event> events;  // by frame
    struct Clip { std::string name; int from; int to; };
    std::vector<Clip> clips;
};

class Timeline : public Action {
public:
    // Null data gives an empty timeline of length 0.
    static Timeline* make(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;
    const char* kind() const override { return "Timeline"; }

    int length() const { return data_->length; }
    const TimelineData& data() const { return *data_; }

    // Plays frames from..to (clamped to 0..length, to not before from) once or looping.
    void play(int from, int to, bool loop);
    // From a frame to the last frame.
    void play_from(int from, bool loop) { play(from, length(), loop); }
    // A named clip; false when there is none of that name.
    bool play_clip(std::string_view name, bool loop);
    // Shows a frame and stops there.
    void goto_and_pause(int frame);
    void pause() { playing_ = false; }
    void resume();
    bool playing() const { return playing_; }
    bool looping() const { return loop_; }
    int start_frame() const { return from_; }
    int end_frame() const { return to_; }
    // The frame shown now (fractional while playing).
    double current_frame() const;
    void set_speed(double s) { speed_ = s > 0 ? s : 0; }

    // Called every time the play reaches its last frame (each round when looping).
    void set_last_frame_callback(std::function<void()> cb) { last_frame_cb_ = std::move(cb); }
    // Called for each named frame event the play passes (name, frame).
    void set_frame_event_callback(std::function<void(const std::string&, int)> cb) { event_cb_ = std::move(cb); }

    void start(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool is_done() const override { return false; }
    Timeline* clone() const override;

private:
    explicit Timeline(std::shared_ptr<const TimelineData> data);
    void resolve();
    void apply(double frame);
    // Fires the events of frames in (after, upto]; with `inclusive` also those at `after`.
    bool fire_events(double after, double upto, bool inclusive);
    bool fire_last_frame();

    std::shared_ptr<const TimelineData> data_;
    // Per track: the node it keys (null when missing), retained so that a node taken out of
    // the tree meanwhile stays valid; the node the timeline runs on is not retained (it owns
    // the timeline) and is marked in on_target_ instead.
    std::vector<RefPtr<Node>> nodes_;
    std::vector<char> on_target_;
    int from_ = 0, to_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool fresh_ = false;    // the next step is the first of this play
    double elapsed_ = 0;    // seconds into the current round
    double shown_ = 0;      // frame shown now
    double speed_ = 1;
    std::function<void()> last_frame_cb_;
    std::function<void(const std::string&, int)> event_cb_;
    unsigned generation_ = 0;  // changes with every play, pause or goto
};

}  // namespace eng::ui
