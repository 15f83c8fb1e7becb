#include "platform/engine/ParticleSystem.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Action.h"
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

void ParticleSystem::set_texture(Texture* t) {
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
}

void ParticleSystem::stop_system() {
    active_ = false;
    if (auto_remove_on_finish && parent_) {
        RefPtr<Node> keep(this);
        remove_from_parent(true);
    }
}

void ParticleSystem::reset_system() {
    active_ = true;
    elapsed_ = 0;
}

int ParticleSystem::particle_count() const {
    if (!active_) return 0;
    double rate = emission_rate > 0 ? emission_rate : (life > 0 ? total_ / life : total_);
    double n = std::ceil(rate * elapsed_);
    if (!(n >= 0)) n = 0;
    return n > total_ ? total_ : static_cast<int>(n);
}

void ParticleSystem::update(double dt) {
    if (!active_) return;
    elapsed_ += dt;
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
