#pragma once
// A fixture for tests of the hub's Java-facing services: a fresh writable folder, the Java
// stand-in installed and reset, fresh holdings and tracker in the hub, and the hub fields
// these services read put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/java/JavaStandIn.h"
#include "rules/LevelTargets.h"
#include "tests/support/TestEnv.h"

namespace javatest {

// The key=value lines of a tracking record, in order.
inline std::vector<std::pair<std::string, std::string>> record_lines(const std::string& record) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    while (at < record.size()) {
        std::size_t end = record.find("\r\n", at);
        if (end == std::string::npos) end = record.size();
        std::string line = record.substr(at, end - at);
        std::size_t eq = line.find('=');
        out.emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
        at = end + 2;
    }
    return out;
}

inline std::vector<std::string> record_keys(const std::string& record) {
    std::vector<std::string> keys;
    for (auto& [k, v] : record_lines(record)) keys.push_back(k);
    return keys;
}

// The value of the first line with that key; "<none>" when there is none.
inline std::string record_value(const std::string& record, const std::string& key) {
    for (auto& [k, v] : record_lines(record))
        if (k == key) return v;
    return "<none>";
}

class JavaHubTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        ASSERT_NE(g, nullptr);
        saved_ = Saved{std::move(g->player_items), std::move(g->event_tracker),
                       std::move(g->level_targets), std::move(g->level_list),
                       g->level, g->level_model_id, g->country_code, g->unused_text_1,
                       g->visible_size};
        g->player_items = std::make_unique<PlayerItems>();
        g->event_tracker = std::make_unique<EventTracker>();
        g->level_targets = nullptr;
        g->level_list = nullptr;
        g->level = 0;
        g->level_model_id.clear();
        g->country_code.clear();
        g->unused_text_1.clear();
        g->visible_size = VisibleSize{1080, 1920};
        g->moves_total = g->moves_left = g->moves_used = 0;
        g->time_total = g->time_left = g->time_used = 0;
        g->level_start_time.clear();
        g->continue_count = 0;
    }
    void TearDown() override {
        g->player_items = std::move(saved_.items);
        g->event_tracker = std::move(saved_.tracker);
        g->level_targets = std::move(saved_.targets);
        g->level_list = std::move(saved_.list);
        g->level = saved_.level;
        g->level_model_id = saved_.model_id;
        g->country_code = saved_.country;
        g->unused_text_1 = saved_.note;
        g->visible_size = saved_.size;
        TempWritableTest::TearDown();
    }

    // The tracking records sent to the Java part so far.
    std::vector<std::string> records() const {
        std::vector<std::string> out;
        for (const auto& c : java->calls_of("of_satcic_norrel_track")) out.push_back(c.text);
        return out;
    }

    // The records of one event, in order.
    std::vector<std::string> records_of(const std::string& event) const {
        std::vector<std::string> out;
        for (const std::string& r : records())
            if (record_value(r, "u_event") == event) out.push_back(r);
        return out;
    }

    PlayerItems& items() { return *g->player_items; }
    EventTracker& tracker() { return *g->event_tracker; }

    eng::java::StandInScope java;

private:
    struct Saved {
        std::unique_ptr<PlayerItems> items;
        std::unique_ptr<EventTracker> tracker;
        std::unique_ptr<LevelTargets> targets;
        std::unique_ptr<LevelList> list;
        std::int64_t level = 0;
        std::string model_id, country, note;
        VisibleSize size;
    } saved_;
};

}  // namespace javatest
