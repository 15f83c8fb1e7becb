#include "platform/engine/SpriteFrame.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Texture.h"

namespace eng {
namespace {

// The numbers of a text such as "{{1,2},{30,40}}", in order (at most `max`).
std::vector<float> numbers_in(const std::string& s, std::size_t max = 8) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p && out.size() < max) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot parses as nothing; without this step past it the loop would not
            // end.
            if (end == p) { ++p; continue; }
            // A value too large for a float, such as 1e99, comes back infinite and is stored as 0,
            // which keeps the later numbers in their places.
            out.push_back(std::isfinite(v) ? v : 0);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rect_of(const Value& v) {
    auto n = numbers_in(v.as_string());
    if (n.size() < 4) return {};
    // Origin first, then size: "{{1,2},{30,40}}" gives origin (1,2) and size 30x40.
    return {n[0], n[1], n[2], n[3]};
}

Vec2 point_of(const Value& v) {
    auto n = numbers_in(v.as_string());
    return n.size() < 2 ? Vec2{} : Vec2{n[0], n[1]};
}

Size size_of(const Value& v) {
    auto n = numbers_in(v.as_string());
    return n.size() < 2 ? Size{} : Size{n[0], n[1]};
}

std::string folder_of(std::string_view path) {
    auto slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/", and a
    // bare name gives an empty string.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string replace_extension(std::string_view name, std::string_view ext) {
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    // A dot before the last slash belongs to a folder: with ".png", "v1.2/sheet" becomes
    // "v1.2/sheet.png", while "ui/a.plist" becomes "ui/a.png".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(name) + std::string(ext);
    return std::string(name.substr(0, dot)) + std::string(ext);
}

}  // namespace

SpriteFrame* SpriteFrame::make(std::string texture_key, Rect rect, bool rotated, Vec2 offset, Size original) {
    auto* f = new SpriteFrame();
    f->texture_key_ = std::move(texture_key);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // Sprites take their content size from this value, so a frame without a source size falls back
    // to its rectangle.
    f->original_ = (original.width > 0 || original.height > 0) ? original : rect.size;
    f->autorelease();
    return f;
}

void SpriteFrame::set_texture(Texture* t) { texture_ = t; }

SpriteFrameCache& sprite_frames() {
    // Allocated once and not deleted, so the reference stays valid while other static objects are
    // destroyed at exit.
    static auto* c = new SpriteFrameCache();
    return *c;
}

int SpriteFrameCache::add_sheet(std::string_view plist_name) { return add_sheet(plist_name, nullptr); }

int SpriteFrameCache::add_sheet(std::string_view plist_name, Texture* texture) {
    std::string text = files::read_text(plist_name);
    if (text.empty()) return 0;
    ValueMap sheet = plist::parse_dict(text);
    std::string key;
    if (texture) {
        // With the caller's texture, the metadata's picture name is not consulted.
        key = texture->key();
    } else {
        const ValueMap& meta = value_at(sheet, "metadata").as_dict();
        std::string name = value_at(meta, "realTextureFileName").as_string();
        if (name.empty()) name = value_at(meta, "textureFileName").as_string();
        // The name counts from the sheet's folder: "ui/a.plist" naming "b.png" gives the key
        // "ui/b.png".
        key = name.empty() ? replace_extension(plist_name, ".png") : folder_of(plist_name) + name;
        texture = textures().add_image(key);
        if (!texture) log("engine", "sprite sheet '%.*s': picture '%s' missing", int(plist_name.size()),
                          plist_name.data(), key.c_str());
    }
    std::vector<std::string> names;
    int n = add_frames(sheet, key, texture, &names);
    // Only a sheet that gave at least one frame is recorded, so has_sheet() stays false for one
    // that gave none.
    if (n > 0) sheets_[std::string(plist_name)] = std::move(names);
    return n;
}

int SpriteFrameCache::add_sheet_text(std::string_view text, std::string_view texture_key, Texture* texture) {
    // No name list is kept, so remove_sheet() does not know these frames; they go by name, by
    // remove_unused() or by remove_all().
    return add_frames(plist::parse_dict(text), texture_key, texture, nullptr);
}

int SpriteFrameCache::add_frames(const ValueMap& sheet, std::string_view texture_key, Texture* texture,
                                 std::vector<std::string>* names) {
    const ValueMap& frames = value_at(sheet, "frames").as_dict();
    // A sheet without a format number is read as format 2. Formats 0 and 3 have their own key
    // names below; other numbers share the last branch.
    int format = static_cast<int>(value_at(sheet, "metadata")["format"].as_int(2));
    int added = 0;
    for (const auto& [name, v] : frames) {
        if (!v.is_dict() || name.empty()) continue;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (format == 0) {
            rect = {v["x"].as_float(), v["y"].as_float(), v["width"].as_float(), v["height"].as_float()};
            offset = {v["offsetX"].as_float(), v["offsetY"].as_float()};
            original = {v["originalWidth"].as_float(), v["originalHeight"].as_float()};
        } else if (format == 3) {
            rect = rect_of(v["textureRect"]);
            offset = point_of(v["spriteOffset"]);
            original = size_of(v["spriteSourceSize"]);
            rotated = v["textureRotated"].as_bool();
        } else {
            rect = rect_of(v["frame"]);
            offset = point_of(v["offset"]);
            original = size_of(v["sourceSize"]);
            rotated = v["rotated"].as_bool();
        }
        // Skips an entry with a negative side; the rest of the sheet is still added.
        if (rect.size.width < 0 || rect.size.height < 0) continue;
        SpriteFrame* f = SpriteFrame::make(std::string(texture_key), rect, rotated, offset, original);
        f->texture_ = texture;
        add_frame(name, f);
        if (names) names->push_back(name);
        ++added;
    }
    return added;
}

void SpriteFrameCache::add_frame(std::string name, SpriteFrame* frame) {
    if (!frame || name.empty()) return;
    // Must come before the next line, which moves the name away.
    frame->name_ = name;
    frames_[std::move(name)] = frame;
}

SpriteFrame* SpriteFrameCache::add_frame(std::string name, Size size) {
    SpriteFrame* f = SpriteFrame::make(name, Rect{{0, 0}, size});
    add_frame(std::move(name), f);
    return f;
}

bool SpriteFrameCache::has_frame(std::string_view name) const { return frames_.find(name) != frames_.end(); }

SpriteFrame* SpriteFrameCache::frame(std::string_view name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (!stand_ins_ || name.empty()) return nullptr;
    return add_frame(std::string(name), stand_in_size_);
}

void SpriteFrameCache::remove_frame(std::string_view name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) frames_.erase(it);
}

void SpriteFrameCache::remove_sheet(std::string_view plist_name) {
    auto it = sheets_.find(plist_name);
    if (it == sheets_.end()) return;
    // remove_frame() touches only frames_, so the list being walked here stays intact.
    for (const auto& n : it->second) remove_frame(n);
    sheets_.erase(it);
}

void SpriteFrameCache::remove_unused() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the map's own reference. erase() returns the next entry, so the iterator
        // advances only for frames that are kept. Name lists in sheets_ are left alone;
        // remove_frame() ignores names already gone.
        if (it->second->ref_count() == 1) it = frames_.erase(it);
        else ++it;
    }
}

void SpriteFrameCache::remove_all() {
    frames_.clear();
    sheets_.clear();
}

bool SpriteFrameCache::has_sheet(std::string_view plist_name) const {
    return sheets_.find(plist_name) != sheets_.end();
}

}  // namespace eng
