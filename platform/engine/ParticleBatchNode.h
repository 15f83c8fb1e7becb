#pragma once
// ParticleBatchNode: a container that draws particle systems of one texture together; its
// children are particle systems, which take its texture when added.
#include <string_view>

#include "platform/engine/Node.h"

namespace eng {

class Texture;
class ParticleSystem;

class ParticleBatchNode : public Node {
public:
    static ParticleBatchNode* make(std::string_view picture, int capacity = 500);
    static ParticleBatchNode* make_with_texture(Texture* texture, int capacity = 500);
    ~ParticleBatchNode() override;
    const char* kind() const override { return "ParticleBatchNode"; }
    Texture* texture() const { return texture_; }
    int capacity() const { return capacity_; }
    // Adds a particle system (others are refused) and gives it the batch's texture.
    bool add_system(ParticleSystem* system, int z = 0);
    void describe(std::string& out) const override;

private:
    Texture* texture_ = nullptr;  // retained
    int capacity_ = 500;
};

}  // namespace eng
