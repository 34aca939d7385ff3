/*
 * Checks that sound clips load by path, both directly and through attributes in stage text. The
 * direct test compares lengths with a range per clip and loads each one twice to show that the
 * copy is shared. The stage test swaps in its own text loader, loads a good stage and then one
 * with a misspelt clip path, which must fail and name the path in the log.
 */
#include "foundation/audio/SoundClip.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/foundation/audio/AudioRun.h"

namespace {

// The shipped clips: each decodes, and clicks stay short enough to overlap without a smear.
TEST(SoundClip, TheShippedClipsLoad) {
    struct Case {
        const char* path;
        double minSeconds, maxSeconds;
    };
    // Clicks must last 0.03 to 0.3 seconds, the spoken-praise style clips 0.5 to 3, and music 5 to
    // 30.
    const Case cases[] = {
        {"Sounds/ButtonClick", 0.03, 0.3},   {"Sounds/GameClick", 0.03, 0.3},
        {"Sounds/GoodJob", 0.5, 3},          {"Sounds/WellDone", 0.5, 3},
        {"Sounds/MainMenuMusic", 5, 30},     {"Sounds/GamePlayMusicPictureMode", 5, 30},
        {"Sounds/GamePlayPhoneMode", 5, 30}, {"Sounds/GamePlayMusicBalloonMode", 5, 30},
    };
    audiotest::AudioRun r(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = SoundClip::load(c.path);
        ASSERT_TRUE(clip) << clip.error().message;
        EXPECT_GE((*clip)->length(), c.minSeconds);
        EXPECT_LE((*clip)->length(), c.maxSeconds);
        // This compares pointers, not contents; the first result is still held, so a second decode
        // would give a different address.
        EXPECT_EQ(SoundClip::load(c.path).value(), *clip) << "one shared copy per clip";
    }
}

// The stage names clips by path; a wrong one fails the load instead of a silent button.
TEST(SoundClip, StageFieldsLoadTheNamedClips) {
    // Built without the fixture's background music, so the controller found below is the one
    // created by the stage.
    audiotest::AudioRun r(false);
    r.e.templates().setTextLoader([](std::string_view path) -> engine::Result<std::string> {
        if (path == "Stages/Good")
            return std::string(R"(<Stage><Object name="AudioManager"><AudioManager/></Object>
                <Object name="Music">
                <BackgroundMusicController MainMenuMusic="Sounds/MainMenuMusic"
                    GamePlayMusicPictureMode="Sounds/GamePlayMusicPictureMode"
                    GamePlayPhoneMode="Sounds/GamePlayPhoneMode"
                    GamePlayMusicBalloonMode="Sounds/GamePlayMusicBalloonMode"
                    GoodJob_Sound="Sounds/GoodJob" WellDone_Sound="Sounds/WellDone"/>
                </Object></Stage>)");
        if (path == "Stages/Typo")
            return std::string(
                R"(<Stage><Object name="Audio"><AudioManager buttonClickSound="Sounds/ButonClick"/></Object></Stage>)");
        return engine::Error{"no file"};
    });
    ASSERT_TRUE(r.e.templates().loadStage("Stages/Good"));
    // The controller registers itself when the stage is loaded, so this lookup must come after
    // loadStage. A clip's name is the last part of its path.
    auto* music = BackgroundMusicController::cached();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->WellDone_Sound);
    EXPECT_EQ(music->WellDone_Sound->name(), "WellDone");
    EXPECT_EQ(music->GamePlayPhoneMode->name(), "GamePlayPhoneMode");

    // Capturing starts after the good load, so the text searched below comes from the failing one.
    engine::LogCapture log;
    EXPECT_FALSE(r.e.templates().loadStage("Stages/Typo"));
    EXPECT_TRUE(log.contains("ButonClick")) << log.text();
}

}  // namespace
