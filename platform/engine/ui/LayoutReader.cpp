/*
 * Turns layout descriptions in JSON into node trees and timelines. The text first passes through
 * parse, which bounds its size and nesting; build then walks the root object, where make_kind
 * creates each node, apply_common sets the shared properties and the children follow recursively.
 * One Context travels through the whole walk, nested layouts included, so its node count and
 * document cache cover the entire tree. Timelines come from the same kind of document through
 * timeline_from. Small readers such as num, flag and text give a fallback instead of an error, so
 * one bad field does not abort the tree.
 */
#include "platform/engine/ui/LayoutReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/engine/Files.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"
#include "platform/skeleton/SkeletonNode.h"

namespace eng::ui {
namespace {

using nlohmann::json;

constexpr double kMaxCoord = 1e6;
constexpr double kMaxScale = 1e4;

// ---------------------------------------------------------------- safe reading

// Nesting depth of JSON text (brackets outside strings), stopping early past `limit`.
int nesting_depth(std::string_view text, int limit) {
    // Brackets inside strings must not count, so the scan tracks quotes and backslash escapes: in
    // "a\"[" the escaped quote keeps the string open and the bracket is ignored.
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            // Returns as soon as the limit is passed: with a limit of 64, the 65th open bracket
            // returns 65 and the rest of the text is not scanned.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Each failure gives a JSON null, on which member finds nothing, so callers need no separate error
// path. The size and depth checks come before the real parser so that oversized or deeply nested
// text never reaches it.
json parse(std::string_view text) {
    if (text.empty() || text.size() > LayoutReader::kMaxBytes) return json(nullptr);
    if (nesting_depth(text, LayoutReader::kMaxDepth) > LayoutReader::kMaxDepth) return json(nullptr);
    // The final false turns exceptions off; a syntax error then comes back as a discarded value,
    // which the next line maps to null.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return json(nullptr);
    return j;
}

// The pointer refers into j, so it is valid only while that document lives unchanged. Accepts any
// JSON type: a non-object simply has no members.
const json* member(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// The finite test must come first, since clamp would let a NaN through. The fallback is returned
// as given, without being clamped to the range.
double clamp_num(double v, double lo, double hi, double fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// A missing key and a value of the wrong type both give the fallback, while a number out of range
// is pulled to the nearest bound. With a fallback of 255 and a range of 0 to 255, "80" as a string
// gives 255 and -5 gives 0.
double num(const json& j, const char* key, double fallback, double lo = -kMaxCoord, double hi = kMaxCoord) {
    const json* m = member(j, key);
    if (!m || !m->is_number()) return fallback;
    return clamp_num(m->get<double>(), lo, hi, fallback);
}

// Numbers count as flags too, zero being false; a string or null gives the fallback.
bool flag(const json& j, const char* key, bool fallback) {
    const json* m = member(j, key);
    if (!m) return fallback;
    if (m->is_boolean()) return m->get<bool>();
    if (m->is_number()) return m->get<double>() != 0;
    return fallback;
}

// An empty result can mean missing, not a string, or really empty; callers treat the three alike.
std::string text(const json& j, const char* key) {
    const json* m = member(j, key);
    return (m && m->is_string()) ? m->get<std::string>() : std::string();
}

// A pair of numbers [a, b] (or one number n read as [n, n] when `single` is allowed).
bool pair(const json& v, double& a, double& b, double lo, double hi, bool single) {
    if (single && v.is_number()) {
        a = b = clamp_num(v.get<double>(), lo, hi, 0);
        return true;
    }
    // Both elements are checked before either output is written, and elements after the second are
    // ignored.
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return false;
    a = clamp_num(v[0].get<double>(), lo, hi, 0);
    b = clamp_num(v[1].get<double>(), lo, hi, 0);
    return true;
}

// On failure out keeps its old value, so the caller decides whether a missing pair means a default
// or no change.
bool vec2(const json& j, const char* key, Vec2& out, double lo = -kMaxCoord, double hi = kMaxCoord) {
    const json* m = member(j, key);
    double a, b;
    if (!m || !pair(*m, a, b, lo, hi, false)) return false;
    out = {static_cast<float>(a), static_cast<float>(b)};
    return true;
}

// The lower bound of 0 removes negative sizes: [-5, 20] becomes 0 by 20.
bool size_of(const json& j, const char* key, Size& out) {
    Vec2 v;
    if (!vec2(j, key, v, 0, kMaxCoord)) return false;
    out = {v.x, v.y};
    return true;
}

bool color3(const json& j, const char* key, Color3& out) {
    const json* m = member(j, key);
    if (!m || !m->is_array() || m->size() < 3) return false;
    std::uint8_t c[3];
    for (int i = 0; i < 3; ++i) {
        if (!(*m)[i].is_number()) return false;
        // Clamping before the cast keeps the value within a byte; fractions are cut off, so 127.9
        // gives 127. The result goes to out only once all three channels have proved to be
        // numbers.
        c[i] = static_cast<std::uint8_t>(clamp_num((*m)[i].get<double>(), 0, 255, 255));
    }
    out = {c[0], c[1], c[2]};
    return true;
}

// ---------------------------------------------------------------- node tree

struct Context {
    // Counts nodes over the outer tree and its nested layouts together, and is never reduced, so
    // kMaxNodes limits the total.
    int nodes = 0;
    int nested = 0;  // depth of layouts inside layouts now
    int loads = 0;   // nested layouts read for this tree
    std::map<std::string, std::shared_ptr<const json>> docs;  // each read once per tree
};

// Limits distinct documents read, not uses: a layout nested a thousand times is loaded once and
// then comes from Context::docs.
constexpr int kMaxNestedLoads = 256;

Node* build(const json& j, Context& ctx, int depth);

Node* load_nested(const std::string& path, Context& ctx) {
    // This limit also ends a layout that nests itself: after four levels the next load gives null,
    // and make_kind puts a plain node there.
    if (path.empty() || ctx.nested >= LayoutReader::kMaxNestedLayouts) return nullptr;
    auto& doc_ptr = ctx.docs[path];
    if (!doc_ptr) {
        if (++ctx.loads > kMaxNestedLoads) return nullptr;
        // A file that cannot be read or parsed is stored as a JSON null in a non-null pointer, so
        // later uses of the same path do not read it again.
        doc_ptr = std::make_shared<const json>(parse(files::read_text(LayoutReader::description_path(path))));
    }
    // Holds a share of the document for the whole build, because root points into it and nested
    // builds work on the same cache.
    std::shared_ptr<const json> doc = doc_ptr;
    const json* root = member(*doc, "root");
    if (!root || !root->is_object()) return nullptr;
    ++ctx.nested;
    // Depth starts again at 0 because each document has its own nesting limit; ctx.nested bounds
    // the levels between documents.
    Node* n = build(*root, ctx, 0);
    --ctx.nested;
    return n;
}

// The frame name takes priority over the file. An unknown frame is still requested by name when
// stand_ins() is on; otherwise the file is tried, and a placeholder carrying both names and the
// given size is the last resort.
Node* make_sprite(const json& j) {
    std::string frame = text(j, "frame");
    std::string file = text(j, "file");
    if (!frame.empty() && sprite_frames().has_frame(frame)) return Sprite::make_with_frame_name(frame);
    if (!frame.empty() && sprite_frames().stand_ins()) return Sprite::make_with_frame_name(frame);
    if (!file.empty()) {
        if (Sprite* s = Sprite::make_with_file(file)) return s;
    }
    Size sz;
    size_of(j, "size", sz);
    return Sprite::make_placeholder(frame, file, sz);
}

// Chooses the class by the "kind" text and reads only the fields special to it; build applies the
// shared ones afterwards. Kinds whose content fails to load still yield a node, so names,
// transforms and children have something to attach to.
Node* make_kind(const std::string& kind, const json& j, Context& ctx) {
    if (kind.empty() || kind == "Node") return Node::make();
    if (kind == "Sprite") return make_sprite(j);
    if (kind == "Button") {
        std::string normal = text(j, "normal"), pressed = text(j, "pressed"), disabled = text(j, "disabled");
        bool frames = !flag(j, "from_files", false);
        Button* b = Button::make(normal, pressed, disabled, frames);
        b->set_title(text(j, "title"));
        return b;
    }
    if (kind == "Text") return Text::make(text(j, "text"), text(j, "font"), static_cast<float>(num(j, "font_size", 24, 1, 1000)));
    if (kind == "TextBMFont") return TextBMFont::make(text(j, "text"), text(j, "font"));
    if (kind == "TextField") {
        TextField* t = TextField::make(text(j, "placeholder"), text(j, "font"), static_cast<float>(num(j, "font_size", 24, 1, 1000)));
        t->set_max_length(static_cast<int>(num(j, "max_length", 0, 0, 100000)));
        t->set_password(flag(j, "password", false));
        t->set_text(text(j, "text"));
        return t;
    }
    if (kind == "ImageView") {
        ImageView* v = ImageView::make();
        // Must come before load_picture, which lets the content size follow the picture unless
        // nine-slice is already on.
        v->set_scale9_enabled(flag(j, "scale9", false));
        std::string frame = text(j, "frame");
        if (!frame.empty()) v->load_picture(frame, true);
        else v->load_picture(text(j, "file"), false);
        return v;
    }
    if (kind == "LoadingBar") {
        LoadingBar* b = LoadingBar::make(text(j, "picture"), static_cast<float>(num(j, "percent", 0, 0, 100)));
        if (text(j, "direction") == "right") b->set_direction(LoadingBar::Direction::right);
        return b;
    }
    if (kind == "Panel" || kind == "ScrollView" || kind == "ListView") {
        Panel* p = kind == "Panel" ? Panel::make() : kind == "ScrollView" ? ScrollView::make() : ListView::make();
        std::string bg = text(j, "background");
        // The background may be a word or a number. Text leaves bg_num at 0 and a number leaves bg
        // empty, so just one form can match; a fraction such as 1.5 matches neither.
        double bg_num = num(j, "background", 0, 0, 2);
        if (bg == "solid" || bg_num == 1) p->set_background_color_type(BackgroundColorType::solid);
        if (bg == "gradient" || bg_num == 2) p->set_background_color_type(BackgroundColorType::gradient);
        Color3 c;
        if (color3(j, "background_color", c)) p->set_background_color(c);
        p->set_background_opacity(static_cast<std::uint8_t>(num(j, "background_opacity", 255, 0, 255)));
        // ListView derives from ScrollView, so lists take the direction and bounce settings here
        // as well before their own margin is read.
        if (auto* s = as<ScrollView>(p)) {
            std::string dir = text(j, "direction");
            if (dir == "horizontal") s->set_direction(ScrollView::Direction::horizontal);
            else if (dir == "both") s->set_direction(ScrollView::Direction::both);
            else if (dir == "none") s->set_direction(ScrollView::Direction::none);
            s->set_bounce_enabled(flag(j, "bounce", false));
            if (auto* l = as<ListView>(p)) l->set_items_margin(static_cast<float>(num(j, "margin", 0, 0, kMaxCoord)));
        }
        // Without an explicit field, clipping is on for scroll views and lists and off for a plain
        // Panel.
        p->set_clipping_enabled(flag(j, "clipping", as<ScrollView>(p) != nullptr));
        return p;
    }
    if (kind == "Scale9Sprite") {
        std::string frame = text(j, "frame");
        Rect caps;
        const json* ci = member(j, "cap_insets");
        // The insets apply only as a whole: [4, 4, 8, 8] is used, but three values or one
        // non-number leave caps at its default.
        if (ci && ci->is_array() && ci->size() == 4) {
            double v[4];
            bool ok = true;
            for (int i = 0; i < 4; ++i) {
                if (!(*ci)[i].is_number()) { ok = false; break; }
                v[i] = clamp_num((*ci)[i].get<double>(), 0, kMaxCoord, 0);
            }
            if (ok) caps = {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
        }
        return frame.empty() ? Scale9Sprite::make(text(j, "file"), false, caps) : Scale9Sprite::make(frame, true, caps);
    }
    if (kind == "Label") {
        Label* l = Label::make(text(j, "text"), text(j, "font"), static_cast<float>(num(j, "font_size", 24, 1, 1000)));
        return l;
    }
    if (kind == "Particle") {
        ParticleSystem* p = ParticleSystem::make_from_file(text(j, "file"));
        if (!p) p = ParticleSystem::make(0);
        return p;
    }
    if (kind == "Skeleton") {
        skel::SkeletonNode* s = skel::SkeletonNode::make_from_files(text(j, "file"), text(j, "atlas"),
                                                                     static_cast<float>(num(j, "data_scale", 1, 0, kMaxScale)));
        if (!s) return Node::make();  // the name stays findable; as<SkeletonNode> fails
        std::string skin = text(j, "skin");
        if (!skin.empty()) s->set_skin(skin);
        std::string anim = text(j, "animation");
        if (!anim.empty()) s->set_animation(0, anim, flag(j, "loop", true));
        return s;
    }
    if (kind == "Nested") {
        if (Node* n = load_nested(text(j, "file"), ctx)) return n;
        return Node::make();
    }
    return Node::make();
}

// Runs after make_kind, so these fields override what creation set. Name, position, anchor, size,
// scale and color are written only when usable values are present; tag, rotation, visibility, z,
// opacity and cascading are written every time, with defaults for absent fields. For a "Nested"
// entry the target is the root of the inner layout, so an entry without "rotation" sets that root
// to 0.
void apply_common(Node* n, const json& j) {
    std::string name = text(j, "name");
    if (!name.empty()) n->set_name(name);
    n->set_tag(static_cast<int>(num(j, "tag", Node::kNoTag, -1e9, 1e9)));
    Vec2 v;
    if (vec2(j, "position", v)) n->set_position(v);
    if (vec2(j, "anchor", v, -kMaxScale, kMaxScale)) n->set_anchor(v);
    Size s;
    if (size_of(j, "size", s)) {
        auto* sprite = as<Sprite>(n);
        // A sprite keeps its picture's size; other kinds take the size given.
        if (!sprite || sprite->placeholder()) n->set_content_size(s);
    }
    if (auto* scroll = as<ScrollView>(n); scroll && size_of(j, "inner_size", s)) scroll->set_inner_container_size(s);
    if (const json* sc = member(j, "scale")) {
        double a, b;
        // A single number scales both axes: 2 gives (2, 2), and [2, 0.5] sets them separately.
        if (pair(*sc, a, b, -kMaxScale, kMaxScale, true)) n->set_scale(float(a), float(b));
    }
    n->set_rotation(static_cast<float>(num(j, "rotation", 0, -1e5, 1e5)));
    n->set_visible(flag(j, "visible", true));
    n->set_local_z(static_cast<int>(num(j, "z", 0, -1e6, 1e6)));
    n->set_opacity(static_cast<std::uint8_t>(num(j, "opacity", 255, 0, 255)));
    Color3 c;
    if (color3(j, "color", c)) n->set_color(c);
    n->set_cascade_opacity(flag(j, "cascade_opacity", false));
    if (auto* w = as<Widget>(n)) {
        w->set_enabled(flag(j, "enabled", true));
        // Touch and swallow change only for a real boolean, so that an absent field leaves the
        // widget class its own setting, such as a Panel's touch being off.
        if (const json* t = member(j, "touch_enabled"); t && t->is_boolean()) w->set_touch_enabled(t->get<bool>());
        if (const json* t = member(j, "swallow"); t && t->is_boolean()) w->set_swallow_touches(t->get<bool>());
    }
}

// Null means the entry was not an object or a limit was reached; parents skip such a child and
// keep the rest. Nodes are counted before their children, so a tree that hits kMaxNodes is cut
// short, not discarded.
Node* build(const json& j, Context& ctx, int depth) {
    if (!j.is_object() || depth > LayoutReader::kMaxDepth || ctx.nodes >= LayoutReader::kMaxNodes) return nullptr;
    ++ctx.nodes;
    Node* n = make_kind(text(j, "kind"), j, ctx);
    if (!n) return nullptr;
    apply_common(n, j);
    const json* kids = member(j, "children");
    if (!kids || !kids->is_array()) return n;
    auto* list = as<ListView>(n);
    auto* scroll = as<ScrollView>(n);
    std::vector<Node*> items;
    for (const json& cj : *kids) {
        if (ctx.nodes >= LayoutReader::kMaxNodes) break;
        Node* c = build(cj, ctx, depth + 1);
        if (!c) continue;
        // The list test must precede the scroll test, because a ListView is also a ScrollView.
        // List items are collected and handed over together so the list is laid out once instead
        // of after each child.
        if (list) items.push_back(c);
        else if (scroll) scroll->add_to_container(c, c->local_z());
        else n->add_child(c, c->local_z());
    }
    if (list) list->push_back_custom_items(items);
    return n;
}

Node* node_from(const json& doc, Context& ctx) {
    const json* root = member(doc, "root");
    if (!root || !root->is_object()) return nullptr;
    Node* n = build(*root, ctx, 0);
    if (!n) return nullptr;
    Size s;
    // The document's own size is a default for a root with no "size" key. Presence alone decides,
    // so even an unusable root size blocks it. Nested layouts go through build directly and do not
    // take this step.
    if (!member(*root, "size") && size_of(doc, "size", s)) n->set_content_size(s);
    return n;
}

// ---------------------------------------------------------------- timeline

bool property_of(const std::string& s, TimelineProperty& p) {
    static const std::pair<const char*, TimelineProperty> names[] = {
        {"position", TimelineProperty::position}, {"scale", TimelineProperty::scale},
        {"rotation", TimelineProperty::rotation}, {"opacity", TimelineProperty::opacity},
        {"visible", TimelineProperty::visible},   {"frame", TimelineProperty::frame}};
    for (const auto& [n, v] : names)
        if (s == n) { p = v; return true; }
    return false;
}

bool key_of(const json& k, TimelineProperty prop, TimelineKey& out) {
    if (!k.is_object()) return false;
    const json* f = member(k, "frame");
    if (!f || !f->is_number()) return false;
    out.frame = static_cast<int>(clamp_num(f->get<double>(), 0, LayoutReader::kMaxFrames, 0));
    out.tween = flag(k, "tween", true);
    const json* v = member(k, "value");
    if (!v) return false;
    double a = 0, b = 0;
    switch (prop) {
        case TimelineProperty::position:
            if (!pair(*v, a, b, -kMaxCoord, kMaxCoord, false)) return false;
            break;
        case TimelineProperty::scale:
            if (!pair(*v, a, b, -kMaxScale, kMaxScale, true)) return false;
            break;
        case TimelineProperty::rotation:
            if (!v->is_number()) return false;
            a = clamp_num(v->get<double>(), -1e5, 1e5, 0);
            break;
        case TimelineProperty::opacity:
            if (!v->is_number()) return false;
            a = clamp_num(v->get<double>(), 0, 255, 255);
            break;
        case TimelineProperty::visible:
            if (v->is_boolean()) a = v->get<bool>() ? 1 : 0;
            else if (v->is_number()) a = v->get<double>() != 0 ? 1 : 0;
            else return false;
            // Visibility and frame names have no in-between values, so tweening is switched off
            // whatever the key says.
            out.tween = false;
            break;
        case TimelineProperty::frame:
            if (!v->is_string()) return false;
            out.text = v->get<std::string>();
            out.tween = false;
            break;
    }
    out.a = static_cast<float>(a);
    out.b = static_cast<float>(b);
    return true;
}

// Never returns null: a document without a timeline gives data with no events, clips or tracks.
std::shared_ptr<TimelineData> timeline_from(const json& doc) {
    auto data = std::make_shared<TimelineData>();
    const json* t = member(doc, "timeline");
    if (!t || !t->is_object()) return data;
    // Read first because event, clip and key frames are all clamped to it.
    data->length = static_cast<int>(num(*t, "length", 0, 0, LayoutReader::kMaxFrames));
    // Shared in file-independent order: events spend it first, then clips, then keys. Only
    // accepted entries are charged, and reading stops when it runs out.
    std::size_t budget = 200000;  // keys, events and clips together
    if (const json* evs = member(*t, "events"); evs && evs->is_array()) {
        for (const json& e : *evs) {
            if (budget == 0) break;
            std::string name = text(e, "name");
            const json* f = member(e, "frame");
            if (name.empty() || !f || !f->is_number()) continue;
            --budget;
            data->events.push_back({static_cast<int>(clamp_num(f->get<double>(), 0, data->length, 0)), name});
        }
        // A stable sort keeps events on the same frame in the order the description lists them.
        std::stable_sort(data->events.begin(), data->events.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
    if (const json* clips = member(*t, "clips"); clips && clips->is_array()) {
        for (const json& c : *clips) {
            if (budget == 0) break;
            std::string name = text(c, "name");
            if (name.empty()) continue;
            --budget;
            int from = static_cast<int>(num(c, "from", 0, 0, data->length));
            int to = static_cast<int>(num(c, "to", data->length, 0, data->length));
            // A clip never ends before it starts: from 30 with to 10 becomes 30 to 30. A missing
            // "to" means the end of the timeline.
            data->clips.push_back({name, from, std::max(from, to)});
        }
    }
    if (const json* tracks = member(*t, "tracks"); tracks && tracks->is_array()) {
        for (const json& tj : *tracks) {
            if (budget == 0) break;
            TimelineTrack track;
            if (!property_of(text(tj, "property"), track.property)) continue;
            track.node = text(tj, "node");
            const json* keys = member(tj, "keys");
            if (!keys || !keys->is_array()) continue;
            for (const json& k : *keys) {
                if (budget == 0) break;
                TimelineKey key;
                if (!key_of(k, track.property, key)) continue;
                --budget;
                // With a length of 60, a key at 90 moves to 60. This must precede the sort, and
                // keys that land on one frame keep their listed order.
                key.frame = std::min(key.frame, std::max(data->length, 0));
                track.keys.push_back(std::move(key));
            }
            // Keeps the rule that every stored track has at least one key.
            if (track.keys.empty()) continue;
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
            data->tracks.push_back(std::move(track));
        }
    }
    return data;
}

}  // namespace

std::string LayoutReader::description_path(std::string_view layout_path) {
    return std::string(layout_path) + ".json";
}

// Tests only for the file; create_node can still give null if its content is malformed.
bool LayoutReader::exists(std::string_view layout_path) {
    return !layout_path.empty() && files::exists(description_path(layout_path));
}

Node* LayoutReader::create_node(std::string_view layout_path) {
    if (layout_path.empty()) return nullptr;
    return node_from_text(files::read_text(description_path(layout_path)));
}

Timeline* LayoutReader::create_timeline(std::string_view layout_path) {
    if (layout_path.empty()) return nullptr;
    return timeline_from_text(files::read_text(description_path(layout_path)));
}

Node* LayoutReader::node_from_text(std::string_view text) {
    json doc = parse(text);
    if (!doc.is_object()) return nullptr;
    Context ctx;
    return node_from(doc, ctx);
}

Timeline* LayoutReader::timeline_from_text(std::string_view text) {
    json doc = parse(text);
    // A "root" key is required even though only the timeline is read. With one but no "timeline",
    // the result is an empty timeline, not null.
    if (!doc.is_object() || !member(doc, "root")) return nullptr;
    return Timeline::make(timeline_from(doc));
}

// Parses the text once and builds both the nodes and the timeline from that document.
Node* LayoutReader::create_movie(std::string_view layout_path, MovieMode mode) {
    std::string text = files::read_text(description_path(layout_path));
    json doc = parse(text);
    if (!doc.is_object()) return nullptr;
    Context ctx;
    Node* n = node_from(doc, ctx);
    if (!n) return nullptr;
    Timeline* t = Timeline::make(timeline_from(doc));
    n->run_action(t);
    t->play(0, t->length(), mode == MovieMode::loop);
    // Only `once` needs the callback; `retain` differs from `loop` just in the last argument of
    // play.
    if (mode == MovieMode::once) t->set_last_frame_callback([n] { n->remove_from_parent(true); });
    return n;
}

}  // namespace eng::ui
