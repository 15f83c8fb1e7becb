// TUI: finding and changing nodes, sprites, the grey shader, particle systems.
#include "core/TUI.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kGrayVertexShader = "shader/gray.vsh";
constexpr const char* kGrayFragmentShader = "shader/gray.fsh";
// Particles a quietened system keeps at most.
constexpr int kQuietParticles = 3;

// Adds a made sprite to the parent at z; null stays null.
eng::Sprite* place(eng::Node* parent, eng::Sprite* sprite, float x, float y, int z) {
    // Passing null through lets the creation methods chain make, fit and place without a test of
    // their own. With a null parent the sprite is still positioned and returned, but belongs to no
    // tree.
    if (sprite == nullptr) return nullptr;
    sprite->set_position(x, y);
    if (parent != nullptr) parent->add_child(sprite, z);
    return sprite;
}

// Scales the sprite so that its picture covers width x height (a picture without a size
// keeps scale 1).
void fit(eng::Sprite* sprite, float width, float height) {
    if (sprite == nullptr) return;
    const eng::Size s = sprite->content_size();
    // Width and height are scaled separately, so proportions may change: a 200 x 100 picture
    // fitted to 100 x 100 gets scales 0.5 and 1. The tests avoid a division by zero.
    if (s.width > 0) sprite->set_scale_x(width / s.width);
    if (s.height > 0) sprite->set_scale_y(height / s.height);
}

// Starts with the children, so a particle system passed in as the node itself keeps its settings.
void quiet_particles_below(eng::Node* node) {
    for (eng::Node* child : node->children()) {
        if (auto* ps = eng::as<eng::ParticleSystem>(child)) {
            // The smaller value wins, so a system already limited to 1 or 2 particles is not
            // raised to 3.
            ps->set_total_particles(std::min(ps->total_particles(), kQuietParticles));
            ps->set_visible(false);
        }
        // Goes on below particle systems too, as they can have children of their own.
        quiet_particles_below(child);
    }
}

}  // namespace

// ---- finding and changing nodes ----

eng::Node* TUI::of_find_by_name(eng::Node* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->name() == name) return root;
    for (eng::Node* child : root->children()) {
        // The search stops at the first match, so a node deep inside an earlier child wins over a
        // direct child that comes later. Names used for lookup should be unique within the tree
        // searched.
        if (eng::Node* found = of_find_by_name(child, name)) return found;
    }
    return nullptr;
}

eng::Node* TUI::of_find_by_name_set_visible(eng::Node* root, const std::string& name, bool visible) {
    eng::Node* node = of_find_by_name(root, name);
    if (node != nullptr) node->set_visible(visible);
    return node;
}

void TUI::of_hide_allchildren(eng::Node* root, const std::string& name) {
    eng::Node* node = of_find_by_name(root, name);
    if (node == nullptr) return;
    for (eng::Node* child : node->children()) child->set_visible(false);
}

void TUI::of_node_set_visible(eng::Node* node, bool visible) {
    if (node != nullptr) node->set_visible(visible);
}

void TUI::of_sprite_set_texture(eng::Sprite* sprite, const std::string& file) {
    // The file is checked first so that a missing picture leaves the sprite showing what it had.
    if (sprite == nullptr || file.empty() || !eng::files::exists(file)) return;
    sprite->set_file(file);
}

void TUI::of_node_set_gray(eng::Node* node) {
    if (node == nullptr) return;
    eng::ProgramState* program = eng::ProgramState::make_from_files(kGrayVertexShader, kGrayFragmentShader);
    if (program == nullptr) return;
    // The order matters: attribute bindings take effect when the program is linked, and uniform
    // locations are known only after linking.
    program->bind_standard_attributes();
    program->link();
    program->update_uniforms();
    // Set on this node alone; the children are not visited, so each part that should turn grey
    // needs its own call.
    node->set_program_state(program);
}

// ---- sprites ----

eng::Sprite* TUI::of_create_sprite_by_rect(eng::Node* parent, eng::Rect rect, const std::string& file, int z) {
    eng::Sprite* sprite = eng::Sprite::make_with_file(file);
    fit(sprite, rect.size.width, rect.size.height);
    // The position is the rectangle's centre, not its corner: origin (10, 20) with size 100 x 40
    // gives (60, 40).
    return place(parent, sprite, rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2, z);
}

eng::Sprite* TUI::of_create_sprite_by_rect_frame(eng::Node* parent, eng::Rect rect, const std::string& frame,
                                                 int z) {
    eng::Sprite* sprite = eng::Sprite::make_with_frame_name(frame);
    fit(sprite, rect.size.width, rect.size.height);
    return place(parent, sprite, rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2, z);
}

eng::Sprite* TUI::of_create_sprite_by_position(eng::Node* parent, float x, float y, const std::string& file,
                                               int z) {
    return place(parent, eng::Sprite::make_with_file(file), x, y, z);
}

eng::Sprite* TUI::of_create_sprite_by_position(eng::Node* parent, float x, float y, float width, float height,
                                               const std::string& file, int z) {
    eng::Sprite* sprite = eng::Sprite::make_with_file(file);
    // Fitting relies on the picture's own size, so the sprite must exist first; a null one passes
    // through both steps.
    fit(sprite, width, height);
    return place(parent, sprite, x, y, z);
}

eng::Sprite* TUI::of_create_sprite_by_position_frame(eng::Node* parent, float x, float y,
                                                     const std::string& frame, int z) {
    return place(parent, eng::Sprite::make_with_frame_name(frame), x, y, z);
}

eng::Sprite* TUI::of_create_sprite_by_position_frame(eng::Node* parent, float x, float y, float width,
                                                     float height, const std::string& frame, int z) {
    eng::Sprite* sprite = eng::Sprite::make_with_frame_name(frame);
    // Here the size fitted from is that of the frame's sprite, so the same call works for frames
    // of different sizes.
    fit(sprite, width, height);
    return place(parent, sprite, x, y, z);
}

// ---- particles ----

void TUI::of_scale_particle(eng::Node* particle_system, float k) {
    auto* ps = eng::as<eng::ParticleSystem>(particle_system);
    if (ps == nullptr) return;
    // The fields are multiplied in place, so calls add up: 0.5 applied twice leaves a quarter.
    // Call it once for each newly made system.
    ps->start_size *= k;
    ps->start_size_var *= k;
    ps->end_size *= k;
    ps->end_size_var *= k;
    ps->speed *= k;
    ps->speed_var *= k;
    ps->gravity = ps->gravity * k;
    // The offset from the parent shrinks or grows with the effect: at k 0.5 a system at (100, 40)
    // moves to (50, 20). This keeps several systems of one layout in proportion to each other.
    ps->set_position(ps->position() * k);
    ps->pos_var = ps->pos_var * k;
}

void TUI::of_remove_particles(eng::Node* node) {
    // Nothing is taken out of the tree: the systems stay as hidden nodes, so pointers to them and
    // lookups by name still work.
    if (node != nullptr) quiet_particles_below(node);
}
