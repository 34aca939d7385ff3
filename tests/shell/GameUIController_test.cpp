/*
 * Tests the controller shared by the shell's screens: its values after the start step, the rating
 * link, the internet check, the report toast, the feedback post, the button bounce and the start
 * of a mode. Where it reaches outside the app, a fake service stands in the engine's service table
 * and the test reads what arrived there. The start values are tested on a bare engine, because
 * they must be seen both before and after the first step; the other tests use the fixture's loaded
 * stage.
 */
#include "shell/GameUIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/DesktopWebForm.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "tests/shell/ShellFixture.h"

namespace {

using GameUIControllerTest = shelltest::ShellFixture;

TEST(GameUIControllerStartTest, RatingLinkAndSoundTestingFollowTheBuild) {
    struct Case {
        bool debugBuild;
        bool expectSoundTesting;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        engine::Engine e;
        // The profile is in place before the first step, since the link is built from its package
        // and the sound testing flag follows its debug setting.
        auto device = std::make_shared<engine::FakeDeviceProfile>();
        device->package = "org.example.play";
        device->debugBuild = c.debugBuild;
        e.services().set<engine::DeviceProfile>(device);
        auto* ui = e.stage().createObject("GameUIController")->addComponent<GameUIController>();
        // True in both rounds: the start step has to clear it in a release build and leave it in a
        // debug build. The next screen is likewise set to a value that the start step must
        // replace.
        ui->isAPKforSoundTesting = true;  // as a stage may set it
        ui->nextScreen_fromParentSection = GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images;
        EXPECT_EQ(ui->RateUsURL, "") << "empty before the start step";
        e.step(1.0 / 60);
        EXPECT_EQ(ui->RateUsURL, "market://details?id=org.example.play");
        EXPECT_EQ(ui->isAPKforSoundTesting, c.expectSoundTesting) << "debug " << c.debugBuild;
        EXPECT_EQ(ui->nextScreen_fromParentSection,
                  GameUIController::NEXTSCREEN_FROMPARENTSECTION::SettingScreen);
    }
}

TEST_F(GameUIControllerTest, TheStackOpensTheRatingLinkOfThisState) {
    auto links = std::make_shared<engine::FakeLinkOpener>();
    e.services().set<engine::LinkOpener>(links);
    // With the native review ruled out, OpenRateUS has to take the store link, which the fake
    // opener records.
    ScreenStackHooks::of(e).isValidCountryForNativeReview = [] { return false; };
    stack->OpenRateUS();
    EXPECT_EQ(links->opened, std::vector<std::string>{"market://details?id=com.example.kidsapp"});
}

TEST_F(GameUIControllerTest, InternetCountsCarrierDataAndALocalNetwork) {
    using R = engine::NetworkReachability;
    for (auto [state, online] :
         {std::pair{R::NotReachable, false}, std::pair{R::ViaCarrierDataNetwork, true},
          std::pair{R::ViaLocalAreaNetwork, true}}) {
        // The same fake changes its state between rounds, so an answer remembered from the
        // previous round would fail.
        reachability->state = state;
        EXPECT_EQ(ui->isInternetAvailable(), online) << int(state);
    }
}

TEST_F(GameUIControllerTest, ReportToastShowsTheAnswerInTheChildsLanguage) {
    engine::Object* toast = ui->ToastMessage.get();
    ASSERT_FALSE(toast->activeSelf());
    auto* text = toast->find("Text")->getComponent<engine::Text>();
    // The argument means failure, not success: true picks the connection error and false the
    // success text.
    ui->ShowReportTranslationToast(true);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(text->text, LocaleManager::Instance()->GetTextFromID("txt_ConnectionError"));
    // Guards the comparison above, which two empty texts would also pass.
    EXPECT_FALSE(text->text.empty());
    ui->ShowReportTranslationToast(false);
    EXPECT_EQ(text->text, LocaleManager::Instance()->GetTextFromID("txt_PostSuccess"));
    ui->DisableReportTranslationToast();
    EXPECT_FALSE(toast->activeSelf());
}

TEST_F(GameUIControllerTest, FeedbackFormCarriesItsFieldsToTheFixedPath) {
    // The apostrophe and the ampersand have a special meaning in encoded forms; the field must
    // still hold the text exactly as typed.
    ASSERT_TRUE(ui->postuserfeedback("The cat's name is wrong & too long", "Hindi"));
    // Fatal on purpose, because the next line takes the first post without checking.
    ASSERT_EQ(webForm->posts.size(), 1u);
    const auto& post = webForm->posts[0];
    EXPECT_EQ(post.path, "/user_review/tarnwickproducts/usercomments.php");
    // An absent field gives a marker instead of an empty string, so it differs from a field sent
    // empty. The last loop relies on this to ask only for presence.
    auto field = [&](const std::string& name) {
        auto it = std::find_if(post.fields.begin(), post.fields.end(),
                               [&](const auto& f) { return f.first == name; });
        return it == post.fields.end() ? std::string("<missing>") : it->second;
    };
    EXPECT_EQ(field("Comment"), "The cat's name is wrong & too long");
    EXPECT_EQ(field("language"), "Hindi");
    EXPECT_EQ(field("platform"), "Google");
    EXPECT_EQ(field("isPaying"), "0");
    EXPECT_EQ(field("OS"), "Android OS 11 / API-30");
    for (const char* name : {"appname", "AppVersion", "Model"})
        EXPECT_NE(field(name), "<missing>") << name;
}

TEST_F(GameUIControllerTest, FeedbackThatGoesNowhereIsNotReportedAsSent) {
    // The shipped setting: no endpoint.
    auto form = engine::DesktopWebForm::fromConfig(*e.service<engine::AppConfig>());
    // Feedback can go nowhere in two ways, through a form without an endpoint or with no form at
    // all. Both must return false, and the first may leave no transfer running.
    e.services().set<engine::WebForm>(form);
    EXPECT_FALSE(ui->postuserfeedback("hello", "English"));
    EXPECT_EQ(form->running(), 0u);

    // The typed null replaces the form set above, so the next call has none to post through.
    e.services().set<engine::WebForm>(std::shared_ptr<engine::WebForm>());
    engine::LogCapture log;
    EXPECT_FALSE(ui->postuserfeedback("hello", "English"));
}

TEST_F(GameUIControllerTest, SecondBounceStretchesHigherAndWiderThenSettles) {
    engine::Object* button = e.stage().createObject("Btn", e.stage().find("UICanvas"));
    ui->Object_Scale_Animation(button, 0.1f);
    // The starting values lie outside the expected range, the maxima below it and the minimum
    // above, so the first frame sets all three.
    float maxX = 0, maxY = 0, minX = 2;
    for (int i = 0; i < 40; ++i) {
        frame();
        const engine::Vec3 s = button->transform().localScale;
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
        minX = std::min(minX, s.x);
    }
    // The scale is sampled once a frame and a peak may fall between two frames, hence the
    // tolerance; the final scale has to be 1.
    EXPECT_NEAR(maxY, 1.12f, 0.01f);
    EXPECT_NEAR(maxX, 1.2f, 0.01f);
    EXPECT_NEAR(minX, 0.96f, 0.01f);
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(button->transform().localScale.y, 1.0f);
}

TEST_F(GameUIControllerTest, SetGameModeAndNameStartsTheModeOnTheFirstBackground) {
    // A number other than 1, so that the check below proves a reset.
    ui->GamePlayBG = 3;
    ui->setGameModeAndName("FruitBalloonMainPanel");
    EXPECT_EQ(ui->gameModeName, "FruitBalloonMainPanel");
    EXPECT_EQ(ui->GamePlayBG, 1);
    EXPECT_TRUE(book->isShown());
    EXPECT_TRUE(book->isStartGamePlay);
}

TEST_F(GameUIControllerTest, PopupsFromTemplatesGoUnderTheUICanvas) {
    // The spawn call turns the bare name into this path: SomePopup is looked up as
    // Prefabs/UIScreens/SomePopup.
    files["Prefabs/UIScreens/SomePopup"] = R"(<Object name="SomePopup"/>)";
    engine::Object* popup = stack->SpawnUIScreen("SomePopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), ui->UICanvas.get());
}

}  // namespace
