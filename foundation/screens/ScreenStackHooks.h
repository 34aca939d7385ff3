#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"

namespace engine {
class Object;
}

// What the screen stack asks of, and tells, subsystems that are built on top of it (the main
// menu, the gameplay screen, the game-UI state, the child profiles, keyboard mode, the rating
// services, the background music). Each subsystem fills its members when it registers; the
// functions should look up the subsystem's live instance each time, so that a destroyed screen
// is never called.
//
// An unset member gives the answer the stack relies on when the subsystem "agrees or reports
// nothing": questions answer true (may close, rating flow enabled, review country), flags answer
// false (keyboard mode, review handle ready), and calls do nothing.
struct ScreenStackHooks {
    // --- questions asked before a back step closes the top screen ---
    // MainScreen.OnBackButton(): false while the child chooser or the switching overlay is up.
    std::function<bool()> mainScreenOnBackButton;
    // GamePlayUI.OnBackButton(): false on the first press (it shows the exit notice).
    std::function<bool()> gamePlayOnBackButton;
    // Customize_SubCategory.OnBackButton(): saves the customised items, then answers true.
    std::function<bool()> customizeSubCategoryOnBackButton;

    // --- calls made by the stack ---
    // MainScreen.SpawnSelectRhymes(): reopens "SelectRhymes" after "DeleteRhymes" closes;
    // `covered` when a grown-up's access covered the closed delete list, so that it goes on to
    // the list that comes back.
    std::function<void(bool covered)> spawnSelectRhymes;
    // GameUIController.UICanvas: the parent of every screen created from a template (none: the
    // popup becomes a root).
    std::function<engine::Object*()> uiCanvas;
    // GameUIController.ShowBalloonAnimation(isOpen): the book transition over a closing screen.
    std::function<void(bool)> showBalloonAnimation;
    // BackgroundMusicController.MainMenuBackgroundMusic(): the sequence that brings back the
    // main-menu music; the stack runs it on its own component.
    std::function<engine::Co()> mainMenuBackgroundMusic;
    // KeyboardNavigationController.isKeyBoardNavigation.
    std::function<bool()> isKeyBoardNavigation;
    // KeyboardNavigationController.ResetHighlightImageProperties(): hides the highlight frame.
    std::function<void()> resetHighlightImageProperties;
    // MainScreenNavigation.MainMenuSelectFirstSelectable(): keyboard focus back to the menu.
    std::function<void()> mainMenuSelectFirstSelectable;

    // --- the rating opener ---
    // MultiUserController.IsRateUsFlowEnable.
    std::function<bool()> isRateUsFlowEnable;
    // ShopController.IsValidCountryForNativeReview.
    std::function<bool()> isValidCountryForNativeReview;
    // NativeReview_Manager.isRequestSuccess: a review handle is ready.
    std::function<bool()> isReviewRequestSuccess;
    // NativeReview_Manager.LaunchReviewFlow().
    std::function<void()> launchReviewFlow;
    // GameUIController.RateUsURL: the app's store page.
    std::function<std::string()> rateUsURL;

    // The hooks of an engine, made empty on first use; they live with the engine's services,
    // so that a new engine starts with none.
    static ScreenStackHooks& of(engine::Engine& e) {
        if (auto* hooks = e.service<ScreenStackHooks>()) return *hooks;
        return *e.services().set(std::make_shared<ScreenStackHooks>());
    }
};
