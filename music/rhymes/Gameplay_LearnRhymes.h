#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
class Button;
class Object;
class Text;
}  // namespace engine

class LearnPianoNotesHandler;
class LearnWordNotesHandler;

// The learn-rhymes mode "LearnRhymes": a strip of note tiles over an eight-key keyboard. Only the
// current tile's key counts; each correct press sounds the note, greys the tile and slides the
// strip one tile (148 units) left. At the end the child gets a celebration and the rhyme starts
// again. Autoplay plays the rhyme by itself; previous, next and the picker change the rhyme; a
// row of tabs changes the keys' voice. A child's first visit shows a pointing hand and hides
// the rhyme and voice buttons until a rhyme is finished or the mode is left.
class Gameplay_LearnRhymes : public engine::Component {
  public:
    static constexpr const char* kTileTemplate = "Prefabs/GameMode/LearnRhymesMode/LearnRhymesWork";
    static constexpr const char* kHandTemplate =
        "Prefabs/GameMode/LearnRhymesMode/Hand_ClickParent";
    static constexpr const char* kGlowTemplate = "Prefabs/GameMode/LearnRhymesMode/key_glow";
    static constexpr const char* kOnceOpenKey = "isPlayRhymesModeOnceOpen";
    static constexpr const char* kPicker = "SelectLearnRhymes";
    static constexpr float kTileStep = 148;
    static constexpr int plusMinusValueForAnim = 5;
    static constexpr double pointTwodelay = 0.2;
    static constexpr double pointFivedelay = 0.5;

    // The live mode; a destroyed one reads as none.
    static inline engine::ClassWide<engine::Ref<Gameplay_LearnRhymes>> Instance;

    // --- template settings ---
    std::string Selected;
    std::string Deselected;
    engine::Ref<engine::Button> Btn_CurrentInstrument;
    engine::Ref<engine::Object> WordsContainer;
    engine::Ref<engine::Object> PlayBtn;
    engine::Ref<engine::Object> nextBtn;
    engine::Ref<engine::Object> previousBtn;
    engine::Ref<engine::Object> rhymesBtn;
    engine::Ref<engine::Object> TopPanel;
    engine::Ref<engine::Object> GoodJobObject;
    engine::Ref<engine::Text> RhymeTitleTxt;
    std::vector<engine::Ref<LearnPianoNotesHandler>> lstPianoNotes;
    std::string confetti;
    std::shared_ptr<const engine::AudioClip> RhymesCompleteSound;
    engine::Ref<engine::AudioSource> thisAudioSource;

    // --- state ---
    std::vector<engine::Ref<LearnWordNotesHandler>> lstWords;
    int totalRhymesWordPlayed = 0;
    int getPlayedRhymesIndex = 1;
    float rhymesAutoPlayDelayTime = 0;
    bool isHandHelpShowOnKey = false;
    bool isAutoPlay = false;
    bool isGoodJobShow = false;
    engine::Ref<engine::Object> handHelpObject;
    engine::Ref<engine::Object> KeyGlow;

    const std::array<const char*, 8> lstKeyIndexChar{"C", "D", "E", "F", "G", "A", "B", "C"};
    const std::array<float, 8> lstOfGlowAlphaValue{0.32f, 0.23f, 0.2f,  0.31f,
                                                   0.31f, 0.27f, 0.32f, 0.32f};

    void onAutoPlayBtnClick(engine::Object* button);
    void onRhymesBtnClick(engine::Object* button);
    void onPreviousBtnClick(engine::Object* button);
    void onNextRhymesBtnClick(engine::Object* button);
    void OnInstrumentBtnClick(engine::Button* InstrumentBtn);
    // An accepted key press: one step along the strip.
    void OnBtnPressed(int ClipNum);
    // Rebuilds the strip for the picker's choice, from its first note.
    void restartLearnRhymes();
    // The strip's x, for the step and the tests.
    float stripX() const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void bindButtons();
    bool buttonPress(engine::Object* button);
    void instrumentBtnClick(engine::Button* tab);
    void ManageTopSoundButtons(engine::Button* tab);
    void setAutoPlay(bool on);
    void updatePlayBtnUI();
    // Stops a running build and step and the strip's tweens, so that a change of rhyme starts
    // from a still strip.
    void stopBuildAndStep();
    void changeRhyme(int id);
    void startBuild(bool isRestart);
    engine::Co setRhymesWord(bool isRestart);
    engine::Co OnBtnPressedInvoke();
    engine::Co endOfRhyme();
    void endFirstTimeHint();
    void scheduleAutoPress(double delay);
    void autoPlayNextBtn();
    void idalHandShow();
    void showHand();
    void showKeyGlow();
    void hideHandAndGlow();
    void releaseAllKeys();
    LearnPianoNotesHandler* keyAt(int index) const;
    LearnWordNotesHandler* tileAt(int index) const;
    engine::Object* madeOnce(engine::Ref<engine::Object>& ref, const char* path, const char* name);
    void moveStripBy(float dx, double seconds);
    void showNavigation(bool shown);

    std::vector<engine::Ref<engine::Button>> tabs_;
    std::vector<engine::Ref<engine::Object>> bound_;
    // The way the child went last: a rhyme without notes is skipped in that direction.
    bool travelBack_ = false;
};
