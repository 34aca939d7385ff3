/*
 * Loads UI templates from strings and checks that attributes reach the components and, through
 * layout and scaling, the draw list. `SetUp` registers the element types and installs a loader
 * that looks paths up in `files`, so a test adds its template text before instantiating it. One
 * test follows a good template to its pixels; the other checks that bad values fail the load with
 * a useful message.
 */
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class UiTypesTest : public ::testing::Test {
  protected:
    Engine engine;
    std::map<std::string, std::string> files;

    void SetUp() override {
        registerUiTypes(engine.registry());
        engine.services().set(std::make_shared<Screen>(ScreenMetrics{1136, 640, {}}));
        // The loader looks in `files` at the time of the call, so entries added later by a test
        // are found; an unknown path comes back as an error.
        engine.templates().setTextLoader([this](std::string_view p) -> Result<std::string> {
            auto it = files.find(std::string(p));
            if (it == files.end()) return Error{"not found"};
            return it->second;
        });
    }
};

TEST_F(UiTypesTest, TemplateWithCanvasImageAndTextDraws) {
    files["Prefabs/Popup"] = R"(<Object name="Popup" anchorMin="0,0" anchorMax="1,1" size="0,0">
  <Canvas sortingOrder="10"/>
  <CanvasScaler referenceResolution="568,320" matchWidthOrHeight="1"/>
  <Object name="Panel" anchor="0.5,0.5" size="200,100">
    <Image sprite="Sprites/Btn" color="#FF000080" raycastTarget="false" fillAmount="0.5"
           type="Filled" fillMethod="Horizontal" fillOrigin="1"/>
    <Object name="Label" anchorMin="0,0" anchorMax="1,1" size="-20,-20">
      <Text text="txt_Yes" font="Fonts/Main" fontSize="40" alignment="MiddleCenter"
            horizontalOverflow="Overflow" lineSpacing="1.2"/>
      <Outline effectColor="#000000" effectDistance="1.5,-1.5"/>
    </Object>
    <Object name="Off" active="false" size="10,10"><Image/></Object>
  </Object>
  <Object name="Row" size="300,50">
    <HorizontalLayoutGroup padding="1,2,3,4" spacing="8" childAlignment="LowerRight"
                           childControlWidth="false"/>
    <GridLayoutGroup cellSize="30,30" startCorner="LowerLeft" constraint="FixedRowCount"
                     constraintCount="3"/>
  </Object>
</Object>)";
    auto r = engine.templates().instantiate("Prefabs/Popup");
    ASSERT_TRUE(r) << r.error().message;

    auto items = buildDrawList(engine);
    // Only the panel's image and the label's text are drawn. "Off" is inactive and "Row" has no
    // graphic. The counts are asserted because the indexing below relies on them.
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& img = items[0];
    EXPECT_EQ(img.object->name(), "Panel");
    EXPECT_EQ(img.spritePath, "Sprites/Btn");
    // The last two hex digits of the colour are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(img.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(img.imageType, Image::Type::Filled);
    EXPECT_EQ(img.fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(img.fillOrigin, 1);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.5f);
    EXPECT_EQ(img.sortingOrder, 10);
    // 640 / 320: two pixels per unit, the 200 x 100 panel in the middle of 1136 x 640.
    expectRectNear(img.rect, {368, 220, 400, 200});

    const DrawItem& txt = items[1];
    EXPECT_EQ(txt.kind, DrawKind::Text);
    EXPECT_EQ(txt.text, "txt_Yes");
    EXPECT_EQ(txt.fontPath, "Fonts/Main");
    EXPECT_EQ(txt.fontSize, 40);
    // `fontSize` keeps the template's 40, while `fontPixels` includes the canvas scale of 2.
    EXPECT_FLOAT_EQ(txt.fontPixels, 80);
    EXPECT_EQ(txt.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(txt.horizontalOverflow, Text::HorizontalOverflow::Overflow);
    EXPECT_FLOAT_EQ(txt.lineSpacing, 1.2f);
    EXPECT_TRUE(txt.outline);
    // The outline distance is scaled too: 1.5 x 2 = 3.
    EXPECT_NEAR(txt.outlineDistance.x, 3, 1e-5);
    // The label stretches over the panel less 20 units each way: 180 x 80 units, or 360 x 160
    // pixels, starting 10 units (20 pixels) inside the panel's corner.
    expectRectNear(txt.rect, {388, 240, 360, 160});

    auto hits = raycastTargets(engine);
    ASSERT_EQ(hits.size(), 1u) << "the image is not a raycast target; the text is";
    EXPECT_EQ(hits[0].object->name(), "Label");

    // Both layout groups sit on this one object, and only their parsed fields are checked, not the
    // layout they produce.
    Object* row = (*r)->find("Row");
    auto* h = row->getComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(h->padding.left, 1);
    // In "1,2,3,4" the first number is the left padding and the last is the bottom.
    EXPECT_EQ(h->padding.bottom, 4);
    EXPECT_FLOAT_EQ(h->spacing, 8);
    EXPECT_EQ(h->childAlignment, TextAnchor::LowerRight);
    EXPECT_FALSE(h->childControlWidth);
    auto* g = row->getComponent<GridLayoutGroup>();
    EXPECT_EQ(g->startCorner, GridLayoutGroup::Corner::LowerLeft);
    EXPECT_EQ(g->constraint, GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(g->constraintCount, 3);
}

TEST_F(UiTypesTest, BadValuesFailTheLoadNamingFieldAndValue) {
    struct Case {
        const char* element;
        const char* expected;
    };
    // The cases cover unknown names, a number where a name is expected, too few numbers in a list,
    // and text where a number is expected. The enum cases must quote the bad value; for the last
    // two it is enough that the message names the field.
    const Case cases[] = {
        {R"(<Text alignment="Middle"/>)", "alignment: 'Middle'"},
        {R"(<Image type="Stretched"/>)",
         "type: 'Stretched' is not one of Simple, Sliced, Tiled, Filled"},
        {R"(<Image fillMethod="9"/>)", "fillMethod: '9'"},
        {R"(<HorizontalLayoutGroup padding="1,2,3"/>)", "padding"},
        {R"(<Image fillAmount="half"/>)", "fillAmount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Each case reuses the same path with new text, and the loader is installed again before
        // the load.
        files["Prefabs/Bad"] = std::string("<Object name=\"Bad\">") + c.element + "</Object>";
        engine.templates().setTextLoader(
            [this](std::string_view p) -> Result<std::string> { return files.at(std::string(p)); });
        LogCapture capture;
        auto r = engine.templates().instantiate("Prefabs/Bad");
        // Asserted, because the error can only be read from a failed result.
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().message.find(c.expected), std::string::npos) << r.error().message;
    }
}

}  // namespace
