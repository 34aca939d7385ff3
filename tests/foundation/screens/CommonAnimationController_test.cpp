/*
 * Plays each animation on an engine stepped at 60 frames a second and checks the poses it passes
 * through, not its inner workings. For most checks record collects one sample per frame, peak
 * picks the extreme one and settledAt finds when the motion ended. Since these see only whole
 * frames, peaks and times are compared with a tolerance. Checks that concern a single moment run
 * the engine up to it and read the object directly.
 */
#include "foundation/screens/CommonAnimationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "tests/support/PlaceServices.h"

using engine::Object;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
// A tween starts on the frame after it is made, so times are read to within two frames.
constexpr double kSlack = 2 * kFrame;
constexpr float kEps = 1e-4f;
// Peaks fall between frames: a sampled peak is within a frame's travel of the true one.
constexpr float kPeakScale = 0.005f;
constexpr float kPeakTurn = 0.15f;

// The time counts from the start of the recording; height is the local y position and turn the
// local z angle.
struct Sample {
    double t;
    Vec3 scale;
    float height, turn;
};

// Runs `seconds` of frames and records the object's pose after each.
std::vector<Sample> record(engine::Engine& e, Object* o, double seconds) {
    std::vector<Sample> out;
    const double begin = e.clock().time();
    // The small margin absorbs rounding: 0.6 s is 36 frames, and a sum ending a hair below 0.6
    // would otherwise run a 37th. Each sample is taken after its step, so the starting pose is not
    // in the list.
    while (e.clock().time() - begin < seconds - 1e-9) {
        e.step(kFrame);
        const auto& t = o->transform();
        out.push_back(
            {e.clock().time() - begin, t.localScale, t.localPosition.y, t.localEulerAngles.z});
    }
    return out;
}

// The result refers into the vector, so keep that in a variable, and it must not be empty. Among
// equal values the earliest sample wins. Pass a negated value to find the lowest point.
template <class F>
const Sample& peak(const std::vector<Sample>& s, F value) {
    return *std::max_element(s.begin(), s.end(),
                             [&](const Sample& a, const Sample& b) { return value(a) < value(b); });
}

// The first time from which the pose never changes again.
double settledAt(const std::vector<Sample>& s) {
    // Walks back from the end while samples equal the last one exactly. With poses A, B, C, C, C
    // it stops at B and gives the time of the third sample. An object still moving at the end
    // yields the last sample's time, so record well past the expected end. Needs at least one
    // sample.
    for (size_t i = s.size() - 1; i > 0; --i) {
        const Sample& a = s[i - 1];
        const Sample& b = s.back();
        if (a.scale != b.scale || a.height != b.height || a.turn != b.turn) return s[i].t;
    }
    return s.front().t;
}

TEST(PressBounce, SquashesStretchesAndSettlesIn0_3Seconds) {
    engine::Engine e;
    Object* button = e.stage().createObject("Button");
    testsupport::placeService<CommonAnimationController>(e)->Object_Scale_Animation(button, 0);
    auto s = record(e, button, 0.6);

    // Negated, so the peak is the flattest moment.
    const Sample& squash = peak(s, [](const Sample& x) { return -x.scale.y; });
    EXPECT_NEAR(squash.scale.y, 0.96f, kPeakScale);
    EXPECT_NEAR(squash.t, 0.05, kSlack);
    const Sample& tall = peak(s, [](const Sample& x) { return x.scale.y; });
    EXPECT_NEAR(tall.scale.y, 1.1f, kPeakScale);
    // 0.12 s is 7.2 frames, so no sample falls exactly on this peak; the two tolerances cover the
    // gap.
    EXPECT_NEAR(tall.t, 0.12, kSlack);
    const Sample& wide = peak(s, [](const Sample& x) { return x.scale.x; });
    EXPECT_NEAR(wide.scale.x, 1.07f, kPeakScale);
    EXPECT_NEAR(wide.t, 0.20, kSlack);

    EXPECT_NEAR(settledAt(s), 0.3, kSlack);
    EXPECT_EQ(s.back().scale, Vec3(1, 1, 0.96f)) << "the depth keeps its squash";
}

TEST(PressBounce, WaitsForItsDelayAndTwoOverlappingBouncesEndAtRest) {
    engine::Engine e;
    Object* button = e.stage().createObject("Button");
    auto* anim = testsupport::placeService<CommonAnimationController>(e);
    anim->Object_Scale_Animation(button, 0.2f);
    // 0.18 s is still inside the 0.2 s delay. The next 0.5 s reach 0.68 s, past the end at about
    // 0.2 + 0.3 s.
    e.runFor(0.18);
    EXPECT_EQ(button->transform().localScale, Vec3(1, 1, 1));
    e.runFor(0.5);
    EXPECT_EQ(button->transform().localScale, Vec3(1, 1, 0.96f));

    Object* other = e.stage().createObject("Other");
    anim->Object_Scale_Animation(other, 0);
    // 0.1 s is a third of the way through the first bounce, so the second one starts from a
    // stretched or squashed pose. Width and height must still come back to 1.
    e.runFor(0.1);
    anim->Object_Scale_Animation(other, 0);
    e.runFor(0.5);
    const Vec3 rest = other->transform().localScale;
    EXPECT_NEAR(rest.x, 1, kEps);
    EXPECT_NEAR(rest.y, 1, kEps);
}

TEST(AttentionAnimations, PeakAndReturnToRest) {
    using Run = std::function<void(CommonAnimationController&, Object*)>;
    // The top values are the highest the pose reaches, and the turn is expected equally far both
    // ways. A 0 for height or turn means the animation must leave that part still.
    struct Case {
        const char* what;
        Run run;
        double endsAt;
        float topHeight, topWidth, topTall, turn;
    };
    const Case cases[] = {
        {"shake, move and rotate",
         [](auto& a, Object* o) { a.Object_Shake_Move_Rotate_Animation(o); }, 0.87, 20, 1.1f, 1.1f,
         3},
        {"shake and rotate", [](auto& a, Object* o) { a.Object_Shake_Rotate_Animation(o); }, 0.45,
         0, 1.1f, 1.1f, 3},
        {"text swell", [](auto& a, Object* o) { a.Text_Object_Scale_Fading_Animation(o); }, 0.6, 0,
         1.1f, 1.2f, 0},
        {"question shake", [](auto& a, Object* o) { a.Object_Question_Shake_Animation(o, 0); }, 0.6,
         5, 1.07f, 1.07f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so no tween or pose carries over.
        engine::Engine e;
        Object* o = e.stage().createObject("Target");
        c.run(*testsupport::placeService<CommonAnimationController>(e), o);
        // 1.2 s outlasts the longest case, 0.87 s, which leaves a still tail for settledAt.
        auto s = record(e, o, 1.2);

        EXPECT_NEAR(peak(s, [](const Sample& x) { return x.height; }).height, c.topHeight, 0.1f);
        EXPECT_NEAR(peak(s, [](const Sample& x) { return x.scale.x; }).scale.x, c.topWidth,
                    kPeakScale);
        EXPECT_NEAR(peak(s, [](const Sample& x) { return x.scale.y; }).scale.y, c.topTall,
                    kPeakScale);
        EXPECT_NEAR(peak(s, [](const Sample& x) { return x.turn; }).turn, c.turn, kPeakTurn);
        EXPECT_NEAR(peak(s, [](const Sample& x) { return -x.turn; }).turn, -c.turn, kPeakTurn);
        EXPECT_NEAR(settledAt(s), c.endsAt, kSlack);
        // The scale must land on 1 exactly, while height and turn may be off by rounding.
        EXPECT_EQ(s.back().scale, Vec3(1, 1, 1));
        EXPECT_NEAR(s.back().height, 0, kEps);
        EXPECT_NEAR(s.back().turn, 0, kEps);
    }
}

TEST(AttentionAnimations, TheTextFadesInOverItsSwell) {
    engine::Engine e;
    Object* label = e.stage().createObject("Label");
    auto* text = label->addComponent<engine::Text>();
    text->color.a = 0;
    testsupport::placeService<CommonAnimationController>(e)->Text_Object_Scale_Fading_Animation(
        label);
    // Halfway through the 0.6 s swell. The wide bounds only ask that the fade is under way,
    // whatever its curve; at 0.7 s it must be complete.
    e.runFor(0.3);
    EXPECT_GT(text->color.a, 0.3f);
    EXPECT_LT(text->color.a, 1.0f);
    e.runFor(0.4);
    EXPECT_EQ(text->color.a, 1.0f);
}

}  // namespace
