/*
 * Builds small canvases and checks the two lists made from them. buildDrawList gives the items in
 * painting order, back to front, with rects and clips in screen pixels and group alpha already
 * multiplied into the colours. raycastTargets serves pointer hits and has its own rules: a fully
 * transparent graphic is not drawn but can still be hit. Both lists reflect the object tree at the
 * moment of the call, so the tests change a component and simply call again.
 */
#include "engine/ui/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class DrawListTest : public UiFixture {
  protected:
    Image* image(Object* parent, const std::string& name, const RectSpec& s = {}) {
        return rect(parent, name, s)->addComponent<Image>();
    }
    // Anchors from 0 to 1 with zero size stretch the canvas over its parent. A nested canvas
    // starts out overriding the sorting, since order would otherwise have no effect on it; a root
    // canvas needs no such flag.
    Object* newCanvas(const std::string& name, int order, Object* parent = nullptr) {
        Object* c = rect(parent, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto* cv = c->addComponent<Canvas>();
        cv->sortingOrder = order;
        cv->overrideSorting = parent != nullptr;
        return c;
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        for (const DrawItem& d : buildDrawList(engine)) out.push_back(d.object->name());
        return out;
    }
};

TEST_F(DrawListTest, SortingOrderBeatsStageAndSiblingOrder) {
    Object* front = newCanvas("Front", 5);
    image(front, "Popup");
    Object* back = image(canvas, "Back1")->object();
    image(back, "Back1Child");
    image(canvas, "Back2");
    Object* sameOrder = newCanvas("Later", 0);
    image(sameOrder, "LaterImage");
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"Back1", "Back1Child", "Back2", "LaterImage", "Popup"}))
        << "canvases by sorting order, ties in stage order, depth first inside";

    // The first sibling is painted first, which puts it behind the others.
    canvas->find("Back2")->setAsFirstSibling();
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"Back2", "Back1", "Back1Child", "LaterImage", "Popup"}));

    // A nested canvas that overrides the sorting leaves its parent canvas's turn.
    Object* overlay = newCanvas("Overlay", 10, back);
    image(overlay, "Toast");
    std::vector<std::string> expected{"Back2",      "Back1", "Back1Child",
                                      "LaterImage", "Popup", "Toast"};
    EXPECT_EQ(drawn(), expected);
    // An item carries the order of the canvas that decided its turn, here the overlay's 10.
    EXPECT_EQ(buildDrawList(engine).back().sortingOrder, 10);

    // Without overriding, it draws in its parent canvas's place.
    overlay->getComponent<Canvas>()->overrideSorting = false;
    // Overlay is the last child of Back1, so Toast follows Back1Child, and the order of 10 no
    // longer counts.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Back2", "Back1", "Back1Child", "Toast",
                                                 "LaterImage", "Popup"}));
}

// Each image after the first is left out for a different cause: its own inactive object, an
// inactive parent, a disabled component, zero alpha, a group at zero alpha, a disabled canvas, or
// no canvas above it. The first one shows that the list is not simply empty.
TEST_F(DrawListTest, HiddenDisabledTransparentAndOutsideCanvasDrawNothing) {
    image(canvas, "Shown");
    image(canvas, "Inactive")->object()->setActive(false);
    Object* parentOff = rect(canvas, "ParentOff");
    image(parentOff, "UnderInactive");
    parentOff->setActive(false);
    image(canvas, "Disabled")->setEnabled(false);
    image(canvas, "Clear")->color.a = 0;
    Object* faded = rect(canvas, "Faded");
    faded->addComponent<CanvasGroup>()->alpha = 0;
    image(faded, "InFadedGroup");
    Object* off = newCanvas("OffCanvas", 0);
    off->getComponent<Canvas>()->setEnabled(false);
    image(off, "InDisabledCanvas");
    image(nullptr, "NoCanvas");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Shown"}));
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Object* outer = rect(canvas, "Outer");
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    Object* inner = rect(outer, "Inner");
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* img = image(inner, "Img");
    img->color = {1, 0, 0, 0.8f};

    auto items = buildDrawList(engine);
    ASSERT_EQ(items.size(), 1u);
    // 0.8 * 0.5 * 0.5 = 0.2. Groups scale the alpha alone, so red stays 1.
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6);
    EXPECT_EQ(items[0].color.r, 1);

    // This cuts off the outer group's 0.5 and leaves 0.8 * 0.5 = 0.4.
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(buildDrawList(engine)[0].color.a, 0.4f, 1e-6);
    // Disabling the inner group drops its alpha and its ignoreParentGroups together, so the outer
    // 0.5 applies again. The result is 0.4 as before, but from the other group.
    innerGroup->setEnabled(false);
    EXPECT_NEAR(buildDrawList(engine)[0].color.a, 0.4f, 1e-6)
        << "a disabled group counts for nothing";
}

TEST_F(DrawListTest, ItemsCarryPixelsFillTextAndOutline) {
    auto* scaler = canvas->addComponent<CanvasScaler>();
    scaler->referenceResolution = {500, 250};  // 2 pixels per unit on the 1000 x 500 screen
    // Anchors and pivot are all at the parent's origin, so the pixel rect is position and size
    // times 2: {20, 40, 200, 60}.
    Image* bar = image(canvas, "Bar", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 30}});
    bar->spritePath = "Sprites/Bar";
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->setFillAmount(1.5f);
    Object* label =
        rect(canvas, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50}, 0.5f});
    auto* text = label->addComponent<Text>();
    text->text = "Yes";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    auto* outline = label->addComponent<Outline>();
    outline->effectColor = {0, 0, 0, 1};
    outline->effectDistance = {2, -2};
    text->color.a = 0.5f;

    auto items = buildDrawList(engine);
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& b = items[0];
    EXPECT_EQ(b.kind, DrawKind::Image);
    expectRectNear(b.rect, {20, 40, 200, 60});
    EXPECT_EQ(b.spritePath, "Sprites/Bar");
    EXPECT_EQ(b.imageType, Image::Type::Filled);
    EXPECT_EQ(b.fillAmount, 1) << "fill amount is kept within 0..1";

    const DrawItem& t = items[1];
    EXPECT_EQ(t.kind, DrawKind::Text);
    // The label is centred at (500, 250). Its 200 x 50 units, times its own scale of 0.5 and the
    // canvas's 2, make 200 x 50 pixels, so it starts at 400 and 225.
    expectRectNear(t.rect, {400, 225, 200, 50});
    EXPECT_EQ(t.text, "Yes");
    // fontSize stays in canvas units. It equals fontPixels here because the factors 2 and 0.5
    // cancel out.
    EXPECT_EQ(t.fontSize, 40);
    EXPECT_NEAR(t.fontPixels, 40, 1e-4) << "40 units at 2 px per unit, halved by the scale";
    EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(t.outline);
    EXPECT_FALSE(t.shadow);
    EXPECT_NEAR(t.outlineColor.a, 0.5f, 1e-6) << "the outline fades with the text";
    // The distance is scaled like the text: 2 units * 2 * 0.5 = 2 pixels, with the sign of y kept.
    EXPECT_NEAR(t.outlineDistance.x, 2, 1e-4);
    EXPECT_NEAR(t.outlineDistance.y, -2, 1e-4);
}

TEST_F(DrawListTest, BestFitShrinksTextUntilItFits) {
    auto* text =
        rect(canvas, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 60}})
            ->addComponent<Text>();
    text->text = "Good morning";  // 12 characters
    text->fontSize = 30;
    text->bestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 50;
    // With the text on one line the width decides: size 22 takes 145.2 of the 150 units, and 23
    // would take 151.8.
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    // On one line 12 * 0.55 * s <= 150 holds up to s = 22.
    EXPECT_EQ(buildDrawList(engine)[0].fontSize, 22);
    // Wrapped as "Good" / "morning", two lines of 1.15 * s fit 60 up to s = 26.
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    // Two lines at 26 are 59.8 high, and at 27 they would need 62.1. The longer word, 7 * 0.55 *
    // 26 = 100.1 wide, is well within 150.
    EXPECT_EQ(buildDrawList(engine)[0].fontSize, 26);
    // Without best fit the text's own size is used, and the limits of 10 and 50 play no part.
    text->bestFit = false;
    EXPECT_EQ(buildDrawList(engine)[0].fontSize, 30);
}

TEST_F(DrawListTest, MasksClipChildrenForDrawingAndHits) {
    Object* view = rect(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    auto* viewImage = view->addComponent<Image>();
    auto* mask = view->addComponent<Mask>();
    // Offset from the view's corner, the row covers x 250 to 350 and y 150 to 250 on screen, while
    // the view ends at x 300 and y 200. The point (260, 160) is inside both; (320, 160) is in the
    // row alone.
    Image* row = image(view, "Row", {{0, 0}, {0, 0}, {0, 0}, {150, 50}, {100, 100}});

    auto items = buildDrawList(engine);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].clip) << "a mask does not clip its own graphic";
    ASSERT_TRUE(items[1].clip);
    // The clip is the whole rect of the mask, not its overlap with the row.
    expectRectNear(*items[1].clip, {100, 100, 200, 100});

    auto hits = raycastTargets(engine);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[1].contains({260, 160}));
    EXPECT_FALSE(hits[1].contains({320, 160}))
        << "the part of the row outside the view takes no hit";

    mask->showMaskGraphic = false;
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Row"}));
    EXPECT_EQ(raycastTargets(engine).size(), 2u) << "a hidden mask graphic still takes hits";
    (void)viewImage;
    (void)row;

    // Nested clips intersect.
    Object* inner = rect(view, "Inner", {{0, 0}, {0, 0}, {0, 0}, {-50, 0}, {100, 50}});
    // Inner spans x 50 to 150 on screen and the view begins at 100, so the two clips share a 50 x
    // 50 square at (100, 100).
    inner->addComponent<RectMask2D>();
    image(inner, "Deep");
    auto deep = buildDrawList(engine).back();
    ASSERT_TRUE(deep.clip);
    expectRectNear(*deep.clip, {100, 100, 50, 50});
}

TEST_F(DrawListTest, RaycastTargetsKeepInvisibleBlockersAndGroupFlags) {
    image(canvas, "Background");
    image(canvas, "Decoration")->raycastTarget = false;
    image(canvas, "Blocker")->color = Color::clear();
    Object* panel = rect(canvas, "Panel");
    auto* group = panel->addComponent<CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    group->alpha = 0;
    image(panel, "Button");
    image(canvas, "Hidden")->object()->setActive(false);

    // Group flags do not remove a target from the list. Button is still there, marked as neither
    // interactable nor blocking, and whoever reads the list has to look at the flags. The inactive
    // Hidden and the image with raycastTarget off are left out altogether.
    auto hits = raycastTargets(engine);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Background", "Blocker", "Button"}));
    EXPECT_TRUE(hits[1].blocksRaycasts);
    EXPECT_FALSE(hits[2].blocksRaycasts);
    EXPECT_FALSE(hits[2].interactable);
    // A default RectSpec gives a 100 x 100 rect centred in its parent: 500 - 50 = 450 and 250 - 50
    // = 200.
    expectRectNear(hits[0].rect, {450, 200, 100, 100});
}

}  // namespace
