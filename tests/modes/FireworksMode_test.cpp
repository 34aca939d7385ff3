#include "modes/fireworks/FireworksMode.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "tests/support/AppHarness.h"

namespace {

TEST(FireworksTemplate, CurveValuesPickTemplatesInsideTheList) {
    struct Case {
        float value;
        int templates, index;
    };
    const Case cases[] = {{39.4f, 40, 39}, {39.6f, 40, 38}, {2.5f, 40, 2}, {3.5f, 40, 4},
                          {45, 40, 38},    {39.4f, 10, 9},  {-3, 40, 0},   {1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FireworksMode::templateIndex(c.value, c.templates), c.index) << c.value;
}

class Fireworks : public ::testing::Test {
  protected:
    testsupport::AppHarness h;
    FireworksMode* mode = nullptr;
    void SetUp() override {
        ASSERT_TRUE(h.boot());
        h.run(16);
        ASSERT_TRUE(h.tap("MainScreen/GameplayModes/FireWorkMode"));
        for (int i = 0; i < 600 && !(mode = findMode()); ++i) h.engine().step(1.0 / 60);
        ASSERT_TRUE(mode);
    }
    static FireworksMode* search(engine::Object* o) {
        if (auto* m = o->getComponent<FireworksMode>()) return m;
        for (engine::Object* c : o->children())
            if (auto* m = search(c)) return m;
        return nullptr;
    }
    FireworksMode* findMode() {
        for (engine::Object* root : h.engine().stage().roots())
            if (auto* m = search(root)) return m;
        return nullptr;
    }
    int made = 0;
    // Steps frame by frame, counting the bursts made.
    void run(double seconds) {
        const double end = h.engine().clock().time() + seconds;
        while (h.engine().clock().time() < end - 1e-9) {
            engine::Object* before = mode->ParticleObj.get();
            h.engine().step(1.0 / 60);
            if (mode->ParticleObj.get() != before) ++made;
        }
    }
    int bursts() const { return made; }
};

TEST_F(Fireworks, AutomaticBurstsStartAfterTwoAndAHalfSecondsThenEveryThreeQuarters) {
    run(2.4);
    EXPECT_EQ(bursts(), 0);
    run(0.2);
    EXPECT_EQ(bursts(), 1);
    run(0.75);
    EXPECT_EQ(bursts(), 2);
}

}  // namespace
