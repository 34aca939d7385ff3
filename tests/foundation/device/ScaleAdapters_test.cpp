/*
 * Checks the components that adapt objects to the device: scales, popup margins, store-specific
 * settings, a delayed content fitter and scroll speed. Tests set the screen size first, then place
 * the detector the adapters read, then the adapters, and step frames so that they start and apply
 * their values. Components that act on activation are added to a hidden object, filled in and only
 * then shown. The results are read from transforms, images and enabled flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/device/ChangeScrollSpeed.h"
#include "foundation/device/EnableContentSize.h"
#include "foundation/device/OSWiseSettingUpdate.h"
#include "foundation/device/ObjectScale.h"
#include "foundation/device/OrientationDetector.h"
#include "foundation/device/ParticleScaler.h"
#include "foundation/device/ResolutionDetector.h"
#include "foundation/device/ScreenScale.h"
#include "foundation/device/UIPopupPositionSet.h"
#include "foundation/device/UIPopupScaler.h"
#include "tests/foundation/device/DeviceFixture.h"
#include "tests/support/PlaceServices.h"

namespace devicetest {
namespace {

// Failures are reported at these lines and not at the caller, so the label is what tells which
// object was wrong.
void expectScale(const engine::Object* o, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(o->transform().localScale.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(o->transform().localScale.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(o->transform().localScale.z, expected.z, 1e-3f) << what;
}

struct ScaleCase {
    int width, height;
    // The non-zero factors equal width / height / 1.6: 1500 x 1000 gives 1.5 / 1.6 = 0.9375, and
    // 1024 x 768 gives 1.3333 / 1.6 = 0.8333. At 1280 x 800 the ratio is exactly 1.6, which
    // already counts as not tall.
    float factor;  // 0: a wide or normal screen takes the stage's scale
};

class ScaleAdapterTest : public DeviceFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleAdapterTest, ShrinksOnTallScreensByTheAspectRatio) {
    const ScaleCase& c = GetParam();
    resize(c.width, c.height);
    // Placed after the resize and before any adapter, so the screen type is settled by the time
    // they start.
    testsupport::placeService<ResolutionDetector>(e);  // the adapters read its screen type
    engine::Object* root = object("Root");
    auto* screenScale = object("Board", root)->addComponent<ScreenScale>();
    screenScale->wideScreenScale = {1.1f, 1.1f, 1};
    auto* objectScale = object("Mascot", root)->addComponent<ObjectScale>();
    objectScale->TallScreenScale = {0.7f, 0.7f, 1};
    objectScale->WideScreenScale = {1.2f, 1.2f, 1};
    engine::Object* sparkle = object("Sparkle", root);
    auto* particles = sparkle->addComponent<ParticleScaler>();
    particles->wideScreenScale = {1.3f, 1.3f, 1.3f};
    // Two levels below the scaler, to show that it reaches deeper descendants and not just direct
    // children.
    engine::Object* glow = object("Glow", object("Burst", sparkle));
    frame();

    const float f = c.factor;
    // The factor applies to x and y only; z stays 1.
    expectScale(screenScale->object(), f ? engine::Vec3{f, f, 1} : engine::Vec3{1.1f, 1.1f, 1},
                "ScreenScale");
    // This adapter uses the factor only to tell the case: on a tall screen it takes its own
    // authored scale, not the computed one.
    expectScale(objectScale->object(),
                f ? engine::Vec3{0.7f, 0.7f, 1} : engine::Vec3{1.2f, 1.2f, 1}, "ObjectScale");
    // Unlike the other two, the particle scaler changes all three axes, and each descendant gets
    // the same local scale.
    const engine::Vec3 p = f ? engine::Vec3{f, f, f} : engine::Vec3{1.3f, 1.3f, 1.3f};
    expectScale(sparkle, p, "ParticleScaler");
    expectScale(glow, p, "ParticleScaler's grandchild");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaleAdapterTest,
                         ::testing::Values(ScaleCase{1500, 1000, 0.9375f},
                                           ScaleCase{1024, 768, 0.8333f}, ScaleCase{1280, 800, 0},
                                           ScaleCase{1920, 1080, 0}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(DeviceFixture, ScaleAdapterFollowsTheResolutionCheckOnlyWhileShown) {
    resize(1920, 1080);
    add<ResolutionDetector>("ResolutionDetector");
    auto* shown = add<ScreenScale>("Shown");
    auto* hidden = add<ScreenScale>("Hidden");
    frame();
    // Both adapters have started on the wide screen by now. Hiding one before the resize means it
    // must miss the check that the other follows.
    hidden->object()->setActive(false);

    resize(1024, 768);  // before the one check at 0.2 s
    // Half a second takes the clock past the single check, so the shown adapter ends at 0.8333.
    run(0.5);
    expectScale(shown->object(), {0.8333f, 0.8333f, 1}, "shown");
    expectScale(hidden->object(), {1, 1, 1}, "hidden");
}

class TallDeviceAdapterTest : public DeviceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TallDeviceAdapterTest, ApplyOnlyOnTallDevices) {
    const bool tall = GetParam();
    // Tall here means a long landscape screen, 2340 / 1080 or about 2.17 against 1.78. That is the
    // opposite end from the scale cases above, where tall means a ratio below 1.6.
    resize(tall ? 2340 : 1920, 1080);
    add<OrientationDetector>("OrientationDetector");  // placed in the stage, started first
    frame();
    engine::Object* popup = object("Popup");
    popup->transform().isRect = true;
    popup->transform().anchorMin = {0, 0};
    popup->transform().anchorMax = {1, 1};
    // Stretched anchors with a zero size delta put every offset at 0, so any other value read
    // below was written by the adapter.
    popup->transform().sizeDelta = {0, 0};
    auto* position = popup->addComponent<UIPopupPositionSet>();
    position->LeftPosition = 120;
    // The right offset is measured from the right edge, so a negative value moves that edge
    // inwards.
    position->RightPosition = -120;
    auto* scale = popup->addComponent<UIPopupScaler>();
    scale->TallDeviceScale = {0.9f, 0.9f, 1};
    frame();

    EXPECT_EQ(engine::offsetMin(popup).x, tall ? 120 : 0);
    EXPECT_EQ(engine::offsetMax(popup).x, tall ? -120 : 0);
    EXPECT_EQ(engine::offsetMin(popup).y, 0);
    expectScale(popup, tall ? engine::Vec3{0.9f, 0.9f, 1} : engine::Vec3{1, 1, 1}, "popup");
}

INSTANTIATE_TEST_SUITE_P(TallAndNot, TallDeviceAdapterTest, ::testing::Bool());

TEST_F(DeviceFixture, StoreSettingsApplyTheGoogleColumn) {
    struct Case {
        bool disable, disableGoogle, changeSprite;
        bool shown;
        const char* sprite;
    };
    // Hiding needs both the general flag and the Google one: row two lacks the second and row
    // three the first, so both stay shown. Only row three asks for another sprite.
    for (const Case& c : {Case{true, true, false, false, "Sprites/Authored"},
                          Case{true, false, false, true, "Sprites/Authored"},
                          Case{false, true, true, true, "Sprites/GoogleBadge"}}) {
        engine::Object* badge = object("Badge");
        auto* image = badge->addComponent<engine::Image>();
        image->spritePath = "Sprites/Authored";
        // The badge is hidden while the fields are filled, so the settings apply on activation
        // with their final values.
        badge->setActive(false);
        auto* settings = badge->addComponent<OSWiseSettingUpdate>();
        settings->thisGameObject = badge;
        settings->isObjectDisable = c.disable;
        settings->isObjectDisableGoogle = c.disableGoogle;
        // Set to the opposite of the Google flag, so reading the wrong column would flip the
        // result in the first two rows.
        settings->isObjectDisableiOS = !c.disableGoogle;  // other stores' columns are not read
        settings->isChangeSprite = c.changeSprite;
        settings->spriteGoogle = "Sprites/GoogleBadge";
        settings->spriteIOS = "Sprites/OtherStore";
        badge->setActive(true);

        EXPECT_EQ(badge->activeSelf(), c.shown);
        EXPECT_EQ(image->spritePath, c.sprite);
        EXPECT_FALSE(settings->enabled());  // applied once
        engine::Object::destroy(badge);
        frame();
    }
}

TEST_F(DeviceFixture, ContentFitterIsSwitchedBackOnHalfASecondAfterShowing) {
    engine::Object* list = object("List");
    list->transform().isRect = true;
    auto* fitter = list->addComponent<engine::ContentSizeFitter>();
    list->setActive(false);
    auto* enabler = list->addComponent<EnableContentSize>();
    enabler->thiscontent = fitter;
    list->setActive(true);

    // The fitter goes off as soon as the list is shown. The runs below end at about 0.45 and 0.55
    // seconds, on either side of the half second.
    EXPECT_FALSE(fitter->enabled());
    run(0.45);
    EXPECT_FALSE(fitter->enabled());
    run(0.1);
    EXPECT_TRUE(fitter->enabled());
}

TEST_F(DeviceFixture, ScrollViewsScrollThirtyUnitsPerStep) {
    engine::Object* list = object("List");
    list->transform().isRect = true;
    auto* scroll = list->addComponent<engine::ScrollRect>();
    list->addComponent<ChangeScrollSpeed>();
    // The speed is applied when the component starts, so a frame has to pass before the scroll
    // view is read.
    frame();
    EXPECT_EQ(scroll->scrollSensitivity, 30);
}

}  // namespace
}  // namespace devicetest
