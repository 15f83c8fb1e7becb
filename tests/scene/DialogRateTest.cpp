// The rating dialog: "true" is stored only when the rating page was really asked for, and
// either button closes the dialog and tells a listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/DialogRate.h"
#include "tests/scene/SceneDialogFixture.h"

namespace {

using scenetest::Report;

class DialogRateTest : public scenetest::SceneDialogTest {};

TEST_F(DialogRateTest, RatingTable) {
    struct Case {
        std::string button;
        bool rate_method_missing;
        bool with_listener;
        std::size_t rate_calls;
        std::string stored;
    };
    const Case cases[] = {
        {"button_like_it", false, false, 1, "true"},
        {"button_like_it", false, true, 1, "true"},
        // Without the rating page nothing was rated: the offer comes again.
        {"button_like_it", true, false, 0, ""},
        {"button_close", false, true, 0, ""},
        {"button_close", false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + (c.rate_method_missing ? " without the method" : "") +
                     (c.with_listener ? " with a listener" : ""));
        java->reset();
        java->set_missing("of_rate", c.rate_method_missing);
        write_storage(DialogRate::kRatedFile, "");
        layer->reports.clear();
        DialogRate* d = DialogRate::make(layer, 999, c.with_listener ? layer : nullptr);
        eng::RefPtr<DialogRate> keep(d);
        step(2);
        press(d, c.button);
        EXPECT_EQ(java->count("of_rate"), c.rate_calls);
        EXPECT_EQ(read_storage(DialogRate::kRatedFile), c.stored);
        const std::vector<Report> reported =
            c.with_listener ? std::vector<Report>{{nullptr, ACTION_RATE_CLOSED}} : std::vector<Report>{};
        EXPECT_EQ(layer->reports, reported);
        step(1);
        EXPECT_FALSE(is_open(d, layer));
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

}  // namespace
