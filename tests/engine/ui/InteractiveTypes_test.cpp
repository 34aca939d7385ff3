/*
 * Builds a menu from template text and checks that its controls come out as the attributes say.
 * SetUp() registers the UI types and installs a loader that reads from the files map, and both
 * must be in place before anything is instantiated. A test then instantiates a path, finds the
 * objects by name under the "(Clone)" root, and compares their components with the markup. A
 * template with an unknown enum name must fail as a whole.
 */
#include "engine/ui/InteractiveTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// A menu template as the app's designers write them: attribute order is theirs (a slider's
// value before its range, say), references are paths inside the template.
const char* kMenu = R"(
<Object name="Menu">
  <Canvas/>
  <Object name="Panel" anchorMin="0,0" anchorMax="1,1" size="0,0">
    <Object name="Btn_Play" anchor="0,0" pos="200,200" size="160,80">
      <Image/>
      <Button navigation="Explicit" selectOnRight="Panel/Btn_Quit" pressedColor="#808080"/>
      <Object name="Text" anchorMin="0,0" anchorMax="1,1" size="0,0"><Text text="Play"/></Object>
    </Object>
    <Object name="Btn_Quit" anchor="0,0" pos="600,200" size="160,80">
      <Image/>
      <Button navigation="Explicit" selectOnLeft="Panel/Btn_Play" interactable="false"/>
    </Object>
    <Object name="Tabs"><ToggleGroup allowSwitchOff="false"/></Object>
    <Object name="Tab1" anchor="0,0" pos="200,400" size="80,80"><Image/><Toggle group="Panel/Tabs"/></Object>
    <Object name="Tab2" anchor="0,0" pos="300,400" size="80,80"><Image/><Toggle group="Panel/Tabs" isOn="true"/></Object>
    <Object name="Volume" anchor="0,0" pos="800,400" size="200,40">
      <Image/><Slider value="7" wholeNumbers="true" minValue="2" maxValue="10" direction="RightToLeft"/>
    </Object>
    <Object name="Pick" anchor="0,0" pos="800,100" size="200,40"><Image/><Dropdown options="A;B;C" value="2"/></Object>
  </Object>
</Object>)";

class InteractiveTypesTest : public InteractiveFixture {
  protected:
    // The loader looks here at the time of the call, so a test can add a template after SetUp()
    // and load it at once.
    std::map<std::string, std::string> files{{"Prefabs/Menu", kMenu}};

    void SetUp() override {
        InteractiveFixture::SetUp();
        registerUiTypes(engine.registry());
        registerInputUiTypes(engine.registry());
        engine.templates().setTextLoader([this](std::string_view p) -> Result<std::string> {
            auto it = files.find(std::string(p));
            // A missing path comes back as an error that names it, not as an empty template.
            if (it == files.end()) return Error{"no file " + std::string(p)};
            return it->second;
        });
    }
};

TEST_F(InteractiveTypesTest, ButtonInATemplateIsTappedByItsPath) {
    auto menu = engine.templates().instantiate("Prefabs/Menu");
    ASSERT_TRUE(menu.ok()) << menu.error().message;
    frame();
    Object* play = engine.stage().findPath("Menu(Clone)/Panel/Btn_Play");
    Object* quit = engine.stage().findPath("Menu(Clone)/Panel/Btn_Quit");
    // Both pointers are used without further checks below, so a wrong path has to stop the test
    // here.
    ASSERT_TRUE(play && quit);
    int clicks = 0;
    play->getComponent<Button>()->onClick.join([&] { ++clicks; });
    // The tap goes through the event system and runs its frames, so it also shows that the button
    // can be reached on screen, not merely that onClick works.
    Status s = tap(play);
    EXPECT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(clicks, 1);

    auto* playButton = play->getComponent<Button>();
    // Hex 80 is 128, so each channel is 128 / 255; the colour gives no alpha and gets 1.
    EXPECT_EQ(playButton->colors.pressedColor,
              (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(playButton->navigation.mode, Navigation::Mode::Explicit);
    // Btn_Play names Btn_Quit before the markup has reached it, so references can be resolved only
    // once the later object exists. The path starts below the template's root, and the result must
    // be the button in this clone. Being not interactable does not remove Btn_Quit as an explicit
    // target.
    EXPECT_EQ(playButton->findSelectableOnRight(), quit->getComponent<Button>());
    EXPECT_EQ(quit->getComponent<Button>()->findSelectableOnLeft(), playButton);
    EXPECT_FALSE(quit->getComponent<Button>()->interactable());
}

TEST_F(InteractiveTypesTest, TemplateStatesRangesAndOptions) {
    ASSERT_TRUE(engine.templates().instantiate("Prefabs/Menu").ok());
    frame();
    Object* panel = engine.stage().findPath("Menu(Clone)/Panel");
    auto* tab1 = panel->find("Tab1")->getComponent<Toggle>();
    auto* tab2 = panel->find("Tab2")->getComponent<Toggle>();
    EXPECT_EQ(tab1->group(), panel->find("Tabs")->getComponent<ToggleGroup>());
    // Both tabs share a group and the markup turns on just the second, so loading must keep that
    // choice and not switch the first one on.
    EXPECT_FALSE(tab1->isOn());
    EXPECT_TRUE(tab2->isOn());

    auto* volume = panel->find("Volume")->getComponent<Slider>();
    // The markup gives 7 before minValue 2 and maxValue 10. Clamping it at once to whatever range
    // the slider had before could lose it; within 2 to 10 it stands.
    EXPECT_EQ(volume->value(), 7) << "the value is kept within the range given after it";
    EXPECT_EQ(volume->minValue(), 2);
    EXPECT_EQ(volume->direction(), Slider::Direction::RightToLeft);

    auto* pick = panel->find("Pick")->getComponent<Dropdown>();
    // The option string is split at semicolons. The count is asserted first because the next line
    // indexes the list; value 2 counts from zero and so means "C".
    ASSERT_EQ(pick->options.size(), 3u);
    EXPECT_EQ(pick->options[1].text, "B");
    EXPECT_EQ(pick->value(), 2);

    files["Prefabs/Bad"] = R"(<Object name="Bad"><Slider direction="Sideways"/></Object>)";
    LogCapture capture;
    auto bad = engine.templates().instantiate("Prefabs/Bad");
    ASSERT_FALSE(bad.ok());
    // The error has to quote the bad value, so that whoever wrote the template can find it.
    EXPECT_NE(bad.error().message.find("Sideways"), std::string::npos) << bad.error().message;
}

}  // namespace
