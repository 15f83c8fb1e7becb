#pragma once
// Drives the picture decoder with arbitrary bytes, plain and scrambled, for the fuzz target
// fuzz_picture and for the test that replays its seeds and the inputs kept in
// tests/core/fuzz_regressions/picture/. decode_pictures returns "" when every check held,
// else what broke.
//
// The input is a picture file. It is decoded from memory; a picture that decodes is encoded
// again and must decode to the same pixels, and saved into the writable folder and read back
// the same. Then it is laid in a scratch asset folder as the picture of a sheet, once plainly
// and once scrambled as the game ships its protected sheets, and both sheets are added the
// way the game adds them: the texture must have the picture's size, and a scrambled sheet
// whose picture does not decode adds no frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TUI.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "tests/support/FuzzSupport.h"

namespace picturefuzz {

// Pictures up to this many pixels also go through the encoder (larger ones only decode).
inline constexpr long kMaxRoundTripPixels = 1L << 20;

inline constexpr const char* kSheetText = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>fuzz_a.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>sourceSize</key><string>{2,2}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>%s</string></dict>
</dict></plist>
)";

namespace detail {

inline std::string sheet_naming(const std::string& picture) {
    std::string text = kSheetText;
    text.replace(text.find("%s"), 2, picture);
    return text;
}

}  // namespace detail

inline std::string decode_pictures(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    eng::set_log_echo(false);

    eng::RefPtr<eng::Image> image(eng::Image::make());
    const bool decoded = image->decode(bytes);
    if (decoded) {
        if (image->width() < 1 || image->height() < 1 || image->width() > 16384 || image->height() > 16384)
            return "a decoded picture of " + std::to_string(image->width()) + " x " + std::to_string(image->height());
        if (image->pixels().size() != static_cast<std::size_t>(image->width()) * image->height() * 4)
            return "a decoded picture whose pixels do not fill it";
    } else if (!image->empty()) {
        return "a failed decode left a picture";
    }

    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_picture");
    scratch.clear();
    std::string broken;
    {
        fuzzsupport::FilesScope roots({scratch.assets}, scratch.writable);
        const long pixels = decoded ? static_cast<long>(image->width()) * image->height() : 0;
        if (decoded && pixels <= kMaxRoundTripPixels) {
            // The encoder gives back the same pixels, in memory and through a saved file.
            std::vector<std::uint8_t> png;
            if (!image->encode_png(png)) return "a decoded picture does not encode";
            eng::RefPtr<eng::Image> again(eng::Image::make());
            if (!again->decode(png) || again->width() != image->width() || again->height() != image->height() ||
                again->pixels() != image->pixels())
                return "an encoded picture decodes differently";
            const std::string saved = eng::files::writable_path() + "fuzz_saved.png";
            if (!image->save_png(saved)) return "a decoded picture does not save";
            eng::RefPtr<eng::Image> loaded(eng::Image::make());
            if (!loaded->load_file(saved) || loaded->pixels() != image->pixels()) return "a saved picture reads back differently";
        }

        // The same bytes as the picture of a plain sheet and, scrambled, of a protected one.
        std::vector<std::uint8_t> scrambled = bytes;
        TUI::of_scramble_bytes(scrambled);
        fuzzsupport::put_file(scratch.assets, "sheets/plain.png", std::string(bytes.begin(), bytes.end()));
        fuzzsupport::put_file(scratch.assets, "sheets/plain.plist", detail::sheet_naming("plain.png"));
        fuzzsupport::put_file(scratch.assets, "sheets/secret.png", std::string(scrambled.begin(), scrambled.end()));
        fuzzsupport::put_file(scratch.assets, "sheets/secret.plist", detail::sheet_naming("secret.png"));
        const std::string before = fuzzsupport::tree_snapshot(scratch.assets);

        eng::reset_engine();
        eng::set_log_echo(false);
        TUI::of_add_cache("sheets/plain");
        eng::Texture* plain = eng::textures().add_image("sheets/plain.png");
        if ((plain != nullptr) != decoded) broken = "the plain sheet's picture loads when it does not decode, or not when it does";
        if (broken.empty() && plain &&
            (plain->pixels_wide() != image->width() || plain->pixels_high() != image->height()))
            broken = "the plain sheet's texture has another size than its picture";
        if (broken.empty() && !eng::sprite_frames().has_frame("fuzz_a.png")) broken = "the plain sheet added no frame";
        eng::sprite_frames().remove_all();

        if (broken.empty()) {
            eng::Texture* t = TUI::of_get_texture_decode("sheets/secret.png");
            if ((t != nullptr) != decoded) broken = "a scrambled picture decodes differently from its plain bytes";
            else if (t && (t->pixels_wide() != image->width() || t->pixels_high() != image->height()))
                broken = "a scrambled picture's texture has another size";
        }
        if (broken.empty()) {
            TUI::of_add_cache("sheets/secret,e");
            if (eng::sprite_frames().has_frame("fuzz_a.png") != decoded)
                broken = "a scrambled sheet's frames do not follow its picture";
        }
        eng::reset_engine();
        if (broken.empty() && fuzzsupport::tree_snapshot(scratch.assets) != before) broken = "the asset folder changed";
    }
    return broken;
}

}  // namespace picturefuzz
