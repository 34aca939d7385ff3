/*
 * Checks number parsing that falls back to a given value, and helpers that reset an object's
 * rectangle or set the layer of a whole tree. The parsing tests run through tables of text and
 * expected result, where a refused text is expected to give the fallback. The others build small
 * trees on a bare engine.
 */
#include "foundation/screens/ExtentionMenthods.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"

namespace {

TEST(ExtentionMenthods, TryParseInt) {
    // No accepted row has the value 5, so a 5 always means that the text was refused. "12a" would
    // give 12 if a leading number were enough, and 2147483648 is one more than an int holds.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+3", 3},
        {"  12\t", 12},
        {"007", 7},
        {"12a", 5},
        {"", 5},
        {"   ", 5},
        {"-", 5},
        {"- 7", 5},
        {"+-7", 5},
        {"1.5", 5},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 5},
        {"99999999999999999999", 5},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(ExtentionMenthods::TryParseInt(text, 5), expected) << '"' << text << '"';
}

TEST(ExtentionMenthods, TryParseFloat) {
    // The fallback 9 is again no row's real value. An exponent is accepted, so " 3e2 " is 300, but
    // a number too large for a float and the word nan are refused.
    const std::pair<const char*, float> cases[] = {
        {"1.5", 1.5f},  {"-0.25", -0.25f}, {"+2", 2.0f},  {" 3e2 ", 300.0f}, {"7", 7.0f},
        {"1.5x", 9.0f}, {"", 9.0f},        {"abc", 9.0f}, {"1e999", 9.0f},   {"nan", 9.0f},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(ExtentionMenthods::TryParseFloat(text, 9.0f), expected) << '"' << text << '"';
}

TEST(ExtentionMenthods, ResetRectTransformFillsTheParent) {
    engine::Engine e;
    engine::Object* parent = e.stage().createObject("Parent");
    parent->transform().isRect = true;
    parent->transform().sizeDelta = {800, 600};
    engine::Object* screen = e.stage().createObject("Screen", parent);
    auto& t = screen->transform();
    t.isRect = true;
    // The anchors span the whole parent, so sizeDelta is the difference from the parent's size:
    // -100, 50 on 800 by 600 makes 700 by 650, and 0, 0 fills it exactly.
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.anchoredPosition = {30, -40};
    t.localScale = {2, 2, 2};
    t.sizeDelta = {-100, 50};

    ExtentionMenthods::ResetRectTransform(screen);
    EXPECT_EQ(t.anchoredPosition, engine::Vec2(0, 0));
    EXPECT_EQ(t.localScale, engine::Vec3(1, 1, 1));
    EXPECT_EQ(t.sizeDelta, engine::Vec2(0, 0));

    // Runs on a rectangle that is already reset, so the change to see here is the depth of -700.
    ExtentionMenthods::ResetRectTransformFB(screen);
    EXPECT_EQ(t.localPosition.z, -700);
    EXPECT_EQ(t.anchoredPosition, engine::Vec2(0, 0));
}

TEST(ExtentionMenthods, SetLayerRecursivelyReachesEveryDescendant) {
    engine::Engine e;
    engine::Object* root = e.stage().createObject("Root");
    engine::Object* child = e.stage().createObject("Child", root);
    engine::Object* grandchild = e.stage().createObject("Grandchild", child);
    // Inactive, to show that hidden descendants are reached too.
    grandchild->setActive(false);
    engine::Object* other = e.stage().createObject("Other");
    ExtentionMenthods::SetLayerRecursively(root, 5);
    for (engine::Object* o : {root, child, grandchild}) EXPECT_EQ(o->layer(), 5) << o->name();
    // A separate root keeps the default layer 0.
    EXPECT_EQ(other->layer(), 0);
}

}  // namespace
