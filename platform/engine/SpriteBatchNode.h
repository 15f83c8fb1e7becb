#pragma once
// SpriteBatchNode: a container that draws many sprites of one texture together. Only
// sprites can be its children (other nodes are refused).
#include <string_view>

#include "platform/engine/Node.h"

namespace eng {

class Texture;

class SpriteBatchNode : public Node {
public:
    // The texture comes from the texture cache; a batch without a texture is still made.
    static SpriteBatchNode* make(std::string_view picture, int capacity = 29);
    static SpriteBatchNode* make_with_texture(Texture* texture, int capacity = 29);
    ~SpriteBatchNode() override;
    const char* kind() const override { return "SpriteBatchNode"; }
    Texture* texture() const { return texture_; }
    int capacity() const { return capacity_; }
    void describe(std::string& out) const override;

    // Only sprites are accepted.
    bool add_sprite(Node* sprite, int z = 0);

private:
    Texture* texture_ = nullptr;  // retained
    int capacity_ = 29;
};

}  // namespace eng
