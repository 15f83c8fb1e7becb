/*
 * Models a particle emitter as settings plus a clock, without simulating single particles. The
 * per-frame update advances the clock while the emitter is active and stops it once a non-negative
 * duration has passed; the particle count is worked out from that clock on request. An emitter can
 * also be filled from a property list, whose numbers are brought into range before they are
 * stored.
 */
#include "platform/engine/ParticleSystem.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Action.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Texture.h"

namespace eng {

ParticleSystem* ParticleSystem::make(int total) {
    ParticleSystem* p = make_ref<ParticleSystem>();
    p->set_total_particles(total);
    return p;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::init() {
    anchor_ = {0.5f, 0.5f};
    schedule_update();
    return true;
}

// Re-arms the emitter's frame hook after a removal with cleanup.
void ParticleSystem::on_enter() {
    // The extra call does nothing when the update is still switched on, as after a removal without
    // cleanup.
    Node::on_enter();
    schedule_update();
}

void ParticleSystem::set_texture(Texture* t) {
    // Retaining before releasing matters when the same texture is set again: the other order could
    // free it in between.
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
}

void ParticleSystem::stop_system() {
    active_ = false;
    if (auto_remove_on_finish && parent_) {
        // Removal drops the parent's reference, which may be the last one; this keeps the object
        // alive until the call has returned.
        RefPtr<Node> keep(this);
        remove_from_parent(true);
    }
}

// Restarts the clock but does not put an emitter that removed itself back under a parent.
void ParticleSystem::reset_system() {
    active_ = true;
    elapsed_ = 0;
}

// An estimate from rate and time. With 100 particles, a life of 2 and no explicit rate, the rate
// is 50 per second: 25 after half a second, and the cap of 100 from 2 seconds on. With no life
// either, the full total is reached after one second.
int ParticleSystem::particle_count() const {
    if (!active_) return 0;
    double rate = emission_rate > 0 ? emission_rate : (life > 0 ? total_ / life : total_);
    double n = std::ceil(rate * elapsed_);
    // Written as a negated test so that NaN also becomes 0.
    if (!(n >= 0)) n = 0;
    return n > total_ ? total_ : static_cast<int>(n);
}

void ParticleSystem::update(double dt) {
    if (!active_) return;
    elapsed_ += dt;
    // A negative duration means the emitter runs until stop_system is called.
    if (duration >= 0 && time_reached(elapsed_, duration)) stop_system();
}

void ParticleSystem::describe(std::string& out) const {
    Node::describe(out);
    char buf[96];
    std::snprintf(buf, sizeof buf, " %s duration=%g total=%d", active_ ? "active" : "stopped",
                  duration, total_);
    out += buf;
    if (!file_.empty()) out += " file=" + file_;
}

}  // namespace eng

// ---------------------------------------------------------------- from property lists


namespace eng {
namespace {

// A finite float within a sane range (an outside file may hold anything).
float num(const ValueMap& d, std::string_view key, float fallback = 0, float lo = -1e7f, float hi = 1e7f) {
    // A value that is not finite yields the fallback, while a finite one outside the range is
    // moved to the nearest bound. Clamping comes before the cast, which keeps the double within
    // what a float can hold.
    double v = value_at(d, key).as_double(fallback);
    if (!std::isfinite(v)) return fallback;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return static_cast<float>(v);
}

Color4F color_of(const ValueMap& d, const char* prefix) {
    std::string p(prefix);
    return {num(d, p + "Red", 0, 0, 1), num(d, p + "Green", 0, 0, 1), num(d, p + "Blue", 0, 0, 1),
            num(d, p + "Alpha", 0, 0, 1)};
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and "fire.plist" gives an empty string.
std::string folder_of(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

ParticleSystem* ParticleSystem::make_from_file(std::string_view plist) {
    ValueMap d = plist::read_dict(plist);
    if (d.empty()) return nullptr;
    return make_from_dict(d, plist);
}

ParticleSystem* ParticleSystem::make_from_dict(const ValueMap& d, std::string_view file) {
    int total = static_cast<int>(num(d, "maxParticles", 0, 0, 100000));
    ParticleSystem* p = make(total);
    p->file_ = std::string(file);
    p->duration = num(d, "duration", kInfinite, -1, 1e6f);
    // Any negative duration in the file ends up as kInfinite; -5, for example, is first clamped to
    // -1.
    if (p->duration < 0) p->duration = kInfinite;
    p->emitter_mode = num(d, "emitterType") == 1 ? Mode::radius : Mode::gravity;
    p->life = num(d, "particleLifespan", 0, 0);
    p->life_var = num(d, "particleLifespanVariance");
    p->angle = num(d, "angle");
    p->angle_var = num(d, "angleVariance");
    p->start_size = num(d, "startParticleSize");
    p->start_size_var = num(d, "startParticleSizeVariance");
    p->end_size = num(d, "finishParticleSize");
    p->end_size_var = num(d, "finishParticleSizeVariance");
    p->start_spin = num(d, "rotationStart");
    p->start_spin_var = num(d, "rotationStartVariance");
    p->end_spin = num(d, "rotationEnd");
    p->end_spin_var = num(d, "rotationEndVariance");
    p->start_color = color_of(d, "startColor");
    p->start_color_var = color_of(d, "startColorVariance");
    p->end_color = color_of(d, "finishColor");
    p->end_color_var = color_of(d, "finishColorVariance");
    p->source_position = {num(d, "sourcePositionx"), num(d, "sourcePositiony")};
    p->pos_var = {num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey")};
    p->gravity = {num(d, "gravityx"), num(d, "gravityy")};
    p->speed = num(d, "speed");
    p->speed_var = num(d, "speedVariance");
    p->radial_accel = num(d, "radialAcceleration");
    p->radial_accel_var = num(d, "radialAccelVariance");
    p->tangential_accel = num(d, "tangentialAcceleration");
    p->tangential_accel_var = num(d, "tangentialAccelVariance");
    p->start_radius = num(d, "maxRadius");
    p->start_radius_var = num(d, "maxRadiusVariance");
    p->end_radius = num(d, "minRadius");
    p->end_radius_var = num(d, "minRadiusVariance");
    p->rotate_per_second = num(d, "rotatePerSecond");
    p->rotate_per_second_var = num(d, "rotatePerSecondVariance");
    p->blend = {static_cast<int>(num(d, "blendFuncSource", 1, 0, 65535)),
                static_cast<int>(num(d, "blendFuncDestination", 0x0303, 0, 65535))};
    // The rate that keeps the total alive: 200 particles living 4 seconds need 50 per second. With
    // zero life the rate is 0, and particle_count falls back to its own rule.
    p->emission_rate = p->life > 0 ? static_cast<float>(total) / p->life : 0;
    std::string tex = value_at(d, "textureFileName").as_string();
    if (!tex.empty()) {
        p->texture_name_ = tex;
        // The picture is looked for beside the property list first, then under its name as given.
        // If neither loads, the name is still recorded and the texture stays unset.
        if (Texture* t = textures().add_image(folder_of(file) + tex)) p->set_texture(t);
        else if (Texture* t2 = textures().add_image(tex)) p->set_texture(t2);
    }
    return p;
}

}  // namespace eng
