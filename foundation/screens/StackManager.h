#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/screens/PrespawedScreen.h"
#include "foundation/screens/Singleton.h"

struct ScreenStackHooks;

// The screen stack: every screen and popup is opened by name through it, the back key and the
// close controls of popups go through it, and it announces the new top screen's name after
// every change. "MainScreen" pushes itself at its start and stays the bottom entry; placed
// screens are reused (shown and hidden), popups made from "Prefabs/UIScreens/<name>" are
// destroyed when they close.
//
// Stage data: the placed screens are given as two parallel lists,
//   <StackManager prespawedScreens="UICanvas/MainScreen;UICanvas/GamePlay;UICanvas/Toast"
//                 isScreen="1,1,0" CharacterIntro="CharacterIntro"/>
// (object paths separated by ';'; a 1 marks a full screen, a 0 an overlay; a missing flag
// means full screen). They are merged into `prespawedScreens` at the creation step; code may
// also fill `prespawedScreens` directly.
class StackManager : public Singleton<StackManager> {
  public:
    // The stack, top last. Weak handles: an entry destroyed elsewhere is dropped when the stack
    // is next read, never dereferenced.
    std::vector<engine::Ref<engine::Object>> GameWindowStack;
    std::vector<PrespawedScreen> prespawedScreens;
    // Shown at the stack's start step.
    engine::Ref<engine::Object> CharacterIntro;

    // Template form of prespawedScreens (see above).
    std::vector<engine::Ref<engine::Object>> prespawedScreenObjects;
    std::vector<int> prespawedScreenIsScreen;

    // Raised with (true, name of the screen now on top) after every opening, every back step
    // that closes a popup, and when a closed full screen's neighbour below is shown again.
    static engine::ClassWide<engine::Event<bool, std::string>> OnScreenStatusUpdatedEvent;

    // Opens the screen of that name: a placed screen is shown (a full screen hides the current
    // top), anything else is created from its template on top. `doRequireLoading` and
    // `loadTime` have no effect. Returns none, with an error logged, when the name resolves to
    // neither; callers must check.
    engine::Object* SpawnUIScreen(std::string_view screenName, bool doRequireLoading = false,
                                  bool setUIParent = true);
    engine::Object* SpawnUIScreen(std::string_view screenName, bool doRequireLoading,
                                  float loadTime, bool setUIParent);

    // One back step. `ignoreTouch` passes a closed input gate (close controls of popups).
    void OnBackButtonPressed(bool ignoreTouch);

    // Pushes unless the object is already anywhere on the stack; no showing, no announcement.
    void PushScreen(engine::Object* PushObject);
    // Removes and returns the top without hiding or destroying it; none when empty. The bottom
    // entry "MainScreen" is never removed.
    engine::Object* PopScreeen();
    engine::Object* PeekScreen();
    // The top screen's name; empty when the stack is empty.
    std::string GetPeekScreenName();

    // Creates a template that is not a screen (no push, no announcement). With
    // `SpawnIfDuplicate` false nothing is made (none returned) while an active object with the
    // template's name exists. With `setUIParent` the result goes under `localTransform`, reset
    // to fill it, shown and drawn last; otherwise it stays at the root as the template made it.
    engine::Object* SpawnPrefabFromResources(std::string_view path, bool setUIParent,
                                             engine::Object* localTransform, bool SpawnIfDuplicate);

    // Releases every loaded asset that nothing uses any more.
    void ReleaseAllMemeory();
    // True when the platform reports the internet as reachable (carrier data or a local
    // network); no request is made.
    bool isInternetAvailable();
    // The shared rating opener: opens the store page outside the review countries, else the
    // in-app review when a review handle is ready; "RateUsDone" counts only what opened.
    void OpenRateUS();
    // The app's own store page (GameUIController.RateUsURL); false when it did not open.
    bool OpenStorePage();

    // The delayed half of closing a full screen: hides the screen the back step closed and takes
    // exactly that entry off the stack (popups opened over it in the meantime stay on top),
    // shows the screen below it again unless a full screen opened meanwhile covers it, and
    // announces the real top. With no back step waiting (or its screen destroyed meanwhile) it
    // does nothing.
    void MainScreenEnable();
    // The question asked before closing `_window`, answered by the screen it names.
    bool doAllowPerformBack(engine::Object* _window);
    // The placed-screen entry of that object, or none.
    const PrespawedScreen* GetPrespawnedScreenData(engine::Object* _screenObject) const;

  protected:
    void serviceAwake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    engine::Co startSequence();
    ScreenStackHooks& hooks();
    bool isKeyBoardNavigation();
    void dropDeadEntries();
    bool isOnStack(const engine::Object* o) const;
    void removeFromStack(const engine::Object* o);
    void announce(const std::string& name);
    const PrespawedScreen* findPlaced(std::string_view screenName) const;
    engine::Object* showPlacedScreen(const PrespawedScreen& placed);
    engine::Object* spawnPopup(const std::string& screenName, bool setUIParent);
    void closeFullScreen(engine::Object* top);
    void closeOverlay(engine::Object* top, bool placed);
    bool coveredByFullScreen(const engine::Object* o) const;
    void closePopupsBeforeGame(const engine::Object* game);

    // The full screen a back step is closing, until the delayed swap takes it off the stack.
    engine::Ref<engine::Object> closingScreen_;
};
