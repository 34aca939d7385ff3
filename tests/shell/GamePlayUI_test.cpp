/*
 * Runs the gameplay screen inside the shell: entering a mode, leaving it with two back presses,
 * replacing its content and offering the next button to keyboard users. Most tests enter through
 * the shell fixture and then read the screen object, the name on top of the stack and the book to
 * tell which state the screen is in. Content and background live only as long as the screen is
 * shown, so tests that look across a hide keep weak references to them. The last test boots the
 * menu on a keyboard device and spawns the screen straight from the stack.
 */
#include "shell/GamePlayUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "shell/GamePlayLinks.h"
#include "tests/shell/MenuRun.h"
#include "tests/shell/ShellFixture.h"

namespace {

using GamePlayUITest = shelltest::ShellFixture;

// Destroyed objects are freed at the end of the frame: hold them weakly.
bool isLive(const engine::Ref<engine::Object>& o) {
    // A reference turns false once its object is destroyed, so it can still be asked after a hide,
    // when a raw pointer could dangle.
    return bool(o);
}

struct SecondPressCase {
    const char* name;
    double after;  // seconds after the first press
    bool leaves;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the struct's bytes.
void PrintTo(const SecondPressCase& c, std::ostream* os) {
    *os << c.name;
}

class BackTwiceTest : public shelltest::ShellFixture,
                      public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(BackTwiceTest, FirstPressShowsTheToastASecondWithinTwoSecondsLeaves) {
    const SecondPressCase& c = GetParam();
    enter("PictureMode");
    engine::Object* toast = gameplayUI()->ExitToast.get();
    ASSERT_TRUE(toast);

    backKey();
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_FALSE(book->isShown()) << "the first press only warns";
    // The wait is what sets the cases apart: 1.0 s and 1.9 s leave, 2.2 s does not, which puts the
    // limit between the last two.
    run(c.after);
    backKey();
    run(1.3);
    if (c.leaves) {
        EXPECT_EQ(stack->GetPeekScreenName(), "MainScreen");
        EXPECT_FALSE(gamePlay->activeSelf());
    } else {
        EXPECT_EQ(stack->GetPeekScreenName(), "GamePlay");
        // In TooLate this is read 3.5 s after the first press but only 1.3 s after the second, so
        // the toast's two seconds have to count from the second press.
        EXPECT_TRUE(toast->activeSelf()) << "a late press counts as a first one again";
        EXPECT_FALSE(book->isShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, BackTwiceTest,
                         ::testing::Values(SecondPressCase{"Soon", 1.0, true},
                                           SecondPressCase{"JustInTime", 1.9, true},
                                           SecondPressCase{"TooLate", 2.2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayUITest, HidingDestroysContentAndBackgroundAndShowingMakesThemAfresh) {
    enter("PictureMode", 1);
    // Both references are taken while the screen is shown; after the hide there is nothing left to
    // find by name.
    engine::Ref<engine::Object> content(gamePlay->find("PictureMode"));
    engine::Ref<engine::Object> background(gamePlay->find("GamePlayBackground/Background-1"));
    ASSERT_TRUE(isLive(content));
    ASSERT_TRUE(isLive(background));
    EXPECT_EQ(content->parent(), gamePlay);

    backKey();
    backKey();
    run(1.3);
    ASSERT_FALSE(gamePlay->activeSelf());
    EXPECT_FALSE(isLive(content));
    EXPECT_FALSE(isLive(background));
    EXPECT_FALSE(gameplayUI()->currentGameMode);

    run(2);
    enter("VideoMode", 4);
    EXPECT_TRUE(isLive(engine::Ref<engine::Object>(gamePlay->find("VideoMode"))));
    EXPECT_TRUE(
        isLive(engine::Ref<engine::Object>(gamePlay->find("GamePlayBackground/Background-4"))));
    EXPECT_EQ(gamePlay->find("PictureMode"), nullptr);
    // Exactly one child shows that the old background did not stay beside the new one.
    EXPECT_EQ(gamePlay->find("GamePlayBackground")->childCount(), 1);
}

TEST_F(GamePlayUITest, ShowingResetsTheToastTheSliderFlagAndHidesTheControls) {
    enter("PictureMode");
    GamePlayUI* g = gameplayUI();
    // Brings the screen into a used state, with close button, next button, toast and slider flag
    // all set, so that the checks after the second launch can tell a reset from a default value.
    g->EnableCloseButton();
    g->nextButtonTransform->setActive(true);
    backKey();
    g->IsSliderCall = true;
    stack->OnBackButtonPressed(true);  // leaves: the flag answers the stack
    run(3);
    ASSERT_EQ(stack->GetPeekScreenName(), "MainScreen");

    launch("PictureMode");
    run(0.3);
    EXPECT_FALSE(g->IsSliderCall);
    EXPECT_FALSE(g->ExitToast->activeSelf());
    EXPECT_FALSE(g->gameplayCloseTransform->activeSelf());
    EXPECT_FALSE(g->nextButtonTransform->activeSelf());
    EXPECT_FALSE(g->replayButtonTransfrom->activeSelf());
}

TEST_F(GamePlayUITest, CloseButtonComesOnTopWithItsSlider) {
    enter("PictureMode");
    GamePlayUI* g = gameplayUI();
    engine::Object* close = g->gameplayCloseTransform.get();
    g->EnableCloseButton();
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(close->find("Slider")->activeSelf());
    // The last sibling is drawn over the others, so childCount() - 1 puts the button above the
    // mode's content.
    EXPECT_EQ(close->siblingIndex(), gamePlay->childCount() - 1);
    g->DisableCloseSlider();
    EXPECT_FALSE(close->find("Slider")->activeSelf());
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(GamePlayUITest, AReplacedContentIsDestroyedNotLeftPlaying) {
    enter("VideoMode", 2);
    engine::Ref<engine::Object> first = gameplayUI()->currentGameMode;
    ASSERT_TRUE(isLive(first));
    ui->gameModeName = "VideoMode";  // the same mode again
    // Called directly, with no hide in between to clear the old content, so the replacement itself
    // has to destroy it.
    gameplayUI()->StartGameMode();
    // No frame runs between the call and this check: the old content must count as destroyed at
    // once, even though it is freed only when the frame ends.
    EXPECT_FALSE(isLive(first));
    engine::Ref<engine::Object> second = gameplayUI()->currentGameMode;
    ASSERT_TRUE(isLive(second));
    EXPECT_EQ(second->name(), "VideoMode");
}

TEST_F(GamePlayUITest, AMissingTemplateLeavesTheScreenEmpty) {
    // Set up before entering, so that it is listening when the template fails to load.
    engine::LogCapture log;
    enter("NoSuchMode");
    EXPECT_FALSE(gameplayUI()->currentGameMode);
    EXPECT_EQ(stack->GetPeekScreenName(), "GamePlay");
    EXPECT_GE(log.errorCount(), 1);
}

TEST_F(GamePlayUITest, OnlyPictureAndVideoModeStartTheirNarrationAtTheOpening) {
    std::vector<std::string> narrated;
    // The mode name is read when the link is called, so the list tells which mode started its
    // narration and in what order.
    GamePlayLinks::onPlayButtonStartSpineAnimation = [&] { narrated.push_back(ui->gameModeName); };
    int starts = 0;
    GamePlayUI::OnGameStartEvent->join([&] { ++starts; }, this);
    for (const char* mode : {"PictureMode", "PhoneMode", "VideoMode", "FireWorkMode"}) {
        enter(mode);
        // The two presses and the wait bring the menu back, so each mode in the loop gets an
        // opening of its own and the start count reaches 4.
        backKey();
        backKey();
        run(3);
    }
    GamePlayUI::OnGameStartEvent->leaveAll(this);
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(narrated, (std::vector<std::string>{"PictureMode", "VideoMode"}));
}

TEST_F(GamePlayUITest, ALaterGameplayScreenRemovesItself) {
    enter("PictureMode");
    GamePlayUI* first = gameplayUI();
    // Made straight from the template, past the stack, to get a second screen while the first is
    // in use.
    auto made = e.templates().instantiate("Prefabs/Shell/GamePlay", e.stage().findPath("UICanvas"));
    ASSERT_TRUE(made);
    // The pointer can still be read here because the frame that frees the object has not ended
    // yet.
    EXPECT_TRUE((*made)->isDestroyed());
    EXPECT_EQ(gameplayUI(), first);
}

// On a keyboard device the shown next button takes the selection back from any arrow; the extra
// submit key only removes the frame: the button's own component never presses it.
TEST(GamePlayNextButton, OnAKeyboardDeviceAnArrowSelectsItAndTheExtraSubmitKeyDoesNotPressIt) {
    using engine::KeyCode;
    menutest::MenuRun m;
    m.bootKeyboard();
    StackManager::Instance()->SpawnUIScreen("GamePlay");
    m.run(0.5);  // the next button slid away and was hidden
    ASSERT_EQ(m.top(), "GamePlay");
    engine::Object* next = m.find("UICanvas/GamePlay/Btn_Next");
    ASSERT_NE(next, nullptr);
    int presses = 0;
    // The address of the counter serves as the owner key by which the callback is taken off again
    // below.
    next->getComponent<engine::Button>()->onClick.join([&presses] { ++presses; }, &presses);
    next->setActive(true);  // as a mode that offers a next picture would show it
    auto selected = [&m] { return engine::EventSystem::current(m.e)->currentSelectedGameObject(); };
    engine::Object* frame = KeyboardNavigationController::Instance()->HighlightImage.get();
    // Each round starts without the frame, since the submit key of the round before removed it.
    // Right and up both have to lead to the button, so the direction does not matter.
    for (KeyCode arrow : {KeyCode::RightArrow, KeyCode::UpArrow}) {
        m.key(arrow);
        EXPECT_EQ(selected(), next);
        EXPECT_TRUE(frame->activeSelf());
        EXPECT_EQ(frame->parent(), next);
        m.key(KeyCode::LineFeed);
        EXPECT_NE(frame->parent(), next);
        EXPECT_FALSE(frame->activeSelf());
    }
    EXPECT_EQ(presses, 0);
    next->getComponent<engine::Button>()->onClick.leaveAll(&presses);
}

}  // namespace
