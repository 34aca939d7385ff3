#pragma once

#include "foundation/screens/Singleton.h"

// The first-run help of the main stage: the app-wide launch counter and the launch-counted
// decision of which help popup, if any, goes over the main menu when it is first shown in a
// run. On a keyboard device the keyboard help comes first at every launch and the decision
// runs when it closes; then launch 1 gets the help pages, launch 2 the other-apps hint (when the
// current child may see the other apps), launch 5 the story hint (unless the story hint or the
// story video of the help pages was seen). A popup opened here calls the main menu's follow-up
// (MainScreen::CallOtherSpineAnim) itself when it closes; otherwise the follow-up runs 0.2 s
// after the decision.
class IntialHelpController : public Singleton<IntialHelpController> {
  public:
    // The number of this run among all runs of the app, counting from 1 (0 until counted).
    int LaunchCountForInitalHelp = 0;

    // This run's number. The first call of a run (the start step, or an earlier reader) adds
    // one to the stored counter "CurrentLaunchCountForInitalHelp"; later calls only read it.
    int launchCount();

    // Called once per main-menu life by the main menu, 0.5 s after it is shown.
    void CheckForHelp();
    // The launch-counted decision; also called when the keyboard help popup is hidden.
    void InitialHelp();

    void CallKeyboardIntialHelp();
    void SetPrefsForSelectLanguageFlow();
    void InvokeMoreAppsInitialHelp();
    void InvokeOurStoryHelp();
    // Opens "FollowUsInitialHelpPopup". Nothing in the app calls it, so that popup is never
    // shown.
    void InvokeFollowUsInitialHelp();
    // The main menu's follow-up (MainScreen::CallOtherSpineAnim); reached by a delayed call.
    void CallMainScreenAnimationAfterSometime();

    // The preference keys of the help sequence.
    static constexpr const char* kLaunchCounter = "CurrentLaunchCountForInitalHelp";
    static constexpr const char* kLanguageFlowShown = "IsSystemLanguageDetectFlowShow";
    static constexpr const char* kHelpStep = "AppLaunchCountForHelp";
    static constexpr const char* kStoryHelpShown = "AppLaunchCountForOurHelpStory";
    static constexpr const char* kStoryVideoShown = "AppLaunchCountForOurHelpStory_Video";

  protected:
    void serviceAwake() override;
    void start() override;

  private:
    // The follow-up of a decision that opened nothing: the main menu's keyboard focus (keyboard
    // mode) and the delayed main-menu follow-up.
    void carryOnWithoutPopup();
    void scheduleFollowUp();
    int pref(const char* key, int fallback) const;
    void setPref(const char* key, int value);

    bool counted_ = false;
};

namespace engine {
class ComponentRegistry;
}
// Registers the first-run help's types and fills the links that the main menu, the child
// profiles and keyboard mode call it through.
void registerInitialHelpTypes(engine::ComponentRegistry& registry);
