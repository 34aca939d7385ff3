#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/input/InputController.h"
#include "modes/picture/CurrentDownloadCategoryDetails.h"
#include "tests/modes/picture/PicturePlay.h"

namespace {

using picturetest::PicturePlay;

const std::vector<std::string> kBuiltIn = {"Common Words", "Domestic Animals", "Fruits",
                                           "Vegetables"};

struct PickerRun {
    PicturePlay p;
    SelectCategory* picker = nullptr;

    explicit PickerRun(app::AppOptions options = {}) : p(options) {}
    void open() {
        picker = p.openPicker();
        ASSERT_TRUE(picker);
    }
    engine::Object* button(const std::string& category) {
        return picker->ScrollContent->find("Category_" + category);
    }
    bool marked(const std::string& category, const char* mark) {
        engine::Object* m = button(category)->find(mark);
        return m && m->activeSelf();
    }
    bool on(const std::string& category) {
        for (const Categories& c : p.catalogue()->ListOfCategories)
            if (c.Categoryname == category) return c.IsCategoryEnable;
        return false;
    }
    bool faceOn() { return picker->SelectAllToggle_On->activeSelf(); }
    void tap(const std::string& category) {
        engine::Status tapped =
            p.h().tap("Select Category/Panel/ScrollView/Content/Category_" + category);
        ASSERT_TRUE(tapped) << tapped.error().message;
    }
    std::string top() { return p.h().app().topScreenName(); }
    PhotoDownloadAssetBundleDetails& row(int id) {
        return *rowWithId(PhotoAssetBundleManager::instance()->lstPhotoBundleDataDetails, id);
    }
};

TEST(CategoryPicker, OpeningWithNoAvailableCategoryOnSwitchesTheFirstOn) {
    PickerRun r;
    r.p.boot();
    for (const std::string& name : kBuiltIn) r.p.catalogue()->EnableDisableCategory(name, false);
    r.open();
    EXPECT_EQ(r.picker->CurrentSelectedBtn, 1);
    EXPECT_TRUE(r.on("Common Words"));
    EXPECT_TRUE(r.marked("Common Words", "Toogle_true"));
    for (size_t i = 1; i < kBuiltIn.size(); ++i) {
        EXPECT_FALSE(r.on(kBuiltIn[i])) << kBuiltIn[i];
        EXPECT_TRUE(r.marked(kBuiltIn[i], "Toggle_false")) << kBuiltIn[i];
    }
    EXPECT_EQ(r.picker->totalBandleDownloadString,
              "Common Words,Domestic Animals,Fruits,Vegetables");
}

// Taps on available categories: off ones come on, on ones go off unless they are the last on;
// the count and the select-all face follow, and the catalogue keeps each switch.
TEST(CategoryPicker, TogglesKeepOneOnAndTheFaceFollows) {
    PickerRun r;
    r.p.boot();
    r.open();
    ASSERT_EQ(r.picker->CurrentSelectedBtn, 4);  // a new child has them all on
    ASSERT_TRUE(r.faceOn());
    struct Step {
        const char* tap;
        bool nowOn;
        int count;
        bool face;
    };
    const Step steps[] = {
        {"Fruits", false, 3, false},          {"Fruits", true, 4, true},
        {"Common Words", false, 3, false},    {"Domestic Animals", false, 2, false},
        {"Fruits", false, 1, false},          {"Vegetables", true, 1, false},  // the last on
        {"Domestic Animals", true, 2, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        r.tap(s.tap);
        EXPECT_EQ(r.on(s.tap), s.nowOn);
        EXPECT_EQ(r.marked(s.tap, "Toogle_true"), s.nowOn);
        EXPECT_EQ(r.marked(s.tap, "Toggle_false"), !s.nowOn);
        EXPECT_EQ(r.picker->CurrentSelectedBtn, s.count);
        EXPECT_EQ(r.faceOn(), s.face);
        EXPECT_TRUE(InputController::canInput()) << "a toggle leaves the gate open";
    }
}

TEST(CategoryPicker, SelectAllFromEitherFace) {
    PickerRun r;
    r.p.boot();
    r.open();
    ASSERT_TRUE(r.faceOn());
    r.picker->OnSelectAllCategory();  // from the on face: only the first stays on
    EXPECT_FALSE(r.faceOn());
    EXPECT_EQ(r.picker->CurrentSelectedBtn, 1);
    for (const std::string& name : kBuiltIn) EXPECT_EQ(r.on(name), name == "Common Words") << name;
    r.p.catalogue()->LoadItemListInItemList();
    for (const DisplayPhotoDetails& d : r.p.catalogue()->lstOfObject)
        EXPECT_EQ(d.PhotoBundle, "Common Words") << d.PhotoName;
    r.picker->OnSelectAllCategory();  // from the off face: every available one
    EXPECT_TRUE(r.faceOn());
    EXPECT_EQ(r.picker->CurrentSelectedBtn, 4);
    for (const std::string& name : kBuiltIn) EXPECT_TRUE(r.on(name)) << name;
}

TEST(CategoryPicker, AvailableCategoriesComeFirstInTemplateOrder) {
    PickerRun r;
    r.p.boot();
    // A downloaded category further down the template moves up behind the built-in four.
    r.row(12).isBundleDownloaded = true;
    for (Categories& c : r.p.catalogue()->ListOfCategories)
        if (c.Categoryname == "Transport") c.isDownloadedFromAssetBundle = true;
    r.open();
    std::vector<std::string> order;
    for (engine::Object* child : r.picker->ScrollContent->children())
        order.push_back(child->name());
    ASSERT_EQ(order.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
              (std::vector<std::string>{"Category_Common Words", "Category_Domestic Animals",
                                        "Category_Fruits", "Category_Vegetables",
                                        "Category_Transport", "Category_Wild Animals"}));
    EXPECT_FALSE(r.button("Transport")->getComponent<CurrentDownloadCategoryDetails>());
    EXPECT_TRUE(r.button("Wild Animals")->getComponent<CurrentDownloadCategoryDetails>());
}

// A category that is not on the device: offline the no-connection notice; online a running
// download says so, a pack still loading does nothing, and an idle one asks for its
// sub-categories (a screen of a later step: the stack logs its name and the picker stays).
TEST(CategoryPicker, TappingACategoryThatIsNotAvailable) {
    enum class Row { Idle, Running, Loading };
    struct Case {
        const char* name;
        bool offline;
        Row row;
        const char* top;
        bool gateClosed;
    };
    const Case cases[] = {
        {"offline", true, Row::Idle, "NoInternetConnectionErrorPopup", true},
        {"running", false, Row::Running, "DownloadingRunning", true},
        {"loading", false, Row::Loading, "Select Category", false},
        {"idle", false, Row::Idle, "Select Category", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::AppOptions options;
        options.offline = c.offline;
        PickerRun r(options);
        r.p.boot();
        r.row(5).isStartBundleDownload = c.row == Row::Running;
        r.row(5).isBundleAlreadyDownload = c.row == Row::Loading;
        r.open();
        EXPECT_EQ(r.marked("Wild Animals", "loading"), c.row == Row::Loading);
        engine::LogCapture log;
        r.tap("Wild Animals");
        EXPECT_EQ(!InputController::canInput(), c.gateClosed);
        r.p.run(0.6);
        EXPECT_EQ(r.top(), c.top);
        if (c.row == Row::Running) {
            engine::Object* popup = r.p.e().stage().findPath("DownloadingRunning/Main_Content");
            ASSERT_TRUE(popup);
            EXPECT_FALSE(popup->find("txt_currentDownload")->activeSelf());
            EXPECT_TRUE(popup->find("txt_message")->activeSelf());
        }
        const bool asked = std::string(c.name) == "idle";
        EXPECT_EQ(log.contains("Customize_SubCategory_Download"), asked) << log.text();
        EXPECT_EQ(r.p.catalogue()->SelectedCustomizeCategory, asked ? "Wild Animals" : "");
    }
}

// A download that completes while the picker is open shows the category's on mark at once and
// adds it to select-all; a failed one changes nothing; an id without a photo-table row does
// nothing at the download mark.
TEST(CategoryPicker, ADownloadCompletedWhileOpen) {
    PickerRun r;
    r.p.boot();
    r.open();
    ASSERT_TRUE(r.marked("Birds", "Download"));
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted->raise(6, false);
    EXPECT_TRUE(r.marked("Birds", "Download"));
    r.row(6).isBundleDownloaded = true;
    for (Categories& c : r.p.catalogue()->ListOfCategories)
        if (c.Categoryname == "Birds") c.isDownloadedFromAssetBundle = true;
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted->raise(6, true);
    EXPECT_FALSE(r.marked("Birds", "Download"));
    EXPECT_TRUE(r.marked("Birds", "Toogle_true"));
    EXPECT_EQ(r.picker->CurrentSelectedBtn, 5);
    EXPECT_EQ(r.picker->totalBandleDownloadString,
              "Common Words,Domestic Animals,Fruits,Vegetables,Birds");
    EXPECT_TRUE(r.faceOn());
    r.picker->OnSelectAllCategory();
    EXPECT_FALSE(r.on("Birds")) << "select-all now takes the new category along";

    r.p.run(1);
    engine::LogCapture log;
    r.picker->OnDownloadbuttonClick(99);
    EXPECT_TRUE(InputController::canInput());
    EXPECT_FALSE(log.contains("Customize_SubCategory_Download"));
}

// The keyboard grid: two columns, the first row up to the close control, the last two rows
// down to select-all and play; a grid of one entry links it to the fixed controls.
TEST(CategoryPicker, KeyboardGridForEighteenAndForOne) {
    app::AppOptions options;
    options.keyboard = true;
    PickerRun r(options);
    ASSERT_TRUE(r.p.h().boot());
    r.p.run(6);
    ASSERT_TRUE(r.p.h().key("Space"));  // the keyboard help's "any key"
    r.p.run(10);
    r.open();
    auto entry = [&](size_t i) {
        return r.picker->ScrollContent->children()[i]->getComponent<engine::Button>();
    };
    auto sel = [](engine::Object* o) { return o->getComponent<engine::Button>(); };
    engine::Selectable* close = sel(r.picker->Btn_Close.get());
    engine::Selectable* all = sel(r.picker->Btn_Selectall.get());
    engine::Selectable* play = sel(r.picker->Btn_Play.get());
    EXPECT_EQ(entry(0)->navigation.selectOnUp.get(), close);
    EXPECT_EQ(entry(1)->navigation.selectOnUp.get(), close);
    EXPECT_EQ(entry(0)->navigation.selectOnLeft.get(), close);
    EXPECT_EQ(entry(2)->navigation.selectOnUp.get(), entry(0));
    EXPECT_EQ(entry(16)->navigation.selectOnDown.get(), all);
    EXPECT_EQ(entry(17)->navigation.selectOnDown.get(), play);
    EXPECT_EQ(entry(17)->navigation.selectOnRight.get(), all);
    EXPECT_EQ(all->navigation.selectOnUp.get(), entry(16));
    EXPECT_EQ(all->navigation.selectOnRight.get(), play);
    EXPECT_EQ(play->navigation.selectOnUp.get(), entry(17));
    EXPECT_EQ(close->navigation.selectOnLeft.get(), play);

    for (size_t i = 1; i < 18; ++i) r.picker->ScrollContent->children()[i]->setActive(false);
    r.picker->AddSelectableInListForNavigation();
    engine::Selectable* only = entry(0);
    EXPECT_EQ(only->navigation.selectOnUp.get(), close);
    EXPECT_EQ(only->navigation.selectOnRight.get(), all);
    EXPECT_EQ(only->navigation.selectOnDown.get(), play);
    EXPECT_EQ(all->navigation.selectOnUp.get(), only);
    EXPECT_EQ(play->navigation.selectOnUp.get(), only);
}

// A button whose photo-table id has no row names no category: a tap does nothing.
TEST(CategoryPicker, ATapOnAnIdWithoutARowDoesNothing) {
    PickerRun r;
    r.p.boot();
    r.open();
    r.button("Wild Animals")->getComponent<CurrentDownloadCategoryDetails>()->currentId = 99;
    engine::LogCapture log;
    r.tap("Wild Animals");
    r.p.run(0.6);
    EXPECT_TRUE(InputController::canInput());
    EXPECT_EQ(r.top(), "Select Category");
    EXPECT_EQ(r.p.catalogue()->SelectedCustomizeCategory, "");
    EXPECT_FALSE(log.contains("Customize_SubCategory_Download"));
}

// On a keyboard device closing the picker gives the focus back to the main menu.
TEST(CategoryPicker, ClosingOnAKeyboardDeviceGivesTheFocusBackToTheMenu) {
    app::AppOptions options;
    options.keyboard = true;
    PickerRun r(options);
    ASSERT_TRUE(r.p.h().boot());
    r.p.run(6);
    ASSERT_TRUE(r.p.h().key("Space"));  // the keyboard help's "any key"
    r.p.run(10);
    ASSERT_TRUE(r.p.h().key("RightArrow"));  // the first arrow frames the phone, then pictures
    ASSERT_TRUE(r.p.h().key("Return"));
    r.p.run(1.6);
    ASSERT_EQ(r.top(), "Select Category");
    r.picker = r.p.e().stage().findPath("Select Category")->getComponent<SelectCategory>();
    engine::EventSystem* events = engine::EventSystem::current(r.p.e());
    ASSERT_TRUE(events->currentSelectedGameObject());
    EXPECT_TRUE(events->currentSelectedGameObject()->isChildOf(r.picker->object()));
    // The close control submitted (the back key clears the selection on the menu as well).
    r.picker->OnCloseBtnPressed();
    r.p.run(1);
    ASSERT_EQ(r.top(), "MainScreen");
    engine::Object* menu = r.p.e().stage().findPath("UICanvas/MainScreen");
    ASSERT_TRUE(events->currentSelectedGameObject());
    EXPECT_TRUE(events->currentSelectedGameObject()->isChildOf(menu));
}

TEST(CategoryPicker, TheResetNoticeShowsOnce) {
    PickerRun r;
    r.p.boot();
    auto* prefs = r.p.e().service<engine::Preferences>();
    ASSERT_TRUE(prefs->setInt("isNotesForRecetDownload", 1));
    r.open();
    r.p.run(0.6);  // the notice follows 0.5 s after the picker starts
    EXPECT_EQ(r.top(), "ResetDownloadDataPopup");
    EXPECT_EQ(prefs->getInt("isNotesForRecetDownload"), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(r.p.h().key("Escape"));
        r.p.run(1.5);
    }
    ASSERT_EQ(r.top(), "MainScreen");
    r.open();
    r.p.run(1);
    EXPECT_EQ(r.top(), "Select Category");
}

}  // namespace
