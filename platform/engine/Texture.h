#pragma once
// Textures and the texture cache. A texture knows its size and where it came from; one made
// from a decoded picture also keeps that picture's pixels, which the software renderer
// (platform/engine/render/) samples. Size-only textures (render targets, stand-ins) have none.
//
// The cache maps a key (the picture's asset name, or any name for a texture made from an
// image in memory) to a texture. remove_unused() drops every texture that nothing but the
// cache holds, as the game does before a scene change.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace eng {

// A decoded picture (RGBA, 8 bits a channel, rows from the top).
class Image : public Ref {
public:
    static Image* make();
    // Decodes PNG bytes. False (and the image left empty) when the bytes are not a PNG
    // that can be read, or when the picture has a side above 16384 or more than 16 M pixels.
    bool decode(const std::uint8_t* data, std::size_t size);
    bool decode(const std::vector<std::uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }
    // Reads and decodes an asset (or a full path below an asset root / the writable folder).
    bool load_file(std::string_view name);
    // An image of a given size filled with one colour (for tests and render targets).
    void reset(int width, int height, Color4 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    Color4 pixel(int x, int y) const;

    // Encodes as PNG with alpha; false on failure. save_png writes atomically into the
    // writable folder (the path must lie inside it).
    bool encode_png(std::vector<std::uint8_t>& out) const;
    bool save_png(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

class Texture : public Ref {
public:
    // A texture of an image's size, keeping a copy of its pixels.
    static Texture* make(const Image& image, std::string key);
    // A texture of a given size without a picture (placeholders, render targets).
    static Texture* make(Size size, std::string key);

    const std::string& key() const { return key_; }
    Size size() const { return size_; }
    int pixels_wide() const { return static_cast<int>(size_.width); }
    int pixels_high() const { return static_cast<int>(size_.height); }
    // True for a stand-in made for a missing picture (TextureCache::set_stand_ins).
    bool stand_in() const { return stand_in_; }
    bool antialias() const { return antialias_; }
    void set_antialias(bool on) { antialias_ = on; }
    // The picture's pixels, or null for a texture made without a picture.
    const Image* image() const { return image_.get(); }

private:
    friend class TextureCache;
    Texture() = default;
    RefPtr<Image> image_;
    std::string key_;
    Size size_;
    bool stand_in_ = false;
    bool antialias_ = true;
};

class TextureCache {
public:
    // The texture of a picture asset, decoded on first use. Null when the file is missing or
    // is not a readable PNG (unless stand-ins are on).
    Texture* add_image(std::string_view name);
    // Stores a texture made from an image under a key (an existing one is replaced).
    Texture* add_image(const Image& image, std::string key);
    Texture* get(std::string_view key) const;
    bool has(std::string_view key) const { return get(key) != nullptr; }
    void remove(std::string_view key);
    // Drops every texture that only the cache holds.
    void remove_unused();
    void remove_all();
    std::size_t size() const { return textures_.size(); }
    std::vector<std::string> keys() const;

    // Stand-ins: when on, a missing picture gives a texture of `size` flagged stand_in()
    // instead of null, so the game runs without its art. Off by default.
    void set_stand_ins(bool on, Size size = {128, 128}) { stand_ins_ = on; stand_in_size_ = size; }
    bool stand_ins() const { return stand_ins_; }

private:
    std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
    bool stand_ins_ = false;
    Size stand_in_size_{128, 128};
};

// The process-wide texture cache.
TextureCache& textures();

}  // namespace eng
