/*
 * Flies an object ten units along x and samples its world position at every step, so that the
 * sideways bend in y can be held between zero and the allowed bow.
 */
#include "foundation/screens/Slerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "foundation/screens/ReadOnlyDictionary.h"

namespace {

TEST(Slerp, FliesABowedPathAndLandsOnTheEnd) {
    engine::Engine e;
    engine::Object* item = e.stage().createObject("Item");
    auto* slerp = item->addComponent<Slerp>();
    const engine::Vec3 from{0, 0, 0}, to{10, 0, 0};
    slerp->startAnimation(from, to);
    float widest = 0;
    // The last step brings the clock to about 0.7 s; the exact end is compared after 0.05 s more.
    while (e.clock().time() < 0.69) {
        e.step(1.0 / 60);
        const engine::Vec3 p = engine::worldPosition(item);
        widest = std::max(widest, std::abs(p.y));
        EXPECT_LE(std::abs(p.y), Slerp::kMaxBow + 1e-4f);
    }
    EXPECT_GT(widest, 0) << "bowed sideways, not straight";
    e.runFor(0.05);
    EXPECT_EQ(engine::worldPosition(item), to);
}

}  // namespace
