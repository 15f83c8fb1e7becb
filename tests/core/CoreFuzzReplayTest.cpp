// The seeds of the fuzz targets of the core readers and the inputs that once troubled them,
// replayed through each target's own steps and checks: tagged text
// (TaggedTextFuzzDriver.h), pictures and scrambled sheets (PictureFuzzDriver.h), the Java
// part's answers and the UTF-16 conversion (JavaAnswersFuzzDriver.h), and the settings assets
// read at start-up (SettingsFuzzDriver.h).
#include <gtest/gtest.h>

#include "tests/core/JavaAnswersFuzzDriver.h"
#include "tests/core/PictureFuzzDriver.h"
#include "tests/core/SettingsFuzzDriver.h"
#include "tests/core/TaggedTextFuzzDriver.h"
#include "tests/support/FuzzReplay.h"
#include "tests/support/TestEnv.h"

namespace {

class CoreFuzzReplay : public testsupport::TempWritableTest {
protected:
    void TearDown() override {
        eng::set_log_echo(true);
        TempWritableTest::TearDown();
    }
};

TEST_F(CoreFuzzReplay, TaggedTextKeepsTheReadersPromises) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_tagged_text", taggedfuzz::check_text), 4);
    EXPECT_GE(testsupport::replay_inputs("tests/core/fuzz_regressions/tagged_text", taggedfuzz::check_text), 1);
}

TEST_F(CoreFuzzReplay, PicturesDecodeAlikePlainAndScrambled) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_picture", picturefuzz::decode_pictures), 5);
    EXPECT_GE(testsupport::replay_inputs("tests/core/fuzz_regressions/picture", picturefuzz::decode_pictures), 1);
}

TEST_F(CoreFuzzReplay, JavaAnswersSyncTheProgressAndConvertCleanly) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_java_answers", javafuzz::play_answers), 3);
    EXPECT_GE(testsupport::replay_inputs("tests/core/fuzz_regressions/java_answers", javafuzz::play_answers), 1);
}

TEST_F(CoreFuzzReplay, SettingsAssetsStartTheGameAndReloadAsSaved) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_settings", settingsfuzz::start_with_settings), 2);
    EXPECT_GE(testsupport::replay_inputs("tests/core/fuzz_regressions/settings", settingsfuzz::start_with_settings), 1);
}

}  // namespace
