/*
 * Decodes and encodes PNG pictures through libpng and keeps textures in one shared map by key.
 * TextureCache::add_image() returns a cached texture first; otherwise Image::load_file() reads the
 * bytes, decode_png() turns them into RGBA8 rows, and the new texture shares that image. libpng
 * reports errors by jumping back to a setjmp point, so cleanup for both directions sits there.
 * Sizes are limited before pixel memory is allocated, in decoding and in Image::reset() alike.
 */
#include "platform/engine/Texture.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

// Longest side in pixels. The pixel limit below applies as well: a picture 16384 wide may be at
// most 1024 high.
constexpr int kMaxSide = 16384;
// At most 16 M pixels (64 MiB decoded): a larger picture is refused rather than allocated.
constexpr std::size_t kMaxPixels = std::size_t{1} << 24;
// The decoder allocates an ancillary chunk (text, colour profile) at the length its header
// claims before reading it, even past its own chunk limit: a few bytes claiming gigabytes
// would take them. Its allocations are refused above this (it skips such a chunk as out of
// memory); its largest sound ones, rows of 16384 pixels and the inflate window, stay far
// below. The decoded pixels are the caller's own vector, bounded by kMaxPixels.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;
constexpr png_alloc_size_t kMaxDecoderAllocation = png_alloc_size_t{16} << 20;

png_voidp bounded_malloc(png_structp, png_alloc_size_t size) {
    return size > kMaxDecoderAllocation ? nullptr : std::malloc(size);
}

void bounded_free(png_structp, png_voidp p) { std::free(p); }

// The input and how far libpng has read it. pos does not pass size, so size - pos cannot wrap
// around.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding n to pos, a sum that could overflow.
    // png_error() does not return, so the copy runs only when enough bytes remain.
    if (n > r->size - r->pos) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void write_bytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void flush_nothing(png_structp) {}

void quiet_warning(png_structp, png_const_charp) {}

// A broken picture is outside input, not news: the decode just fails, without a message.
[[noreturn]] void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Decodes into `pixels` (RGBA8); false on any error. Kept free of C++ objects with
// destructors between setjmp and longjmp.
bool decode_png(const std::uint8_t* data, std::size_t size, int& w, int& h,
                std::vector<std::uint8_t>& pixels) {
    // The size test comes first because the signature check reads 8 bytes. It does not advance the
    // reader, so libpng reads the signature again from position 0.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning, nullptr,
                                               bounded_malloc, bounded_free);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{data, size, 0};
    // The pointer is set before setjmp and not changed afterwards, so it still has a defined value
    // when an error jumps back, and the vector can be deleted there.
    std::vector<png_bytep>* rows = new std::vector<png_bytep>();
    // Each png_error() below lands here, including those raised inside libpng and by read_bytes().
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete rows;
        pixels.clear();
        return false;
    }
    png_set_read_fn(png, &reader, read_bytes);
    // Makes png_read_info() itself reject a side that is too long; the test further down adds the
    // limit on the product.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info);
    int type = png_get_color_type(png, info);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::size_t>(width) * height > kMaxPixels)
        png_error(png, "size");
    // From here to the gray conversion, each input kind is steered to four 8-bit channels: 16-bit
    // samples are cut to 8, palettes and small grays expanded, and a transparency chunk turned
    // into alpha.
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Adds an opaque alpha byte after the colour; rows that already gained alpha from a
    // transparency chunk are not widened again.
    if (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_PALETTE)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Has to precede png_read_update_info(); png_read_image() then runs all passes of an
    // interlaced picture over the same rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows below are spaced width * 4 bytes apart, 400 for a width of 100; a longer decoded
    // row would write past its place.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "layout");
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    rows->resize(height);
    // The row pointers point into pixels, which must not be resized until reading has finished.
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows->data());
    // Damage after the last row still fails the decode, and the error path empties pixels.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

bool encode(const std::vector<std::uint8_t>& pixels, int w, int h, std::vector<std::uint8_t>& out) {
    // The buffer must match the size exactly, 24 bytes for 2x3, since the rows are read by offset
    // and callers can alter pixels() freely.
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * h * 4) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, write_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * w * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- image

Image* Image::make() {
    auto* i = new Image();
    i->autorelease();
    return i;
}

bool Image::decode(const std::uint8_t* data, std::size_t size) {
    int w = 0, h = 0;
    // Decoding goes into a local buffer, so the members change together: all set on success, all
    // emptied on failure.
    std::vector<std::uint8_t> px;
    if (!decode_png(data, size, w, h, px)) {
        width_ = height_ = 0;
        pixels_.clear();
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    return true;
}

bool Image::load_file(std::string_view name) { return decode(files::read_bytes(name)); }

void Image::reset(int width, int height, Color4 fill) {
    // A refused size leaves the image empty, with no error returned; callers can check empty().
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::size_t>(width) * height > kMaxPixels) {
        width_ = height_ = 0;
        pixels_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Color4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Row, then column, four bytes each: in an image 10 wide, pixel (3,2) starts at (2 * 10 + 3) *
    // 4 = 92.
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

bool Image::encode_png(std::vector<std::uint8_t>& out) const {
    // write_bytes() appends, so bytes left from an earlier use would otherwise come before the
    // PNG.
    out.clear();
    return encode(pixels_, width_, height_, out);
}

bool Image::save_png(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    if (!encode_png(bytes)) return false;
    return files::write_atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// ---------------------------------------------------------------- texture

Texture* Texture::make(const Image& image, std::string key) {
    Texture* t = make(Size{static_cast<float>(image.width()), static_cast<float>(image.height())}, std::move(key));
    // An empty image gives a texture of size 0 without pixels.
    if (!image.empty()) {
        auto* copy = new Image();
        copy->reset(image.width(), image.height());
        copy->pixels() = image.pixels();
        t->image_ = copy;
        // Drops the reference from new, leaving the texture's RefPtr as the only owner of the
        // copy.
        copy->release();
    }
    return t;
}

Texture* Texture::make(Size size, std::string key) {
    auto* t = new Texture();
    t->size_ = size;
    t->key_ = std::move(key);
    t->autorelease();
    return t;
}

TextureCache& textures() {
    static auto* c = new TextureCache();
    return *c;
}

Texture* TextureCache::add_image(std::string_view name) {
    if (name.empty()) return nullptr;
    if (Texture* t = get(name)) return t;
    RefPtr<Image> image(new Image());
    image->release();  // the RefPtr holds the only reference
    if (!image->load_file(name)) {
        if (!stand_ins_) return nullptr;
        Texture* t = Texture::make(stand_in_size_, std::string(name));
        t->stand_in_ = true;
        textures_[std::string(name)] = t;
        return t;
    }
    Texture* t = Texture::make(Size{static_cast<float>(image->width()), static_cast<float>(image->height())},
                               std::string(name));
    // Shares the decoded image instead of copying its pixels, as Texture::make() does for a
    // caller's image.
    t->image_ = image;
    textures_[std::string(name)] = t;
    return t;
}

Texture* TextureCache::add_image(const Image& image, std::string key) {
    if (image.empty()) return nullptr;
    // The key is copied here because the next line moves it into the map.
    Texture* t = Texture::make(image, key);
    textures_[std::move(key)] = t;
    return t;
}

Texture* TextureCache::get(std::string_view key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::remove(std::string_view key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) textures_.erase(it);
}

void TextureCache::remove_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference. Cached sprite frames hold their textures too,
        // so SpriteFrameCache::remove_unused() has to run first for the textures of unused frames
        // to go.
        if (it->second->ref_count() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::remove_all() { textures_.clear(); }

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    // Keys come out sorted, in the map's order.
    for (const auto& [k, t] : textures_) out.push_back(k);
    return out;
}

}  // namespace eng
