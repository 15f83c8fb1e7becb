/*
 * Plays a skeleton's animations as pure bookkeeping: which entry each track holds and how many
 * seconds it has run. Setting or queueing an animation looks its name up in the shared data and
 * keeps a pointer to it in an entry. update() then advances the tracks, swaps in queued entries
 * when their time comes and passes the stretch just played to fire_events(), which calls the
 * listeners. Listeners may change the tracks during those calls, so update() hands over copies and
 * looks the track up again before using it further.
 */
#include "platform/skeleton/SkeletonNode.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Action.h"

namespace skel {
namespace {
constexpr int kMaxTracks = 16;
constexpr std::size_t kMaxQueue = 64;
// Caps both the passes update() makes over one track in a step and the loop rounds one
// fire_events() call reports.
constexpr int kMaxRounds = 1000;
}  // namespace

SkeletonNode* SkeletonNode::make(SkeletonData* data) {
    if (!data) return nullptr;
    SkeletonNode* n = eng::make_ref<SkeletonNode>();
    // Entries point straight at animations inside the data, so the node holds a reference until
    // its destructor releases it.
    data->retain();
    n->data_ = data;
    // The first skin listed is the default; with no skins the name stays empty.
    if (!data->skins().empty()) n->skin_ = data->skins().front();
    n->set_content_size(data->size());
    return n;
}

SkeletonNode* SkeletonNode::make_from_files(std::string_view skeleton_file, std::string_view atlas_file,
                                            float scale) {
    return make(SkeletonData::load(skeleton_file, atlas_file, scale));
}

SkeletonNode::~SkeletonNode() {
    if (data_) data_->release();
}

bool SkeletonNode::init() {
    schedule_update();
    return true;
}

// Tracks advance again after a removal with cleanup.
void SkeletonNode::on_enter() {
    eng::Node::on_enter();
    schedule_update();
}

bool SkeletonNode::set_skin(std::string_view name) {
    if (!data_ || !data_->has_skin(name)) return false;
    skin_ = std::string(name);
    return true;
}

// With create, the list grows up to the index and the tracks below it start out empty. Growing may
// move the tracks, so a pointer from an earlier call must not be kept across it.
SkeletonNode::Track* SkeletonNode::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<std::size_t>(index) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<std::size_t>(index) + 1);
    }
    return &tracks_[static_cast<std::size_t>(index)];
}

const SkeletonNode::Track* SkeletonNode::track(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<std::size_t>(index)];
}

bool SkeletonNode::set_animation(int index, std::string_view name, bool loop) {
    const Animation* a = data_ ? data_->animation(name) : nullptr;
    // The track is asked for only once the name is found, so an unknown animation never adds
    // tracks.
    Track* t = a ? track(index, true) : nullptr;
    if (!t) return false;
    t->has_current = true;
    t->current = Entry{a, loop, 0, 0, false};
    t->queue.clear();
    return true;
}

bool SkeletonNode::add_animation(int index, std::string_view name, bool loop, double delay) {
    const Animation* a = data_ ? data_->animation(name) : nullptr;
    Track* t = a ? track(index, true) : nullptr;
    if (!t || t->queue.size() >= kMaxQueue) return false;
    if (!std::isfinite(delay)) delay = 0;
    // On an idle track there is no earlier entry to wait for, so a delay of 0 or less starts at
    // once. A positive delay goes to the queue, where update() counts it down.
    if (!t->has_current && t->queue.empty() && delay <= 0) {
        t->has_current = true;
        t->current = Entry{a, loop, 0, 0, false};
        return true;
    }
    t->queue.push_back(Entry{a, loop, delay, 0, false});
    return true;
}

void SkeletonNode::clear_track(int index) {
    // Empties the slot but keeps it, so the track count stays the same.
    if (Track* t = track(index, false)) *t = Track{};
}

void SkeletonNode::clear_tracks() { tracks_.clear(); }

std::string SkeletonNode::current_animation(int index) const {
    const Track* t = track(index);
    return (t && t->has_current) ? t->current.animation->name : std::string();
}

bool SkeletonNode::current_loops(int index) const {
    const Track* t = track(index);
    return t && t->has_current && t->current.loop;
}

double SkeletonNode::track_time(int index) const {
    const Track* t = track(index);
    if (!t || !t->has_current) return 0;
    double d = t->current.animation->duration;
    if (d <= 0) return 0;
    // A finished entry's time keeps growing in update(), so it is held at the duration here.
    if (!t->current.loop) return std::fmin(t->current.time, d);
    double r = std::fmod(t->current.time, d);
    // A remainder that already counts as the full duration reads as 0, the start of the next
    // round.
    return eng::time_reached(r, d) ? 0 : r;
}

bool SkeletonNode::track_complete(int index) const {
    const Track* t = track(index);
    return t && t->has_current && t->current.complete;
}

std::vector<std::string> SkeletonNode::queued(int index) const {
    std::vector<std::string> out;
    if (const Track* t = track(index))
        for (const auto& e : t->queue) out.push_back(e.animation->name);
    return out;
}

// Events and round ends of an entry between two of its times.
void SkeletonNode::fire_events(int index, const Entry& e, double from, double to) {
    // The stretch excludes its start and includes its end, so back-to-back steps don't report an
    // event twice. Time 0 is the exception: an event there fires when the stretch starts at 0.
    const double d = e.animation->duration;
    if (d <= 0 || to <= from) return;
    if (!e.loop) {
        if (!eng::time_reached(from, d)) {
            for (const auto& ev : e.animation->events)
                if ((!eng::time_reached(from, ev.time) || (from == 0 && ev.time == 0)) && eng::time_reached(to, ev.time) &&
                    on_event)
                    on_event(index, ev.name);
            if (!eng::time_reached(from, d) && eng::time_reached(to, d) && on_complete)
                on_complete(index, e.animation->name);
        }
        return;
    }
    // A description may give a duration so tiny (a denormal) that the round numbers are
    // infinite: they are held to a range a long holds, and a step never passes more than
    // kMaxRounds rounds anyway.
    constexpr double kMaxRoundNumber = 1e15;
    const double first_round = std::fmin(std::floor(from / d), kMaxRoundNumber);
    const double last_round = std::fmin(std::floor(to / d), first_round + kMaxRounds);
    const long first = static_cast<long>(first_round);
    const long last = static_cast<long>(last_round);
    // With a duration of 2 and a step from 1.5 to 4.5, rounds 0 to 2 are visited: completions fire
    // at 2 and 4, and round 2 adds the events up to 4.5.
    for (long r = first; r <= last && r - first < kMaxRounds; ++r) {
        for (const auto& ev : e.animation->events) {
            double t = r * d + ev.time;
            if ((!eng::time_reached(from, t) || (from == 0 && t == 0)) && eng::time_reached(to, t) && on_event)
                on_event(index, ev.name);
        }
        double end = (r + 1) * d;
        if (!eng::time_reached(from, end) && eng::time_reached(to, end) && on_complete)
            on_complete(index, e.animation->name);
    }
}

void SkeletonNode::update(double dt) {
    eng::KeepAlive keep(this);  // a listener may remove the node or its parents
    double step = dt * time_scale_;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(step > 0)) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        double remaining = step;
        for (int guard = 0; guard < kMaxRounds && i < tracks_.size(); ++guard) {
            Track& t = tracks_[i];
            const int index = static_cast<int>(i);
            if (!t.has_current) {
                if (t.queue.empty()) break;
                // A delayed first entry: wait its delay, then start.
                Entry& next = t.queue.front();
                if (!eng::time_reached(next.time + remaining, next.delay)) {
                    next.time += remaining;
                    break;
                }
                // Time left over after the wait plays the new entry: waited 0.5 of a delay of 1
                // with 0.8 remaining leaves 0.3.
                remaining -= std::fmax(0.0, next.delay - next.time);
                t.current = Entry{next.animation, next.loop, 0, 0, false};
                t.has_current = true;
                t.queue.erase(t.queue.begin());
                continue;
            }
            Entry& cur = t.current;
            const double d = cur.animation->duration;
            if (!t.queue.empty()) {
                const Entry& next = t.queue.front();
                // With a duration of 2, a delay of -0.5 switches at 1.5 and a delay of 3 at 3. If
                // the current entry is already past that point, nothing is used up and
                // fire_events() gets an empty stretch.
                double switch_at = next.delay > 0 ? next.delay : std::fmax(0.0, d + next.delay);
                if (eng::time_reached(cur.time + remaining, switch_at)) {
                    double used = std::fmax(0.0, switch_at - cur.time);
                    // Copied because a listener may clear or grow the tracks, which would leave
                    // `cur` dangling.
                    Entry old = cur;
                    fire_events(index, old, old.time, switch_at);
                    if (i >= tracks_.size() || !tracks_[i].has_current) break;  // cleared by a listener
                    Track& tt = tracks_[i];
                    if (tt.queue.empty()) break;
                    tt.current = Entry{tt.queue.front().animation, tt.queue.front().loop, 0, 0, false};
                    tt.queue.erase(tt.queue.begin());
                    remaining -= used;
                    if (remaining <= 0) break;
                    continue;
                }
            }
            double from = cur.time;
            cur.time += remaining;
            bool was_complete = cur.complete;
            if (!cur.loop && eng::time_reached(cur.time, d)) cur.complete = true;
            Entry snapshot = cur;
            fire_events(index, snapshot, from, snapshot.time);
            // fire_events() ignores entries without a duration, so their completion is reported
            // here, once, when they first become complete.
            if (!snapshot.loop && snapshot.complete && !was_complete && d <= 0 && on_complete)
                on_complete(index, snapshot.animation->name);
            break;
        }
    }
}

void SkeletonNode::describe(std::string& out) const {
    eng::Node::describe(out);
    out += " skin=" + skin_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        // A track still waiting out a first delay has nothing current and is left out.
        if (!tracks_[i].has_current) continue;
        char buf[160];
        // Names too long for the buffer are cut off, not overrun.
        std::snprintf(buf, sizeof buf, " track%zu=%s%s", i, tracks_[i].current.animation->name.c_str(),
                      tracks_[i].current.loop ? "(loop)" : "");
        out += buf;
    }
}

}  // namespace skel
