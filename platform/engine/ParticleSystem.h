#pragma once
// ParticleSystem: an emitter with the usual properties (duration, particle count, sizes,
// speeds, gravity, angles, lifetimes, colours, with their variances). The headless engine
// does not simulate single particles: it counts emission time, reports how many particles
// would be out, and stops the system when its duration has passed. A stopped system with
// auto-remove on removes itself from its parent (with cleanup) in that same frame.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Value.h"

namespace eng {

class Texture;

class ParticleSystem : public Node {
public:
    enum class Mode { gravity, radius };
    enum class PositionType { free, relative, grouped };
    static constexpr float kInfinite = -1;  // duration of a system that never stops

    // An empty system for `total` particles (properties all 0, duration infinite).
    static ParticleSystem* make(int total_particles);
    // From a particle property list (the usual emitter keys; see platform/FORMATS.md).
    // Null when the file is missing or holds no dictionary.
    static ParticleSystem* make_from_file(std::string_view plist);
    static ParticleSystem* make_from_dict(const ValueMap& dict, std::string_view file = "");
    ~ParticleSystem() override;
    bool init() override;
    const char* kind() const override { return "ParticleSystem"; }

    // ---- state ----
    bool active() const { return active_; }
    // Stops emitting (and, with auto-remove, removes the system).
    void stop_system();
    // Starts again from the beginning.
    void reset_system();
    // Seconds emitted since the start.
    double elapsed() const { return elapsed_; }
    // Particles that would be out now: emission rate x elapsed, at most the total; 0 once
    // stopped.
    int particle_count() const;

    // ---- properties ----
    float duration = kInfinite;
    bool auto_remove_on_finish = false;
    Mode emitter_mode = Mode::gravity;
    PositionType position_type = PositionType::free;
    Vec2 source_position;
    Vec2 pos_var;
    float life = 0, life_var = 0;
    float angle = 0, angle_var = 0;
    float start_size = 0, start_size_var = 0;
    float end_size = 0, end_size_var = 0;
    float start_spin = 0, start_spin_var = 0;
    float end_spin = 0, end_spin_var = 0;
    Color4F start_color, start_color_var{0, 0, 0, 0};
    Color4F end_color, end_color_var{0, 0, 0, 0};
    float emission_rate = 0;  // particles a second; 0: total / life
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speed_var = 0;
    float tangential_accel = 0, tangential_accel_var = 0;
    float radial_accel = 0, radial_accel_var = 0;
    // Radius mode.
    float start_radius = 0, start_radius_var = 0;
    float end_radius = 0, end_radius_var = 0;
    float rotate_per_second = 0, rotate_per_second_var = 0;
    BlendFunc blend;

    int total_particles() const { return total_; }
    // Limits the number of particles (at least 0).
    void set_total_particles(int n) { total_ = n < 0 ? 0 : n; }
    Texture* texture() const { return texture_; }
    void set_texture(Texture* t);
    // The part of the texture every particle shows (a frame of a shared atlas), in the
    // texture's pixels; an empty rectangle (the default) means the whole texture. Setting the
    // texture leaves it as it is.
    Rect texture_rect() const { return texture_rect_; }
    void set_texture_rect(Rect r) { texture_rect_ = r; }
    // Where the texture came from (the particle file's picture name), for dumps.
    const std::string& texture_name() const { return texture_name_; }
    void set_texture_name(std::string name) { texture_name_ = std::move(name); }
    // The particle file the system was made from (empty when made in code).
    const std::string& file() const { return file_; }

    void on_enter() override;
    void update(double dt) override;
    void describe(std::string& out) const override;

protected:
    std::string file_;

private:
    int total_ = 0;
    double elapsed_ = 0;
    bool active_ = true;
    Texture* texture_ = nullptr;  // retained
    Rect texture_rect_;
    std::string texture_name_;
};

}  // namespace eng
