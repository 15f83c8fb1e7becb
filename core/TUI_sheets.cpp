// TUI: sprite sheets and the scrambled pictures some of them use.
#include <algorithm>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/TUI.h"
#include "platform/engine/Files.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

// Inverting bits is its own inverse (0x0F becomes 0xF0, then 0x0F again), so the same call
// scrambles and restores. Bytes outside kScrambleOffset to kScrambleEnd stay as they are.
void TUI::of_scramble_bytes(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() <= kScrambleOffset) return;
    const std::size_t end = std::min(bytes.size(), kScrambleEnd);
    for (std::size_t i = kScrambleOffset; i < end; ++i) bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
}

eng::Texture* TUI::of_get_texture_decode(const std::string& file) {
    const std::string path = eng::files::full_path(file);
    if (path.empty()) return nullptr;
    std::vector<std::uint8_t> bytes = eng::files::read_bytes(path);
    if (bytes.empty()) return nullptr;
    // The bytes must be restored before decoding, because the decoder reads this same buffer.
    of_scramble_bytes(bytes);
    eng::Image* image = eng::Image::make();
    if (!image->decode(bytes)) return nullptr;
    return eng::Texture::make(*image, file);
}

void TUI::of_add_cache(const std::string& spec) {
    if (spec.empty()) return;
    const std::vector<std::string> parts = TF::spilt(spec, ",");
    const std::string& base = parts[0];
    // The mark is the second comma-separated part: "base,e" or "base,E" takes the decoding path,
    // while "base" alone or any other mark loads as a plain sheet.
    const bool scrambled = parts.size() >= 2 && (parts[1] == "e" || parts[1] == "E");
    if (!scrambled) {
        eng::sprite_frames().add_sheet(base + ".plist");
        return;
    }
    eng::Texture* texture = of_get_texture_decode(base + ".png");
    if (texture == nullptr) return;  // the sheet is skipped: its frames would show nothing
    // The decoded texture is handed over with the frame list, so the sheet uses it instead of the
    // scrambled picture.
    eng::sprite_frames().add_sheet(base + ".plist", texture);
}
