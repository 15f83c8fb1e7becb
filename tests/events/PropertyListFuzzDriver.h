#pragma once
// Drives the property-list reader with arbitrary text through every list the game reads, for
// the fuzz target fuzz_plist and for the test that replays its seeds and the inputs kept in
// tests/events/fuzz_regressions/plist/. read_lists returns "" when every check held, else
// what broke.
//
// The input is one property list, laid in a scratch asset folder as a sprite sheet, a
// particle list and the rival-name list. The sheet's frames are added as the game adds its
// sheets, the particle system is made from its file and runs in a scene, and a race opens
// with rivals from the name list and is saved and reloaded. The list itself is parsed,
// written and parsed again: the writer must give back what the reader read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "events/RankingRace.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/FuzzSupport.h"

namespace plistfuzz {

inline constexpr const char* kSheet = "sheets/fuzz.plist";
inline constexpr const char* kParticles = "particle/fuzz.plist";

namespace detail {

// A value as text, types included; a null reads back as an empty text, so both print alike.
inline void describe(const eng::Value& v, std::string& out) {
    switch (v.type()) {
        case eng::Value::Type::dict:
            out += "{";
            for (const auto& [k, m] : v.as_dict()) {
                out += "k" + std::to_string(k.size()) + ":" + k + "=";
                describe(m, out);
                out += ";";
            }
            out += "}";
            return;
        case eng::Value::Type::list:
            out += "[";
            for (const auto& m : v.as_list()) {
                describe(m, out);
                out += ",";
            }
            out += "]";
            return;
        case eng::Value::Type::boolean: out += v.as_bool() ? "T" : "F"; return;
        case eng::Value::Type::integer: out += "i" + v.as_string(); return;
        case eng::Value::Type::real: out += "r" + v.as_string(); return;
        case eng::Value::Type::text:
        case eng::Value::Type::null: {
            const std::string s = v.as_string();
            out += "s" + std::to_string(s.size()) + ":" + s;
            return;
        }
    }
}

inline std::string describe(const eng::Value& v) {
    std::string out;
    describe(v, out);
    return out;
}

}  // namespace detail

inline std::string read_lists(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The writer gives back what the reader read.
    const eng::Value v = eng::plist::parse(text);
    const std::string written = eng::plist::write(v);
    const eng::Value back = eng::plist::parse(written);
    if (detail::describe(back) != detail::describe(v))
        return "a list reads back differently once written:\n  read:    " + detail::describe(v).substr(0, 400) +
               "\n  written: " + written.substr(0, 400) + "\n  re-read: " + detail::describe(back).substr(0, 400);
    if (eng::plist::parse_dict(text).size() != (v.is_dict() ? v.as_dict().size() : 0))
        return "the root dictionary differs from the root value";

    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_plist");
    scratch.clear();
    for (const char* name : {kSheet, kParticles, RankingRace::kNamesAsset}) fuzzsupport::put_file(scratch.assets, name, text);
    const std::string before = fuzzsupport::tree_snapshot(scratch.assets);

    std::string broken;
    {
        fuzzsupport::FilesScope roots({scratch.assets}, scratch.writable);
        eng::reset_engine();
        eng::set_log_echo(false);
        eng::clock().reset();
        fuzzsupport::DrawScope draws;
        eng::Scene* scene = eng::Scene::make();
        eng::director().run_with_scene(scene);

        // The sheet's frames, as the game adds its sheets.
        const int frames = eng::sprite_frames().add_sheet(kSheet);
        if (frames < 0 || static_cast<std::size_t>(frames) > eng::sprite_frames().size())
            broken = "a sheet added " + std::to_string(frames) + " frames";

        // The particle system from its file, running in the scene.
        if (broken.empty()) {
            if (eng::ParticleSystem* p = eng::ParticleSystem::make_from_file(kParticles)) {
                scene->add_child(p);
                eng::director().step_frames(5);
                p->stop_system();
                eng::director().step_frames(1);
                p->reset_system();
                eng::director().step_frames(2);
                if (p->particle_count() < 0) broken = "a negative particle count";
            }
        }

        // A race with rivals from the name list, saved and reloaded.
        if (broken.empty()) {
            eng::java::StandInScope java;
            RankingRace race;
            race.of_open_new_race(12);
            if (race.rivals.size() > RankingRace::kMaxRivals) broken = "too many rivals";
            RankingRace again;
            again.of_load();
            if (broken.empty() && again.of_to_text() != race.of_to_text())
                broken = "the race reloads differently (saved / reloaded) " +
                         fuzzsupport::difference(race.of_to_text(), again.of_to_text());
        }
        eng::reset_engine();
    }
    if (broken.empty() && fuzzsupport::tree_snapshot(scratch.assets) != before) broken = "the asset folder changed";
    return broken;
}

}  // namespace plistfuzz
