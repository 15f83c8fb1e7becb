/*
 * Keeps a shader program as plain strings and maps; nothing is compiled here. Both factories end
 * in make(), and the sources are not replaced after that, so link() gives the same answer on every
 * call. Attributes and uniforms can be set before or after link(), since it looks at the two
 * sources alone.
 */
#include "platform/engine/ProgramState.h"

#include "platform/engine/Files.h"

namespace eng {

ProgramState* ProgramState::make(std::string vertex, std::string fragment) {
    auto* p = new ProgramState();
    p->vertex_ = std::move(vertex);
    p->fragment_ = std::move(fragment);
    p->autorelease();
    return p;
}

ProgramState* ProgramState::make_from_files(std::string_view vertex_file, std::string_view fragment_file) {
    std::string v = files::read_text(vertex_file);
    std::string f = files::read_text(fragment_file);
    // Both texts are checked before make(), so a failed load creates no object.
    if (v.empty() || f.empty()) return nullptr;
    ProgramState* p = make(std::move(v), std::move(f));
    p->vertex_file_ = std::string(vertex_file);
    p->fragment_file_ = std::string(fragment_file);
    return p;
}

void ProgramState::bind_attribute(std::string name, int index) { attributes_[std::move(name)] = index; }

void ProgramState::bind_standard_attributes() {
    bind_attribute(kAttributePosition, kIndexPosition);
    bind_attribute(kAttributeColor, kIndexColor);
    bind_attribute(kAttributeTexCoord, kIndexTexCoord);
}

int ProgramState::attribute(std::string_view name) const {
    auto it = attributes_.find(name);
    return it == attributes_.end() ? -1 : it->second;
}

bool ProgramState::link() {
    linked_ = !vertex_.empty() && !fragment_.empty();
    return linked_;
}

// Each call replaces the whole entry, so a name set first as a Vec2 and then as a float holds one
// value, not two.
void ProgramState::set_uniform(std::string name, float v) { uniforms_[std::move(name)] = {v}; }
void ProgramState::set_uniform(std::string name, Vec2 v) { uniforms_[std::move(name)] = {v.x, v.y}; }
void ProgramState::set_uniform(std::string name, const std::vector<float>& v) { uniforms_[std::move(name)] = v; }

std::vector<float> ProgramState::uniform(std::string_view name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? std::vector<float>{} : it->second;
}

}  // namespace eng
