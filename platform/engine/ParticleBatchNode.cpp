/*
 * Groups particle systems under one node that holds a reference to a shared texture and hands that
 * texture to each system added through add_system.
 */
#include "platform/engine/ParticleBatchNode.h"

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Texture.h"

namespace eng {

ParticleBatchNode* ParticleBatchNode::make(std::string_view picture, int capacity) {
    return make_with_texture(textures().add_image(picture), capacity);
}

ParticleBatchNode* ParticleBatchNode::make_with_texture(Texture* texture, int capacity) {
    ParticleBatchNode* b = make_ref<ParticleBatchNode>();
    if (texture) texture->retain();
    b->texture_ = texture;
    b->capacity_ = capacity > 0 ? capacity : 1;
    return b;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (texture_) texture_->release();
}

// The system is attached first, so one that add_child refuses, for example because it already has
// a parent, keeps its own texture.
bool ParticleBatchNode::add_system(ParticleSystem* system, int z) {
    if (!system || !add_child(system, z)) return false;
    if (texture_) system->set_texture(texture_);
    return true;
}

void ParticleBatchNode::describe(std::string& out) const {
    Node::describe(out);
    if (texture_) out += " texture=" + texture_->key();
}

}  // namespace eng
