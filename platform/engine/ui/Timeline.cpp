/*
 * Plays keyed node properties as an action. start() finds each track's node and shows the current
 * frame; step() turns elapsed time into a frame, applies the tracks, then fires events and the
 * last-frame callback. Those callbacks may restart or redirect the timeline, so play(),
 * goto_and_pause() and an effective resume() change generation_, which is compared after a
 * callback to tell whether the running step is out of date. play() may come before start(): it
 * then only sets the state.
 */
#include "platform/engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace eng::ui {
namespace {

// Compares frames as seconds so that the tolerance of time_reached() applies to them.
bool frame_reached(double frame, double target) {
    return time_reached(frame / kTimelineFps, target / kTimelineFps);
}

// Allocated once and never freed, so it stays valid however late in program exit a timeline still
// uses it.
const std::shared_ptr<const TimelineData>& empty_data() {
    static const auto* d = new std::shared_ptr<const TimelineData>(std::make_shared<TimelineData>());
    return *d;
}

}  // namespace

Timeline* Timeline::make(std::shared_ptr<const TimelineData> data) {
    auto* t = new Timeline(data ? std::move(data) : empty_data());
    t->autorelease();
    return t;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {}

Timeline::~Timeline() = default;

void Timeline::play(int from, int to, bool loop) {
    // from is clamped first because it is the lower bound for to. With a length of 80, play(100,
    // 20) becomes 80..80.
    from = std::clamp(from, 0, length());
    to = std::clamp(to, from, length());
    from_ = from;
    to_ = to;
    loop_ = loop;
    playing_ = true;
    fresh_ = true;
    elapsed_ = 0;
    shown_ = from;
    ++generation_;
    if (target_) apply(shown_);
}

bool Timeline::play_clip(std::string_view name, bool loop) {
    for (const auto& c : data_->clips) {
        if (c.name == name) {
            play(c.from, c.to, loop);
            return true;
        }
    }
    return false;
}

void Timeline::goto_and_pause(int frame) {
    frame = std::clamp(frame, 0, length());
    playing_ = false;
    shown_ = frame;
    // With an empty range, resume() finds no frames left and does nothing after a goto.
    from_ = to_ = frame;
    elapsed_ = 0;
    ++generation_;
    if (target_) apply(shown_);
}

void Timeline::resume() {
    if (!playing_ && shown_ < to_) {
        playing_ = true;
        ++generation_;
    }
}

double Timeline::current_frame() const { return shown_; }

void Timeline::start(Node* target) {
    Action::start(target);
    resolve();
    apply(shown_);
}

void Timeline::stop() {
    nodes_.clear();
    on_target_.clear();
    Action::stop();
}

void Timeline::resolve() {
    // Both vectors get one entry per track, missing nodes included, because apply() pairs them
    // with the tracks by index.
    nodes_.clear();
    on_target_.clear();
    nodes_.reserve(data_->tracks.size());
    on_target_.reserve(data_->tracks.size());
    for (const auto& t : data_->tracks) {
        Node* n = t.node.empty() ? target_ : find_by_name(target_, t.node);
        // Retaining the target would keep it and its timeline alive for ever once dropped.
        const bool self = n != nullptr && n == target_;
        nodes_.emplace_back(self ? nullptr : n);
        on_target_.push_back(self ? 1 : 0);
    }
}

void Timeline::apply(double frame) {
    if (!target_) return;
    for (std::size_t i = 0; i < data_->tracks.size() && i < nodes_.size() && i < on_target_.size(); ++i) {
        Node* n = on_target_[i] ? target_ : nodes_[i].get();
        const TimelineTrack& tr = data_->tracks[i];
        if (!n || tr.keys.empty()) continue;
        // The last key at or before the frame, and the one after it.
        std::size_t k = 0;
        while (k + 1 < tr.keys.size() && frame_reached(frame, tr.keys[k + 1].frame)) ++k;
        const TimelineKey& k0 = tr.keys[k];
        float a = k0.a, b = k0.b;
        if (k + 1 < tr.keys.size() && k0.tween && frame > k0.frame) {
            const TimelineKey& k1 = tr.keys[k + 1];
            double span = k1.frame - k0.frame;
            float u = span > 0 ? static_cast<float>((frame - k0.frame) / span) : 1.0f;
            u = std::clamp(u, 0.0f, 1.0f);
            a = k0.a + (k1.a - k0.a) * u;
            b = k0.b + (k1.b - k0.b) * u;
        }
        switch (tr.property) {
            case TimelineProperty::position: n->set_position(a, b); break;
            case TimelineProperty::scale: n->set_scale(a, b); break;
            case TimelineProperty::rotation: n->set_rotation(a); break;
            case TimelineProperty::opacity:
                n->set_opacity(static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 255.0f))));
                break;
            case TimelineProperty::visible: n->set_visible(k0.a != 0); break;
            case TimelineProperty::frame:
                if (auto* s = as<Sprite>(n); s && !k0.text.empty() && s->frame_name() != k0.text)
                    s->set_frame_name(k0.text);
                break;
        }
    }
}

bool Timeline::fire_events(double after, double upto, bool inclusive) {
    if (!event_cb_) return true;
    const unsigned gen = generation_;
    // The target owns this timeline, so holding it keeps both alive if a callback drops the node.
    KeepAlive keep(target_);
    for (const auto& e : data_->events) {
        // An event at `after` belongs to the previous step unless inclusive is set, so consecutive
        // steps do not fire it twice. Going from 10 to 12 fires events at 11 and 12, and one at 10
        // only when inclusive.
        bool past_start = inclusive ? frame_reached(e.frame, after) : !frame_reached(after, e.frame);
        if (!past_start || !frame_reached(upto, e.frame)) continue;
        auto cb = event_cb_;
        cb(e.name, e.frame);
        if (cancelled() || !target_ || gen != generation_) return false;
    }
    return true;
}

bool Timeline::fire_last_frame() {
    if (!last_frame_cb_) return true;
    const unsigned gen = generation_;
    KeepAlive keep(target_);
    auto cb = last_frame_cb_;
    cb();
    return !cancelled() && target_ && gen == generation_;
}

void Timeline::step(double dt) {
    if (!playing_ || !target_) return;
    const double span = (to_ - from_) / kTimelineFps;
    double before = fresh_ ? from_ : shown_;
    bool inclusive = fresh_;
    fresh_ = false;
    if (dt > 0) elapsed_ += dt * speed_;
    // One long dt can cover several rounds. Looping 0..30 at speed 1 has a span of 0.5 s, so a dt
    // of 1.2 plays two full rounds and ends 0.2 s into the third, at frame 12. The bound limits
    // the rounds in a single step.
    for (int round = 0; round < 1000; ++round) {
        if (!time_reached(elapsed_, span)) {
            shown_ = from_ + elapsed_ * kTimelineFps;
            apply(shown_);
            fire_events(before, shown_, inclusive);
            return;
        }
        // An overshooting step still shows the exact end frame, so the final pose and its events
        // are not skipped.
        shown_ = to_;
        apply(shown_);
        const unsigned gen = generation_;
        if (!fire_events(before, to_, inclusive) || gen != generation_) return;
        if (!loop_) {
            // Cleared before the callback, so that a play() made inside it stays in force.
            playing_ = false;
            fire_last_frame();
            return;
        }
        if (!fire_last_frame()) return;
        if (span <= 0) {  // a looping play of a single frame: once a frame
            elapsed_ = 0;
            return;
        }
        // The overshoot carries into the next round to keep the loop in time; the tolerance can
        // leave elapsed_ a little below span, hence the floor at 0.
        elapsed_ = std::max(0.0, elapsed_ - span);
        before = from_;
        inclusive = true;
        shown_ = from_;
    }
}

// Shares the data but starts with default state: the range, speed and callbacks are not carried
// over.
Timeline* Timeline::clone() const { return make(data_); }

}  // namespace eng::ui
