#include "foundation/audio/AudioTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioSource.h"
#include "tests/support/TempDir.h"

namespace {

// A template's own sound source takes its clip, loop and volume from the shipped data, and a
// clip path that does not exist fails the load with the line instead of leaving it silent.
TEST(AudioTypesTest, ATemplatesSoundSourceLoadsItsClipOrFailsTheLoad) {
    engine::Engine engine;
    registerAudioTypes(engine.registry());
    auto resources = std::make_shared<engine::Resources>(testsupport::sourceDataDir());
    engine.services().set(resources);
    std::map<std::string, std::string> files{
        {"Prefabs/Cheer",
         R"(<Object name="Cheer"><AudioSource clip="Sounds/GoodJob" loop="true" volume="0.5" playOnAwake="false"/></Object>)"},
        {"Prefabs/Broken",
         "<Object name=\"Broken\">\n<AudioSource clip=\"Sounds/NoSuchClip\"/>\n</Object>"}};
    engine.templates().setTextLoader([&](std::string_view p) -> engine::Result<std::string> {
        return files.at(std::string(p));
    });

    auto cheer = engine.templates().instantiate("Prefabs/Cheer");
    ASSERT_TRUE(cheer) << cheer.error().message;
    auto* source = (*cheer)->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_GT(source->clip()->length(), 0.1);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->isPlaying());

    auto broken = engine.templates().instantiate("Prefabs/Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().message.find("Prefabs/Broken:2"), std::string::npos)
        << broken.error().message;
}

}  // namespace
