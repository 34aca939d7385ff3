/*
 * Writes a skeleton, an animator controller and a template into a temporary folder, instantiates
 * the template, and checks that its components took their attributes and loaded the files they
 * name. Resource paths leave out the .xml ending, and the template text is read through a
 * Resources object rooted in that folder.
 */
#include "engine/anim/AnimTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Templates name the data files by resource path; the components load them when they wake.
TEST(AnimTypesTest, TemplateComponentsLoadTheirDataByPath) {
    testsupport::TempDir data;
    auto write = [&](const std::string& path, const std::string& text) {
        // An ofstream does not create folders, so the parent is made first. The unnamed stream
        // closes at the end of its statement, so the text is written out before the engine reads
        // it.
        std::filesystem::create_directories((data.path() / path).parent_path());
        std::ofstream(data.path() / path) << text;
    };
    write("Skeletons/Lion.xml",
          R"(<Skeleton name="Lion"><Animation name="Idle" length="2"/></Skeleton>)");
    write("Animators/Door.xml",
          R"(<AnimatorController default="Shut"><State name="Shut"/></AnimatorController>)");
    write("Prefabs/Mascot.xml", R"(<Object name="Mascot">
  <SkeletonAnimation skeleton="Skeletons/Lion" animation="Idle" loop="true" timeScale="0.5"/>
  <Animator controller="Animators/Door"/>
  <ParticleSystem duration="2" loop="false" playOnAwake="false" startColor="#FF000080"/>
</Object>)");

    Engine engine;
    auto& resources = *engine.services().set(std::make_shared<Resources>(data.path()));
    engine.templates().setTextLoader([&](std::string_view p) -> Result<std::string> {
        auto text = resources.text(std::string(p));
        if (!text) return text.error();
        return **text;
    });
    // The template's tags stand for registered types, so this has to come before instantiate().
    registerAnimTypes(engine.registry());

    auto mascot = engine.templates().instantiate("Prefabs/Mascot");
    ASSERT_TRUE(mascot);
    auto* skeleton = (*mascot)->getComponent<SkeletonAnimation>();
    ASSERT_NE(skeleton->animationState().current(0), nullptr);
    EXPECT_EQ(skeleton->animationState().current(0)->animationName(), "Idle");
    EXPECT_TRUE(skeleton->animationState().current(0)->loop());
    EXPECT_FLOAT_EQ(skeleton->timeScale, 0.5f);
    EXPECT_EQ((*mascot)->getComponent<Animator>()->currentStateName(), "Shut");
    auto* ps = (*mascot)->getComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->duration, 2);
    EXPECT_FALSE(ps->loop);
    EXPECT_FALSE(ps->isPlaying()) << "playOnAwake off";
    // The last two hex digits are the alpha: 0x80 is 128, hence 128/255.
    EXPECT_EQ(ps->startColor, (Color{1, 0, 0, 128 / 255.0f}));
}

}  // namespace
