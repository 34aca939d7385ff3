#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "shell/AdultHoldView.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Object;
class Tween;
}  // namespace engine

class InstrumentSelection;

// The music room "PianoMode_New": a row of instrument tabs over one instrument panel at a time,
// and the parent's lock that keeps a child on the instrument it plays. It plays no notes; it
// switches panels behind the book, remembers the last tab per child and applies the lock.
class Gameplay_NewPianoMode : public engine::Component {
  public:
    static constexpr const char* kInstrumentFolder = "Prefabs/GameMode/Instruments/";
    static constexpr const char* kLockKey = "IsInstrumentLock";
    static constexpr const char* kLockVisibleKey = "IsInstrumentLockButtonVisible";
    static constexpr const char* kSelectedKey = "SelectedInstrumentBtnName";
    static constexpr double kHoldSeconds = AdultHoldView::kHoldSeconds;
    static constexpr double kClearAfterRelease = 1.5;
    static constexpr double kToastSeconds = 2.5;
    static constexpr double kSwitchWait = 0.7;

    // The live music room; a destroyed one reads as none.
    static inline engine::ClassWide<engine::Ref<Gameplay_NewPianoMode>> Instance;

    // --- template settings ---
    std::vector<engine::Ref<InstrumentSelection>> MainTabBtnSelect;
    engine::Ref<engine::Button> Btn_CurrentInstrument;
    engine::Ref<engine::Object> Contain_CurrentInstrument;
    std::string Selected;
    std::string Deselected;
    engine::Ref<engine::Image> BG_Obj;
    engine::Ref<engine::Image> BG_Obj2;
    engine::Ref<engine::Image> BGHeader_Obj;
    engine::Ref<engine::Object> InstrumentsContainer;
    engine::Ref<engine::Object> Btn_Lock;
    engine::Ref<engine::Object> Toast_Lock;
    engine::Ref<engine::Object> Loading_Panel;
    engine::Ref<engine::AudioSource> audioSource;

    bool isFirstTime = true;
    bool IsInstrumentLock = false;
    engine::Ref<engine::Object> UserPressObject;

    void OnInstrumentBtnClick(engine::Button* InstrumentBtn);
    // Toggles the current child's lock (a completed hold, or the gate after a correct entry).
    void LockBtn();
    void LoadingCancel();
    void OnLocksBtnDown(engine::Object* clickedBtn);
    void OnLockBtnUp();
    void OnLocksBtnClick(engine::Object* clickedBtn);
    void PlayClipAudio(std::shared_ptr<const engine::AudioClip> clip, float dealy);
    // The root's keyboard navigation component on or off (when the root carries one).
    void setKeyboardNavigationEnabled(bool enabled);

    static bool isKeyboardDevice(engine::Engine& engine);

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void instrumentBtnClick(engine::Button* tab);
    // Keyboard devices: the navigation over the tabs, the shown panel and the lock.
    void rebuildKeyboardNavigation();
    bool inputWasOpen_ = true;
    engine::Co ManageInstrument(engine::Ref<engine::Button> tab);
    InstrumentSelection* recordOf(const engine::Button* tab) const;
    void highlight(engine::Button* tab, bool selected);
    // The record's panel, created on its first display; none, logged, when it cannot be.
    engine::Object* panelFor(InstrumentSelection& record);
    static void showPanel(engine::Object* panel, bool shown);
    void showLockImages();
    void showToast(const std::string& textId);
    void SetObjectWhenLoadingScreen();
    engine::Object* loadingPart(const char* path) const;

    // The tab whose panel is shown now; none before the first display.
    engine::Ref<engine::Button> shownTab_;
    AdultHoldView holdView_{*this};
};
