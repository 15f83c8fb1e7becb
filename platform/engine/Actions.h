#pragma once
// The engine's actions. Each kind is a class with a static make(); the lower-case free
// functions at the end are the short spelling used throughout the game:
//
//     node->run_action(eng::sequence({eng::delay(0.3), eng::call([this] { on_timer(); })}));
//     auto* a = eng::ease(eng::EaseKind::sine_out, eng::move_to(0.2, {100, 50}));
//     a->set_tag(30001);
//     sprite->run_action(a);
//
// Everything returned is autoreleased. Null members of a sequence or spawn are skipped, so a
// missing part (an animation whose frames are unknown) does not break the whole.
//
// Moves, jumps and Bezier moves are additive: when something else moves the node while
// they run, the path moves along with it (two moves at once add up).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Types.h"

namespace eng {

class SpriteFrame;

// ---------------------------------------------------------------- composites

// Runs its actions one after the other.
class Sequence : public IntervalAction {
public:
    static Sequence* make(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* make(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    const char* kind() const override { return "Sequence"; }
    const std::vector<FiniteTimeAction*>& actions() const { return actions_; }

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> ends_;                // end time of each, from the start
    std::size_t current_ = 0;
    bool current_started_ = false;
};

// Runs its actions side by side; it lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    static Spawn* make(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* make(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    const char* kind() const override { return "Spawn"; }
    const std::vector<FiniteTimeAction*>& actions() const { return actions_; }

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> finished_;
};

// Runs an action n times in a row.
class Repeat : public IntervalAction {
public:
    static Repeat* make(FiniteTimeAction* inner, unsigned times);
    ~Repeat() override;
    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    const char* kind() const override { return "Repeat"; }
    unsigned times() const { return times_; }

private:
    Repeat(FiniteTimeAction* inner, unsigned times);
    FiniteTimeAction* inner_;  // retained
    unsigned times_;
    unsigned rounds_done_ = 0;
    bool inner_running_ = false;
};

// ---------------------------------------------------------------- easing

enum class EaseKind {
    sine_in, sine_out, sine_in_out,
    quad_in, quad_out, quad_in_out,
    cubic_in, cubic_out, cubic_in_out,
    expo_in, expo_out, expo_in_out,
    back_in, back_out,
    elastic_in, elastic_out,
};

// The curve itself: progress t (0..1) -> eased progress. Every curve gives 0 at 0 and 1 at 1.
double ease_value(EaseKind kind, double t, double period = 0.3);

// Runs an action with its progress passed through an easing curve. Easing a sequence maps
// the whole sequence's progress: with an overshooting curve (back, elastic) the earlier steps
// of a sequence finish when the curve first passes 1 and its last step follows the curve
// beyond its end and back; in a spawn the longest parts do the same.
class Ease : public IntervalAction {
public:
    // `period` is used by the elastic curves (0.3 by default).
    static Ease* make(EaseKind kind, FiniteTimeAction* inner, double period = 0.3);
    ~Ease() override;
    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    Ease* clone() const override;
    Ease* reverse() const override;
    const char* kind() const override { return "Ease"; }
    EaseKind ease_kind() const { return kind_; }
    FiniteTimeAction* inner() const { return inner_; }

private:
    Ease(EaseKind kind, FiniteTimeAction* inner, double period);
    EaseKind kind_;
    FiniteTimeAction* inner_;  // retained
    double period_;
};

// ---------------------------------------------------------------- instants

// Waits; with a callback at the end of a sequence this is the engine's timer.
class DelayTime : public IntervalAction {
public:
    static DelayTime* make(double seconds);
    void update(double) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    const char* kind() const override { return "Delay"; }
private:
    using IntervalAction::IntervalAction;
};

// Calls a function. The node is kept alive while the function runs, so it may remove its
// own node or change the scene.
class Call : public InstantAction {
public:
    static Call* make(std::function<void()> fn);
    // The form that receives the node the action runs on.
    static Call* make_with_node(std::function<void(Node*)> fn);
    Call* clone() const override;
    Call* reverse() const override;
    const char* kind() const override { return "Call"; }
protected:
    void perform() override;
private:
    Call() = default;
    std::function<void()> fn_;
    std::function<void(Node*)> node_fn_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* make(bool cleanup = true);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    const char* kind() const override { return "RemoveSelf"; }
protected:
    void perform() override;
private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

class Show : public InstantAction {
public:
    static Show* make();
    Show* clone() const override;
    FiniteTimeAction* reverse() const override;
    const char* kind() const override { return "Show"; }
protected:
    void perform() override;
};

class Hide : public InstantAction {
public:
    static Hide* make();
    Hide* clone() const override;
    FiniteTimeAction* reverse() const override;
    const char* kind() const override { return "Hide"; }
protected:
    void perform() override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* make();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    const char* kind() const override { return "ToggleVisibility"; }
protected:
    void perform() override;
};

// Sets the position at once.
class Place : public InstantAction {
public:
    static Place* make(Vec2 p);
    Place* clone() const override;
    const char* kind() const override { return "Place"; }
protected:
    void perform() override;
private:
    explicit Place(Vec2 p) : pos_(p) {}
    Vec2 pos_;
};

// ---------------------------------------------------------------- transforms

class MoveBy : public IntervalAction {
public:
    static MoveBy* make(double d, Vec2 delta);
    void start(Node* target) override;
    void update(double t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    const char* kind() const override { return "MoveBy"; }
protected:
    MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_, previous_, origin_;
    bool absolute_ = false;  // a MoveTo: lands exactly on end_ when nothing else moved the node
    Vec2 end_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* make(double d, Vec2 end);
    void start(Node* target) override;
    MoveTo* clone() const override;
    const char* kind() const override { return "MoveTo"; }
private:
    MoveTo(double d, Vec2 end) : MoveBy(d, {}) { absolute_ = true; end_ = end; }
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* make(double d, float s);
    static ScaleTo* make(double d, float sx, float sy);
    void start(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override;
    const char* kind() const override { return "ScaleTo"; }
protected:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), end_x_(sx), end_y_(sy) {}
    float end_x_, end_y_;
    float start_x_ = 1, start_y_ = 1;
    float to_x_ = 1, to_y_ = 1;
};

// Multiplies the scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* make(double d, float s);
    static ScaleBy* make(double d, float sx, float sy);
    void start(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    const char* kind() const override { return "ScaleBy"; }
private:
    using ScaleTo::ScaleTo;
};

// Turns to an angle the short way round (at most 180 degrees).
class RotateTo : public IntervalAction {
public:
    static RotateTo* make(double d, float degrees);
    void start(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override;
    const char* kind() const override { return "RotateTo"; }
private:
    RotateTo(double d, float deg) : IntervalAction(d), end_(deg) {}
    float end_;
    float start_ = 0, delta_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* make(double d, float degrees);
    void start(Node* target) override;
    void update(double t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    const char* kind() const override { return "RotateBy"; }
private:
    RotateBy(double d, float deg) : IntervalAction(d), delta_(deg) {}
    float delta_;
    float start_ = 0;
};

// Fades the opacity to a value (0..255).
class FadeTo : public IntervalAction {
public:
    static FadeTo* make(double d, std::uint8_t opacity);
    static FadeTo* fade_in(double d);
    static FadeTo* fade_out(double d);
    void start(Node* target) override;
    void update(double t) override;
    FadeTo* clone() const override;
    // Reverses a fade-in or fade-out made by fade_in()/fade_out(); null for other fades.
    FadeTo* reverse() const override;
    const char* kind() const override { return "FadeTo"; }
private:
    FadeTo(double d, std::uint8_t to, int mode) : IntervalAction(d), to_(to), mode_(mode) {}
    std::uint8_t to_;
    int mode_;  // 0 fade to, 1 fade in, 2 fade out
    std::uint8_t from_ = 255;
};

// Jumps: the node moves by `delta` while hopping `jumps` times with a peak of `height`.
class JumpBy : public IntervalAction {
public:
    static JumpBy* make(double d, Vec2 delta, float height, int jumps);
    void start(Node* target) override;
    void update(double t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    const char* kind() const override { return "JumpBy"; }
protected:
    JumpBy(double d, Vec2 delta, float h, int n)
        : IntervalAction(d), delta_(delta), height_(h), jumps_(n < 1 ? 1 : n) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, previous_, origin_;
    bool absolute_ = false;  // a JumpTo: lands exactly on end_ when nothing else moved the node
    Vec2 end_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* make(double d, Vec2 end, float height, int jumps);
    void start(Node* target) override;
    JumpTo* clone() const override;
    const char* kind() const override { return "JumpTo"; }
private:
    JumpTo(double d, Vec2 end, float h, int n) : JumpBy(d, {}, h, n) { absolute_ = true; end_ = end; }
};

struct BezierConfig {
    Vec2 control_1;
    Vec2 control_2;
    Vec2 end;
};

// Cubic Bezier move from the start point; the By form takes the three points relative to it.
class BezierBy : public IntervalAction {
public:
    static BezierBy* make(double d, const BezierConfig& relative);
    void start(Node* target) override;
    void update(double t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    const char* kind() const override { return "BezierBy"; }
protected:
    BezierBy(double d, const BezierConfig& c) : IntervalAction(d), config_(c) {}
    BezierConfig config_;
    Vec2 start_, previous_, origin_;
    bool absolute_ = false;  // a BezierTo: lands exactly on its end when nothing else moved it
    Vec2 end_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* make(double d, const BezierConfig& absolute);
    void start(Node* target) override;
    BezierTo* clone() const override;
    const char* kind() const override { return "BezierTo"; }
private:
    BezierTo(double d, const BezierConfig& c) : BezierBy(d, c), given_(c) { absolute_ = true; end_ = c.end; }
    BezierConfig given_;
};

// Changes the percentage of a ProgressTimer (other nodes are left alone).
class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* make(double d, float from_percent, float to_percent);
    void start(Node* target) override;
    void update(double t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    const char* kind() const override { return "ProgressFromTo"; }
protected:
    ProgressFromTo(double d, float from, float to) : IntervalAction(d), from_(from), to_(to) {}
    float from_, to_;
};

// From the timer's current percentage.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* make(double d, float to_percent);
    void start(Node* target) override;
    ProgressTo* clone() const override;
    const char* kind() const override { return "ProgressTo"; }
private:
    ProgressTo(double d, float to) : ProgressFromTo(d, 0, to) {}
};

// ---------------------------------------------------------------- frame animation

// Frames shown one after another, each for `units` x delay_per_unit seconds.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> frame;
        float units = 1;
    };
    // Null entries are skipped.
    static Animation* make(const std::vector<SpriteFrame*>& frames, float delay_per_unit,
                           unsigned loops = 1);
    // Frames taken from the sprite-frame cache by name; unknown names are skipped.
    static Animation* make_from_names(const std::vector<std::string>& names,
                                      float delay_per_unit, unsigned loops = 1);

    const std::vector<Frame>& frames() const { return frames_; }
    float delay_per_unit() const { return delay_; }
    unsigned loops() const { return loops_; }
    void set_loops(unsigned n) { loops_ = n < 1 ? 1 : n; }
    // Show the sprite's frame from before the animation again when it ends.
    bool restore_original_frame() const { return restore_; }
    void set_restore_original_frame(bool on) { restore_ = on; }
    float total_units() const;
    double duration() const { return double(total_units()) * delay_ * loops_; }

private:
    Animation() = default;
    std::vector<Frame> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Plays an Animation on a Sprite (other nodes are left alone).
class Animate : public IntervalAction {
public:
    // Null when the animation is null.
    static Animate* make(Animation* animation);
    ~Animate() override;
    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animate* clone() const override;
    const char* kind() const override { return "Animate"; }
    Animation* animation() const { return animation_; }
    // Index of the frame shown last (-1 before the first).
    int current_frame_index() const { return shown_; }

private:
    explicit Animate(Animation* a);
    Animation* animation_;  // retained
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

// ---------------------------------------------------------------- short spellings

inline Sequence* sequence(std::initializer_list<FiniteTimeAction*> a) { return Sequence::make(a); }
inline Sequence* sequence(const std::vector<FiniteTimeAction*>& a) { return Sequence::make(a); }
inline Spawn* spawn(std::initializer_list<FiniteTimeAction*> a) { return Spawn::make(a); }
inline Spawn* spawn(const std::vector<FiniteTimeAction*>& a) { return Spawn::make(a); }
inline Repeat* repeat(FiniteTimeAction* a, unsigned times) { return Repeat::make(a, times); }
inline RepeatForever* repeat_forever(FiniteTimeAction* a) { return RepeatForever::make(a); }
inline Ease* ease(EaseKind k, FiniteTimeAction* a, double period = 0.3) { return Ease::make(k, a, period); }
inline DelayTime* delay(double seconds) { return DelayTime::make(seconds); }
inline Call* call(std::function<void()> fn) { return Call::make(std::move(fn)); }
inline Call* call_with_node(std::function<void(Node*)> fn) { return Call::make_with_node(std::move(fn)); }
inline RemoveSelf* remove_self(bool cleanup = true) { return RemoveSelf::make(cleanup); }
inline Show* show() { return Show::make(); }
inline Hide* hide() { return Hide::make(); }
inline ToggleVisibility* toggle_visibility() { return ToggleVisibility::make(); }
inline Place* place(Vec2 p) { return Place::make(p); }
inline MoveTo* move_to(double d, Vec2 p) { return MoveTo::make(d, p); }
inline MoveBy* move_by(double d, Vec2 delta) { return MoveBy::make(d, delta); }
inline ScaleTo* scale_to(double d, float s) { return ScaleTo::make(d, s); }
inline ScaleTo* scale_to(double d, float sx, float sy) { return ScaleTo::make(d, sx, sy); }
inline ScaleBy* scale_by(double d, float s) { return ScaleBy::make(d, s); }
inline ScaleBy* scale_by(double d, float sx, float sy) { return ScaleBy::make(d, sx, sy); }
inline RotateTo* rotate_to(double d, float deg) { return RotateTo::make(d, deg); }
inline RotateBy* rotate_by(double d, float deg) { return RotateBy::make(d, deg); }
inline FadeTo* fade_to(double d, std::uint8_t o) { return FadeTo::make(d, o); }
inline FadeTo* fade_in(double d) { return FadeTo::fade_in(d); }
inline FadeTo* fade_out(double d) { return FadeTo::fade_out(d); }
inline JumpTo* jump_to(double d, Vec2 p, float h, int n) { return JumpTo::make(d, p, h, n); }
inline JumpBy* jump_by(double d, Vec2 delta, float h, int n) { return JumpBy::make(d, delta, h, n); }
inline BezierTo* bezier_to(double d, const BezierConfig& c) { return BezierTo::make(d, c); }
inline BezierBy* bezier_by(double d, const BezierConfig& c) { return BezierBy::make(d, c); }
inline ProgressTo* progress_to(double d, float pct) { return ProgressTo::make(d, pct); }
inline ProgressFromTo* progress_from_to(double d, float a, float b) { return ProgressFromTo::make(d, a, b); }
inline Animate* animate(Animation* a) { return Animate::make(a); }

}  // namespace eng
