#pragma once
// Sprite frames and their cache. A frame is a rectangle of a texture (a picture in a sprite
// sheet) with the size the picture had before it was trimmed. Sheets are XML property lists
// in the usual sheet form (a "frames" dictionary of name -> frame rectangle, offset,
// rotation and source size, and a "metadata" dictionary naming the texture); see
// platform/FORMATS.md.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "platform/engine/Value.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
public:
    // rect: the picture's rectangle in the texture (in pixels); original: its untrimmed size
    // (the rect's size when empty).
    static SpriteFrame* make(std::string texture_key, Rect rect, bool rotated = false,
                             Vec2 offset = {}, Size original = {});

    const std::string& name() const { return name_; }
    // Key of the texture in the texture cache (the sheet's picture).
    const std::string& texture_key() const { return texture_key_; }
    Texture* texture() const { return texture_.get(); }
    void set_texture(Texture* t);
    Rect rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size original_size() const { return original_; }

private:
    friend class SpriteFrameCache;
    SpriteFrame() = default;
    std::string name_;
    std::string texture_key_;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size original_;
};

class SpriteFrameCache {
public:
    // Adds the frames of a sheet (a property list asset). The texture is the one named in
    // the sheet's metadata, looked up beside the sheet, or else the sheet's name with
    // ".png" instead of ".plist"; the frames are added even when that picture is missing.
    // Returns the number of frames added (0 for a missing or malformed sheet).
    int add_sheet(std::string_view plist_name);
    // The same with a texture the caller made (a decoded, scrambled picture).
    int add_sheet(std::string_view plist_name, Texture* texture);
    // The same from property-list text already read.
    int add_sheet_text(std::string_view plist_text, std::string_view texture_key, Texture* texture);
    // Adds a single frame under a name (replacing one of the same name).
    void add_frame(std::string name, SpriteFrame* frame);
    // Shorthand for tests: a frame of the given size on a texture named after the frame.
    SpriteFrame* add_frame(std::string name, Size size);

    bool has_frame(std::string_view name) const;
    // The frame, or null when unknown (a stand-in when stand-ins are on).
    SpriteFrame* frame(std::string_view name);
    void remove_frame(std::string_view name);
    // Removes the frames that a sheet added.
    void remove_sheet(std::string_view plist_name);
    // Drops frames that nothing but the cache holds.
    void remove_unused();
    void remove_all();
    std::size_t size() const { return frames_.size(); }
    // True when the sheet has been added.
    bool has_sheet(std::string_view plist_name) const;

    // Stand-ins: when on, an unknown frame name gives a frame of `size` (made once and
    // kept) instead of null, so the game runs without its art. Off by default.
    void set_stand_ins(bool on, Size size = {128, 128}) { stand_ins_ = on; stand_in_size_ = size; }
    bool stand_ins() const { return stand_ins_; }

private:
    int add_frames(const ValueMap& sheet, std::string_view texture_key, Texture* texture,
                   std::vector<std::string>* names);

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::map<std::string, std::vector<std::string>, std::less<>> sheets_;
    bool stand_ins_ = false;
    Size stand_in_size_{128, 128};
};

// The process-wide sprite-frame cache.
SpriteFrameCache& sprite_frames();

}  // namespace eng
