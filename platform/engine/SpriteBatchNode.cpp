/*
 * Ties a container to one retained texture. make() passes on the cache's result even when it is
 * null, so the batch then simply has no texture.
 */
#include "platform/engine/SpriteBatchNode.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::make(std::string_view picture, int capacity) {
    return make_with_texture(textures().add_image(picture), capacity);
}

SpriteBatchNode* SpriteBatchNode::make_with_texture(Texture* texture, int capacity) {
    SpriteBatchNode* b = make_ref<SpriteBatchNode>();
    if (texture) texture->retain();
    b->texture_ = texture;
    // Zero or a negative capacity becomes 1.
    b->capacity_ = capacity > 0 ? capacity : 1;
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

bool SpriteBatchNode::add_sprite(Node* sprite, int z) {
    // The type is checked before add_child(), so a refused node is not attached here.
    if (!is<Sprite>(sprite)) return false;
    return add_child(sprite, z);
}

void SpriteBatchNode::describe(std::string& out) const {
    Node::describe(out);
    if (texture_) out += " texture=" + texture_->key();
}

}  // namespace eng
