// Node: the search by name and the printable tree.
#include <cstdio>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace eng {

// The node itself is tested before its children, so a match higher up hides one of the same name
// below it, and among siblings the earlier in drawing order wins. An empty name matches the first
// unnamed node.
Node* find_by_name(Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (Node* c : root->children())
        if (Node* hit = find_by_name(c, name)) return hit;
    return nullptr;
}

// The position is always written; the other properties appear when they differ from their
// defaults. Each piece starts with a space, so a subclass can call this and append its own pieces
// to the same line.
void Node::describe(std::string& out) const {
    char buf[160];
    std::snprintf(buf, sizeof buf, " pos=(%g,%g)", position_.x, position_.y);
    out += buf;
    if (content_size_.width != 0 || content_size_.height != 0) {
        std::snprintf(buf, sizeof buf, " size=(%g,%g)", content_size_.width, content_size_.height);
        out += buf;
    }
    if (scale_x_ != 1 || scale_y_ != 1) {
        // Equal scales of 2 give " scale=2", while 2 and 1 give " scale=(2,1)".
        if (scale_x_ == scale_y_) std::snprintf(buf, sizeof buf, " scale=%g", scale_x_);
        else std::snprintf(buf, sizeof buf, " scale=(%g,%g)", scale_x_, scale_y_);
        out += buf;
    }
    if (rotation_ != 0) {
        std::snprintf(buf, sizeof buf, " rot=%g", rotation_);
        out += buf;
    }
    if (opacity_ != 255) out += " opacity=" + std::to_string(opacity_);
    if (local_z_ != 0) out += " z=" + std::to_string(local_z_);
    if (tag_ != kNoTag) out += " tag=" + std::to_string(tag_);
    if (!visible_) out += " hidden";
}

namespace {

void dump(const Node* n, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += n->kind();
    if (!n->name().empty()) out += " \"" + n->name() + "\"";
    n->describe(out);
    // Actions that have ended but still sit in the node's list are left out here. Two running
    // actions, the first with tag 7, print as "actions=[A#7,B]", where A and B stand for their
    // kinds.
    auto actions = n->running_actions();
    if (!actions.empty()) {
        out += " actions=[";
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (i) out += ",";
            out += actions[i]->kind();
            if (actions[i]->tag() != Action::kNoTag) out += "#" + std::to_string(actions[i]->tag());
        }
        out += "]";
    }
    out += "\n";
    for (const Node* c : n->children()) dump(c, depth + 1, out);
}

}  // namespace

std::string dump_tree(const Node* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

}  // namespace eng
