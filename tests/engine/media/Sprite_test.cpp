/*
 * Checks the defaults a Sprite takes from its texture when given nothing else.
 */
#include "engine/media/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(SpriteTest, CoversTheWholeTextureAroundItsCentre) {
    auto texture = std::make_shared<Texture>("Balloon", 200, 50);
    auto sprite = Sprite::create(texture);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 200, 50));
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->name(), "Balloon");
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    // Size is pixels divided by pixels per unit: 200 / 100 = 2 and 50 / 100 = 0.5.
    EXPECT_EQ(sprite->size(), Vec2(2, 0.5f));
    EXPECT_EQ(Sprite::create(texture, "Other")->name(), "Other");
}

}  // namespace
