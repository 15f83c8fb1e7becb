#pragma once
// Shader programs, recorded only: a program built from vertex and fragment sources (or
// files), its bound attributes, whether it was linked, and the uniforms set on it. A node
// keeps the program state it is drawn with (Node::set_program_state).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace eng {

class ProgramState : public Ref {
public:
    // The standard vertex attributes, bound by name.
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";
    static constexpr int kIndexPosition = 0;
    static constexpr int kIndexColor = 1;
    static constexpr int kIndexTexCoord = 2;

    // A program from source texts.
    static ProgramState* make(std::string vertex_source, std::string fragment_source);
    // A program from shader files (assets); null when either file is missing or empty.
    static ProgramState* make_from_files(std::string_view vertex_file, std::string_view fragment_file);

    const std::string& vertex_source() const { return vertex_; }
    const std::string& fragment_source() const { return fragment_; }
    const std::string& vertex_file() const { return vertex_file_; }
    const std::string& fragment_file() const { return fragment_file_; }

    void bind_attribute(std::string name, int index);
    // Binds the three standard attributes.
    void bind_standard_attributes();
    // Index bound to an attribute name, or -1.
    int attribute(std::string_view name) const;
    const std::map<std::string, int, std::less<>>& attributes() const { return attributes_; }
    // "Links" the program: true when both sources are non-empty.
    bool link();
    bool linked() const { return linked_; }
    // Counts the calls that would refresh the standard uniforms.
    void update_uniforms() { ++uniform_updates_; }
    int uniform_updates() const { return uniform_updates_; }

    void set_uniform(std::string name, float v);
    void set_uniform(std::string name, Vec2 v);
    void set_uniform(std::string name, const std::vector<float>& v);
    // A uniform's values (empty when never set).
    std::vector<float> uniform(std::string_view name) const;
    const std::map<std::string, std::vector<float>, std::less<>>& uniforms() const { return uniforms_; }

private:
    ProgramState() = default;
    std::string vertex_, fragment_, vertex_file_, fragment_file_;
    std::map<std::string, int, std::less<>> attributes_;
    std::map<std::string, std::vector<float>, std::less<>> uniforms_;
    bool linked_ = false;
    int uniform_updates_ = 0;
};

}  // namespace eng
