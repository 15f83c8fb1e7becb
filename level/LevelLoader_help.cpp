// LevelLoader: tutorial readers and the Tiled-map layer converter.
#include "base/TF.h"
#include "level/LevelLoader.h"

namespace {

// The shortest mask that counts: anything shorter leaves every cell touchable.
constexpr std::size_t kHelpScreenMinLength = 10;

// Level-grid text of one tile number of a "symbol" or "color2" layer ("" for none).
const char* tmx_symbol(const std::string& tile) {
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5"};
    if (tile.size() == 1 && tile[0] >= '4' && tile[0] <= '9') return kDigits[tile[0] - '4'];
    if (tile == "11") return "*";
    if (tile == "12") return "H";
    if (tile == "16") return "M";
    if (tile == "17") return "X";
    if (tile == "18") return "J";
    if (tile == "19") return "A";
    if (tile == "20") return "B";
    if (tile == "21") return "C";
    if (tile == "22") return "N";
    if (tile == "0" || tile == "10") return "-1";
    return "";
}

}  // namespace

void LevelLoader::load_help_screen(const std::string& text) {
    if (text.size() < kHelpScreenMinLength) return;
    // A present mask decides every cell: cells it does not give are closed.
    model->help_region = TF::read_int_matrix(text, "", rows, cols, 0);
}

void LevelLoader::load_help_points(const std::string& text) {
    for (const auto& f : list_lines(text)) {
        if (f.size() < 2) continue;
        const CellPos p{to_int(f[0]), to_int(f[1])};
        if (model->is_inside(p)) model->help_points.push_back(p);
    }
}

void LevelLoader::load_helping_magic_points(const std::string& text) {
    // Unlike the move's points, these lines have no length test.
    for (const auto& f : list_lines(text, 0)) {
        if (f.size() < 2) continue;
        const CellPos p{to_int(f[0]), to_int(f[1])};
        if (model->is_inside(p)) model->helping_magic_points.push_back(p);
    }
}

void LevelLoader::parse_tmx_standard1(std::string& out, const std::string& layer,
                                      const std::string& map) {
    if (map.size() < 10) return;
    std::string data = TF::key_tmx_matrix(map, layer);
    if (data.size() <= 2) return;
    if (layer == "symbol" || layer == "color2") {
        std::string text;
        for (const std::string& line : TF::spilt(data, "\n")) {
            if (line.size() < 3) continue;
            if (text.size() > 2) text += "\n";
            for (const std::string& tile : TF::spilt(line, ",")) {
                text += tmx_symbol(tile);
                text += ",";
            }
        }
        data = std::move(text);
    } else if (layer == "map") {
        TF::replaceall(data, ",", "");
    } else if (layer == "jelly") {
        TF::replaceall(data, "3", "1");
        TF::replaceall(data, ",", "");
    } else if (layer == "lock") {
        TF::replaceall(data, "23", "1");
        TF::replaceall(data, ",", "");
    }
    out = data;
}
