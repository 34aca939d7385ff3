#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "shell/AdultHoldView.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class CallingScreen_Selection;
class PhoneModeImageScriptable;
struct List_AnimalDetail;

// The toy phone "PhoneMode", held upright with two tabs. The animal tab is a keypad of nine
// animals: a tap names the animal, the call key calls it (the last one tapped, else the first
// key), a ring-back tune rings twice, the animal answers twice with its voice and the phone
// hangs up by itself; left alone for 15 s, an animal of the keypad calls the child. The number
// tab is a pad of digit keys that play piano notes; its call key plays a nursery rhyme with
// nine animals below it, and its adult button opens the phone's choice of rhymes after a 3.5 s
// hold. Every pending step ends with the phone.
class PhoneMode : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr const char* kBadgeKey = "BadgeForRhymesSettings";
    static constexpr const char* kAdultScreen = "RhymesSettings";
    static constexpr const char* kNumberTemplate = "Prefabs/UIScreens/number_Phone";
    static constexpr int kKeys = 9;
    static constexpr double kHoldSeconds = 3.5;
    static constexpr double kClearAfterRelease = 1.5;

    // The live phone; a destroyed one reads as none.
    static inline engine::ClassWide<engine::Ref<PhoneMode>> Instance;

    // --- template settings ---
    std::shared_ptr<const PhoneModeImageScriptable> Animal_ImgScriptable;
    engine::Ref<engine::Animator> Switch_Animator;
    engine::Ref<engine::Button> Current_Btn;
    engine::Ref<engine::Object> Current_Screen;
    std::vector<engine::Ref<CallingScreen_Selection>> MainTabBtnSelect;
    std::vector<engine::Ref<engine::Image>> lstAnimalBtnImg;
    engine::Ref<engine::Image> callingImage;
    engine::Ref<engine::Object> Keypad_Animal_Panel;
    engine::Ref<engine::Object> Connected_AnimalCall_Panel;
    engine::Ref<engine::Object> calling_Animal_Panel;
    engine::Ref<engine::Text> received_Timer;
    engine::Ref<engine::Text> callingScreen_Timer;
    engine::Ref<engine::Object> Particle_PhoneScreenGlow;
    Clip CallPickUp;
    Clip CallEnd;
    std::vector<Clip> lstOutGoingCall_Tune;
    std::vector<Clip> lstInComingCall_Ringtone;
    // The number tab.
    engine::Ref<engine::Object> Loading_Panel;
    engine::Ref<engine::Object> btn_RhymesSettings_Toggle;
    std::vector<Clip> Piano_Sound;
    engine::Ref<engine::Text> txtDisplayRhymesName;
    engine::Ref<engine::Object> Txt_NumParent;
    std::vector<engine::Ref<engine::Image>> lstNumberAnimalBtnImg;
    engine::Ref<engine::Object> NumberModeNumberUpper;
    engine::Ref<engine::Object> NumberModeNumberLower;
    engine::Ref<engine::Object> RhymeModeNumberUpper;
    engine::Ref<engine::Object> RhymeModeNumberLower;
    engine::Ref<engine::Object> RhymesMoreDownload;
    engine::Ref<engine::Image> currentRhymesSprite;

    // --- the phone's own state ---
    // Screen height ÷ width in pixels at creation; 0 while the screen has no size.
    float AspectRatio = 0;
    int AUTO_CALL_TIME = 15;
    bool isRhymesMode = false;
    bool isRhymesScreen = false;
    std::string ClickedAnimalBtnName;
    std::vector<std::string> AnimalNames;
    std::vector<std::string> List_MainAnimals;
    std::vector<std::string> NumberAnimalNames;
    engine::Ref<engine::AudioSource> thisAudioSource;
    engine::Ref<engine::AudioSource> thisAnimationAudioSource;
    Clip Call_In_ComingSound;
    Clip Called_Animal_Sound;
    engine::Ref<engine::Object> Particle_RhymesScreenEdge;
    engine::Ref<engine::Object> Particle_Bubbles;
    engine::Ref<engine::Object> UserPressObject;
    bool isVibration = true;
    std::int64_t vibrateTime = 250;
    float callTimer = 0;

    // --- handlers bound to the template's controls ---
    void OnPhoneScreenChange_BtnClick(engine::Button* PhoneScreenChange_Btn);
    void OnAnimalBtnClick(engine::Object* clickedBtn);
    void OnCallingAnimalButton(engine::Object* thisTransform);
    void OnDisconnectCallAnimalButton(engine::Object* thisTransform);
    void OnConnectCall_IncomingScreen(engine::Object* thisTransform);
    void OnDisconnectCall_IncomingScreen(engine::Object* thisTransform);
    void OnNumberBtnClick(engine::Object* clickedBtn);
    void OnCallingNumberButton(engine::Object* clickedBtn);
    void OnDisconnectNumberButton(engine::Object* clickedBtn);
    void OnNumberAnimalBtnClick(engine::Object* clickedBtn);
    void OnMoreRhymesBtnClick(engine::Object* clickedBtn);
    void OnMoreRhymesBtnUp();

    // --- operations the tabs share ---
    void SetAnimalMode();
    void SetNumberAnimalMode();
    engine::Co ManagePhoneScreen(engine::Ref<engine::Button> btnObj);
    void ActionOn_Disconnecting_Animal_Call();
    void OnDisconnectCallAnimalButtonClick(bool isCallAnimationMode);
    void ResetTimer();
    engine::Co playSound(Clip clip, float delay);
    engine::Co playAnimalSound(Clip clip, float delay);
    void ButtonClickAnimation(engine::Object* thisTransform, bool isTextValue);
    void Keypad_Btn_Particle(engine::Object* Particle_Parent);
    void ButtonHighLightAnimation(engine::Object* thisTransform);
    void Stop_IdleAnimation_NumberBtn();
    void generate_NumberInScreen(int currentNumber);
    void CallingRhymes_Particle();
    void SetDefaultForNumberMode();
    void LoadingCancel();

    // The record of an animal; none for a name the list lacks.
    const List_AnimalDetail* recordOf(const std::string& animalName) const;
    // The keys a deal fills: nine, or fewer when the list holds fewer animals.
    int shownKeys() const;
    // "mm:ss" of the call timer: whole minutes modulo 60, whole seconds modulo 60.
    static std::string timerText(float seconds);
    // The picture name an image shows: the last part of its picture's path.
    static std::string pictureName(const engine::Image* image);

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // Named steps.
    void CallingAnimationButtonClick();
    void ConnectCall();
    void Call_Timer_ReceivedScreen();
    void Receiving_Call();
    void IncomingCallInvoke();
    void AcceptIncomingCall();
    void AnimalSoundInInvoke();
    void CallingNumberButtonClicked();
    void StartRhymesInMode();
    void autoCutCall();
    void callIdle_AnimationOnRhymesBtn();
    void MoreRhymesBtnClick();
    engine::Co CallingAnimalScreen();
    engine::Co playSoundFor_AnimalVoice();
    engine::Co HightLight_AnimalModeButtonAnimation();
    engine::Co _Vibrate();
    engine::Co pressLook(engine::Ref<engine::Object> key, bool isTextValue);

    void Vibrate_OnCall();
    void SetObjectWhenLoadingScreen();
    void startHighlight();
    void scheduleIncomingCall();
    void startIdleHighlight(double firstDelay);
    void trimDisplay();
    void endRhymeCall();
    void destroyRhymeEffects();
    // The deal of nine names from `pool` onto `images`; keys past the list's size are hidden.
    void deal(std::vector<std::string>& pool, std::vector<engine::Ref<engine::Image>>& images);
    void showAnimalPanels(bool keypad, bool connected, bool ringing);
    void showGlow(bool glow, bool inner);
    void fireButtonPress(engine::Object* key);
    Clip voiceOf(const std::string& animalName) const;
    void showPicture(const std::string& path);
    bool isPressedCurrentTab(const engine::Button* pressed) const;
    engine::Object* keyForHighlight(int position) const;
    static double lengthOf(const Clip& clip);
    // The upright body is 640 x 1136 units: a narrower or shorter canvas (a 2:1 screen gives
    // 568 x 1136) scales it down to fit whole.
    void fitBody();

    AdultHoldView holdView_{*this};
    // Each key's resting height, taken at its first press: a press moves it 10 units down and
    // back there, whatever layout placed it.
    std::map<const engine::Object*, float> restY_;
};
