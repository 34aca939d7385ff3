/*
 * Checks the popups in which parents choose the pictures of a category, both the customising one
 * and its download variant, and the grid that leads to them. CustomiseRun boots the whole app and
 * collects its trace; a test shapes the live catalogue first and only then opens a popup, which
 * builds its switches from it. Results are read in three places: the switch on screen, the flag in
 * the catalogue and the child's category file. Sounds are judged by comparing click counts before
 * and after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "parents/Customize_SubCategory.h"
#include "parents/SelectCategoryForDownload.h"
#include "shell/GameUIController.h"
#include "tests/support/AppHarness.h"

namespace {

constexpr const char* kSub = "Customize_SubCategory";
constexpr const char* kDownload = "Customize_SubCategory_Download";

// The whole app past its start, with the customisation popups opened as the grid and the picker
// open them; the clicks a parent hears are counted from the trace.
struct CustomiseRun {
    testsupport::AppHarness h;
    std::vector<std::string> traced;

    // `prefs` runs while the services are being configured, so its values are in place before the
    // app's own start reads them.
    explicit CustomiseRun(std::function<void(engine::Preferences&)> prefs = {}) {
        if (prefs)
            h.configureServices() = [prefs](engine::Engine& e) {
                if (auto* p = e.service<engine::Preferences>()) prefs(*p);
            };
        const engine::Status booted = h.boot();
        EXPECT_TRUE(booted) << (booted ? "" : booted.error().message);
        h.run(8);
        // Joined only after the start has run its 8 seconds, so sounds made while booting are not
        // in `traced`.
        engine::Trace::lines().join([this](const std::string& l) { traced.push_back(l); }, this);
    }
    // The trace outlives this object. Leaving first also matters for the order of destruction:
    // `traced` goes before `h`, so a line written while the app shuts down would otherwise be
    // pushed into a dead vector.
    ~CustomiseRun() { engine::Trace::lines().leaveAll(this); }

    ObjectsCategoriesManager* catalogue() { return ObjectsCategoriesManager::Instance(); }
    // Gives a reference into the live catalogue, so edits through it are seen by the app. An
    // unknown name fails the test but still returns a valid entry, which lets the caller run on.
    Categories& category(const std::string& name) {
        for (Categories& c : catalogue()->ListOfCategories)
            if (c.Categoryname == name) return c;
        ADD_FAILURE() << name;
        return catalogue()->ListOfCategories.front();
    }
    // Fruits split in two sub-categories, "One" with the first three pictures and "Two" with
    // the rest; `on` names the pictures left on.
    void splitFruits(const std::vector<std::string>& on) {
        Categories& fruits = category("Fruits");
        // A copy, because the last line overwrites the list the items come from. At least three
        // pictures are needed for the split to be valid.
        std::vector<Items> items = fruits.ListOfSubCategories.front().ListOfItemList;
        for (Items& i : items)
            i.IsObjectEnable = std::find(on.begin(), on.end(), i.ObjectName) != on.end();
        SubCategories one{"One", "txt_one", true, {items.begin(), items.begin() + 3}};
        SubCategories two{"Two", "txt_two", true, {items.begin() + 3, items.end()}};
        fruits.ListOfSubCategories = {one, two};
    }
    // The popup takes its category from the catalogue's selection, so that is set before the
    // screen is spawned. The 0.6 s let it finish opening.
    engine::Object* open(const std::string& screen, const std::string& categoryName) {
        catalogue()->SelectedCustomizeCategory = categoryName;
        engine::Object* o = StackManager::Instance()->SpawnUIScreen(screen);
        EXPECT_NE(o, nullptr) << screen;
        h.run(0.6);
        return o;
    }
    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    engine::Object* at(const std::string& path) { return h.engine().stage().findPath(path); }
    // Null when the path does not exist or holds no Toggle; flip() checks for that, other callers
    // use the result directly.
    engine::Toggle* toggle(const std::string& screen, const std::string& sub,
                           const std::string& item) {
        engine::Object* o = at("UICanvas/" + screen + "/Panel/SelectionDetailsPanel/" + sub +
                               "/ScrollView/Container/" + item);
        return o ? o->getComponent<engine::Toggle>() : nullptr;
    }
    // The catalogue's value, as opposed to what the switch shows. Comparing the two tells a
    // refused change that was undone in both places from one undone only on screen.
    bool flag(const std::string& sub, const std::string& item) {
        for (const SubCategories& s : category("Fruits").ListOfSubCategories)
            if (s.SubCategoryname == sub)
                for (const Items& i : s.ListOfItemList)
                    if (i.ObjectName == item) return i.IsObjectEnable;
        ADD_FAILURE() << sub << "/" << item;
        return false;
    }
    // Matches whole trace lines, so other sounds are not counted. The number keeps growing; tests
    // compare it with an earlier reading.
    int clicks() {
        return static_cast<int>(std::count(traced.begin(), traced.end(), "sound: ButtonClick"));
    }
    // A parent's tap on a switch: it flips and tells its popup.
    void flip(engine::Toggle* t) {
        ASSERT_NE(t, nullptr);
        t->setIsOn(!t->isOn());
        h.run(0.05);
    }
    // The button shows its state by two objects, of which exactly one may be active; both or
    // neither fails the test.
    bool faceAllOn() {
        engine::Object* on = at(std::string("UICanvas/") + kSub + "/Panel/btnSelectAll/On");
        engine::Object* off = at(std::string("UICanvas/") + kSub + "/Panel/btnSelectAll/Off");
        EXPECT_TRUE(on && off && on->activeSelf() != off->activeSelf());
        return on && on->activeSelf();
    }
    void selectAll() {
        ASSERT_TRUE(h.tap(std::string("UICanvas/") + kSub + "/Panel/btnSelectAll"));
    }
    // The bytes of the child's category file.
    std::string categoryFile() {
        for (const auto& f : std::filesystem::recursive_directory_iterator(h.home()))
            if (f.path().filename().string().ends_with("Categaries.xml")) {
                std::ifstream in(f.path(), std::ios::binary);
                std::stringstream s;
                s << in.rdbuf();
                return s.str();
            }
        return {};
    }
};

// The category keeps one picture: with A and B the only ones on, A off holds, B off snaps
// back on with no click; switching on always holds.
TEST(CategoryCustomisation, TheLastPictureOnSnapsBack) {
    CustomiseRun r;
    r.splitFruits({"Apple", "Banana"});
    // Taken after splitFruits(), which replaces the list; the reference then shows each change the
    // popup makes to the flags.
    const auto& one = r.category("Fruits").ListOfSubCategories.front().ListOfItemList;
    ASSERT_EQ(one[0].ObjectName, "Apple");
    ASSERT_EQ(one[1].ObjectName, "Banana");
    ASSERT_NE(r.open(kSub, "Fruits"), nullptr);
    int clicks = r.clicks();
    r.flip(r.toggle(kSub, "One", "Apple"));
    EXPECT_FALSE(r.flag("One", "Apple"));
    // Counts the one click and keeps the new number as the base, so the refused switch below must
    // leave exactly this value.
    EXPECT_EQ(r.clicks(), ++clicks);
    r.flip(r.toggle(kSub, "One", "Banana"));
    EXPECT_TRUE(r.toggle(kSub, "One", "Banana")->isOn()) << "snapped back";
    EXPECT_TRUE(r.flag("One", "Banana"));
    EXPECT_EQ(r.clicks(), clicks) << "a refused switch makes no sound";
    r.flip(r.toggle(kSub, "One", "Apple"));
    EXPECT_TRUE(r.flag("One", "Apple")) << "switching on holds";
}

// Select-all on the open tab: on, then off while another sub-category has a picture on (all
// off), and off while none has (the first picture stays); an empty tab changes nothing.
TEST(CategoryCustomisation, SelectAllKeepsOnePictureInTheCategory) {
    struct Case {
        const char* name;
        std::vector<std::string> on;
        bool firstStaysOn;
    };
    for (const Case& c : std::vector<Case>{{"another tab has one on", {"Apple"}, false},
                                           {"no other picture on", {}, true}}) {
        SCOPED_TRACE(c.name);
        CustomiseRun r;
        std::vector<std::string> on = c.on;
        const std::string firstOfTwo =
            r.category("Fruits").ListOfSubCategories.front().ListOfItemList[3].ObjectName;
        // In both cases "Two" starts with this picture on. In the second it is the only one in the
        // category, so there is nothing outside "Two" to keep the category filled when the tab is
        // switched off.
        on.push_back(firstOfTwo);
        r.splitFruits(on);
        ASSERT_NE(r.open(kSub, "Fruits"), nullptr);
        // Open "Two" and switch everything on.
        ASSERT_TRUE(r.h.tap(std::string("UICanvas/") + kSub + "/Panel/TabSelectionPanel/Two"));
        r.h.run(0.6);
        EXPECT_FALSE(r.faceAllOn());
        r.selectAll();
        EXPECT_TRUE(r.faceAllOn());
        for (const Items& i : r.category("Fruits").ListOfSubCategories[1].ListOfItemList) {
            EXPECT_TRUE(i.IsObjectEnable) << i.ObjectName;
            EXPECT_TRUE(r.toggle(kSub, "Two", i.ObjectName)->isOn()) << i.ObjectName;
        }
        r.h.run(0.6);
        r.selectAll();
        EXPECT_FALSE(r.faceAllOn());
        const auto& two = r.category("Fruits").ListOfSubCategories[1].ListOfItemList;
        for (std::size_t i = 0; i < two.size(); ++i) {
            // With Apple on in "One", all of "Two" may go off. With "One" empty of switched-on
            // pictures, index 0 of "Two" stays on, although the button already shows Off.
            const bool want = c.firstStaysOn && i == 0;
            EXPECT_EQ(two[i].IsObjectEnable, want) << two[i].ObjectName;
            EXPECT_EQ(r.toggle(kSub, "Two", two[i].ObjectName)->isOn(), want);
        }
    }
    // An empty sub-category: select-all reaches for nothing.
    CustomiseRun r;
    r.splitFruits({"Apple"});
    // Clears only "Two", before the popup opens, so its tab exists but holds no switches.
    r.category("Fruits").ListOfSubCategories[1].ListOfItemList.clear();
    ASSERT_NE(r.open(kSub, "Fruits"), nullptr);
    ASSERT_TRUE(r.h.tap(std::string("UICanvas/") + kSub + "/Panel/TabSelectionPanel/Two"));
    r.h.run(0.6);
    EXPECT_TRUE(r.faceAllOn()) << "no pictures: all of them are on";
    r.selectAll();
    EXPECT_TRUE(r.flag("One", "Apple"));
    EXPECT_EQ(r.top(), kSub);
}

// For 0.5 s after select-all an accepted switch makes no click.
TEST(CategoryCustomisation, NoClickJustAfterSelectAll) {
    CustomiseRun r;
    r.splitFruits({"Apple", "Banana"});
    ASSERT_NE(r.open(kSub, "Fruits"), nullptr);
    // Acts on "One", the tab open at the start, and turns its third picture on as well. Apple is
    // therefore on when the next switch turns it off.
    r.selectAll();
    // Read after select-all, so a click of the button itself is not counted against the switch.
    const int clicks = r.clicks();
    r.flip(r.toggle(kSub, "One", "Apple"));
    EXPECT_FALSE(r.flag("One", "Apple"));
    EXPECT_EQ(r.clicks(), clicks);
    // 0.05 s of the quiet time went by in flip(); another 0.6 s are well past its 0.5 s, and Apple
    // going back on must click once.
    r.h.run(0.6);
    r.flip(r.toggle(kSub, "One", "Apple"));
    EXPECT_EQ(r.clicks(), clicks + 1);
}

// The back key and Close save the same bytes; the download variant's switches change only the
// in-memory catalogue, with no rule and no sound, and it writes nothing.
TEST(CategoryCustomisation, ClosingSavesTheCategoryAndTheDownloadVariantSavesNothing) {
    std::vector<std::string> saved;
    // Each way of closing gets its own app and changes the same picture, so the two files can
    // differ only through the way they were saved.
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey);
        CustomiseRun r;
        ASSERT_NE(r.open(kSub, "Fruits"), nullptr);
        const std::string before = r.categoryFile();
        // Without a file both readings would be empty strings, and the comparison below would
        // prove nothing.
        ASSERT_FALSE(before.empty());
        const std::string sub = r.category("Fruits").ListOfSubCategories.front().SubCategoryname;
        const std::string item =
            r.category("Fruits").ListOfSubCategories.front().ListOfItemList[1].ObjectName;
        r.flip(r.toggle(kSub, sub, item));
        EXPECT_EQ(r.categoryFile(), before) << "nothing written before closing";
        if (byKey)
            ASSERT_TRUE(r.h.key("Escape"));
        else
            ASSERT_TRUE(r.h.tap(std::string("UICanvas/") + kSub + "/Panel/Btn_Close"));
        r.h.run(1);
        EXPECT_NE(r.top(), kSub);
        saved.push_back(r.categoryFile());
        // Shows that closing wrote something; two files left untouched would also be equal to each
        // other.
        EXPECT_NE(saved.back(), before);
    }
    EXPECT_EQ(saved[0], saved[1]);

    CustomiseRun r;
    const std::string before = r.categoryFile();
    // A reference on purpose: after the flips it shows the catalogue's current flags.
    const auto& items = r.category("Wild Animals").ListOfSubCategories.front().ListOfItemList;
    const std::string sub = r.category("Wild Animals").ListOfSubCategories.front().SubCategoryname;
    ASSERT_NE(r.open(kDownload, "Wild Animals"), nullptr);
    const int clicks = r.clicks();
    // Walks over a copy while the flips change the originals. Each picture is flipped once and
    // must end up off, so the test counts on all of them being on at the start.
    for (const Items& i : std::vector<Items>(items)) r.flip(r.toggle(kDownload, sub, i.ObjectName));
    for (const Items& i : items) EXPECT_FALSE(i.IsObjectEnable) << "no rule keeps one on";
    EXPECT_EQ(r.clicks(), clicks);
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(1);
    EXPECT_NE(r.top(), kDownload);
    EXPECT_EQ(r.categoryFile(), before);
    // Its download button asks for the pictures through the parents' route.
    ASSERT_NE(r.open(kDownload, "Wild Animals"), nullptr);
    ASSERT_TRUE(r.h.tap(std::string("UICanvas/") + kDownload + "/Panel/Btn_Download"));
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "DownloadFromSettingScreenPopup");
    EXPECT_EQ(GameUIController::Instance()->nextScreen_fromParentSection,
              GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images);
}

// One sub-category: no tab row, and the panel's sizes of each popup.
TEST(CategoryCustomisation, OneSubCategoryHidesTheTabsAndSizesThePanel) {
    struct Case {
        const char* screen;
        float w, h, x, y, innerW, innerH;
    };
    // Sizes and positions are compared exactly. The inner panel is 70 narrower than the outer one
    // in both popups, but 10 lower in the first (450 to 440) and 20 lower in the download one (380
    // to 360).
    for (const Case& c : std::vector<Case>{{kSub, 900, 450, 0, 20, 830, 440},
                                           {kDownload, 900, 380, 0, 40, 830, 360}}) {
        SCOPED_TRACE(c.screen);
        CustomiseRun r;
        // Fruits is left as the catalogue has it, with a single sub-category; a call to
        // splitFruits() would bring the tabs back.
        ASSERT_NE(r.open(c.screen, "Fruits"), nullptr);
        const std::string panel = std::string("UICanvas/") + c.screen + "/Panel/";
        EXPECT_FALSE(r.at(panel + "TabSelectionPanel")->activeSelf());
        const engine::Transform& details = r.at(panel + "SelectionDetailsPanel")->transform();
        EXPECT_EQ(details.sizeDelta.x, c.w);
        EXPECT_EQ(details.sizeDelta.y, c.h);
        EXPECT_EQ(details.anchoredPosition.x, c.x);
        EXPECT_EQ(details.anchoredPosition.y, c.y);
        // The first child of the details panel is the panel of the only sub-category.
        const engine::Transform& inner =
            r.at(panel + "SelectionDetailsPanel")->children().front()->transform();
        EXPECT_EQ(inner.sizeDelta.x, c.innerW);
        EXPECT_EQ(inner.sizeDelta.y, c.innerH);
        // The switch must start from the catalogue's flag, whichever value that is.
        EXPECT_EQ(
            r.toggle(c.screen, r.category("Fruits").ListOfSubCategories[0].SubCategoryname, "Apple")
                ->isOn(),
            r.flag(r.category("Fruits").ListOfSubCategories[0].SubCategoryname, "Apple"));
    }
}

// A category the catalogue does not hold: an empty popup whose select-all does nothing.
TEST(CategoryCustomisation, AnUnknownCategoryBuildsAnEmptyPopup) {
    CustomiseRun r;
    // The popup still opens and closes like a filled one, so a selection that matches nothing must
    // not stop it from being built.
    ASSERT_NE(r.open(kSub, "No Such Category"), nullptr);
    EXPECT_TRUE(
        r.at(std::string("UICanvas/") + kSub + "/Panel/SelectionDetailsPanel")->children().empty());
    r.selectAll();
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(1);
    EXPECT_NE(r.top(), kSub);
}

// The grid shows the categories on the device, opens their pictures, and shows the reset
// notice once; by keyboard five buttons wire as two columns with Close: 3 down to 4, 4 down to
// itself and right to Close, Close left to 4.
TEST(CategoryCustomisation, TheGridShowsTheCategoriesOnTheDevice) {
    // Stored before the start, with the value 1 that makes the grid show its notice; the end of
    // the test expects 2.
    CustomiseRun r([](engine::Preferences& p) {
        (void)p.setInt(SelectCategoryForDownload::kResetNoticeKey, 1);
    });
    // Marked before the grid opens, as the buttons are shown or hidden by what is on the device.
    // This adds Wild Animals to the four others, while Birds stays hidden.
    PhotoAssetBundleManager::instance()->lstPhotoBundleDataDetails[4].isBundleDownloaded = true;
    KeyboardNavigationController::isKeyBoardNavigation = true;
    ASSERT_NE(r.open("Customize Category", ""), nullptr);
    // The flag is static and would carry over into later tests. It can go down at once because the
    // links are made while the grid opens, as the checks below confirm.
    KeyboardNavigationController::isKeyBoardNavigation = false;
    EXPECT_EQ(r.top(), "ResetDownloadDataPopup");
    // The notice lies over the grid; Escape closes it alone and leaves the grid for the taps that
    // follow.
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(0.6);
    const std::string content = "UICanvas/Customize Category/Panel/ScrollView/Content/";
    for (const char* shown : {"Common Words", "Domestic Animals", "Fruits", "Vegetables"})
        EXPECT_TRUE(r.at(content + "btn_" + shown)->activeSelf()) << shown;
    EXPECT_TRUE(r.at(content + "btn_Wild Animals")->activeSelf());
    EXPECT_FALSE(r.at(content + "btn_Birds")->activeSelf());
    auto* nav = r.at("UICanvas/Customize Category")->getComponent<ExplicitKeyboardNavigation>();
    ASSERT_TRUE(nav->IsListLoaded);
    ASSERT_EQ(nav->lstOfExplicitSelectables.size(), 6u) << "five buttons and Close";
    // Indexes follow the buttons on display: 0 and 1 in the first row, 2 and 3 in the second, 4
    // alone in the third, then Close as 5. Below 3 there is no button in its column, so down leads
    // across to 4.
    auto control = [&](std::size_t i) {
        return nav->lstOfExplicitSelectables[i].selectableObject.get();
    };
    engine::Selectable* close = control(5);
    EXPECT_EQ(close->object()->name(), "Btn_Close");
    EXPECT_EQ(control(3)->navigation.selectOnDown.get(), control(4));
    EXPECT_EQ(control(4)->navigation.selectOnDown.get(), control(4));
    EXPECT_EQ(control(4)->navigation.selectOnRight.get(), close);
    EXPECT_EQ(close->navigation.selectOnLeft.get(), control(4));
    ASSERT_TRUE(r.h.tap(content + "btn_Fruits"));
    r.h.run(0.6);
    EXPECT_EQ(r.top(), kSub);
    EXPECT_EQ(r.catalogue()->SelectedCustomizeCategory, "Fruits");
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(1);
    // Back on the grid with no second notice over it, which fits the stored value having moved
    // from 1 to 2.
    EXPECT_EQ(r.top(), "Customize Category");
    EXPECT_EQ(r.h.engine().service<engine::Preferences>()->getInt(
                  SelectCategoryForDownload::kResetNoticeKey, 0),
              2);
}

}  // namespace
