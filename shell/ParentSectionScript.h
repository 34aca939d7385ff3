#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

// The parental gate "ParentSectionPopUp": four random digits written as words in the current
// language; an adult types them on the keypad (or a hardware keyboard). A correct entry closes
// the gate and routes to what the opener asked for; a wrong one does nothing. The opener sets
// `txtCurrentOpenScreen` and `isChildChange` right after opening it; the rest of the intent is
// in the game-UI state.
//
// The keypad's buttons are found and bound by their names: "Panel/Keypad/Btn_0" … "Btn_9"
// (each with a child text "Text" showing its digit), "Panel/Btn_Delete" and "Panel/Btn_Close".
class ParentSectionScript : public engine::Component {
  public:
    static constexpr int kDigits = 4;
    // The English digit names, index = digit; the challenge and the typed answer are made of
    // them, and "txt_digit_" + name is the shown word.
    static constexpr std::array<const char*, 10> numbers = {
        "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    // The time between a typed digit and its check, and the input gate after a pass.
    static constexpr double kCheckDelay = 0.2;
    static constexpr double kPassGate = 0.7;

    // The live gate; one at a time (a newer one replaces it).
    static inline engine::ClassWide<engine::Ref<ParentSectionScript>> Instance;

    // --- template settings ---
    engine::Ref<engine::Text> RandomPassword;          // the challenge
    engine::Ref<engine::Text> DisplayPassword;         // the digits typed so far
    engine::Ref<engine::Object> btn_DeleteEnterDigit;  // shown while a digit is typed
    engine::Ref<engine::Button> closeButton;

    // --- set by the opener ---
    // The settings tab to show afterwards ("ShopScreen", "MoreApps", or empty for home).
    std::string txtCurrentOpenScreen;
    // The gate was opened by the main menu's child chooser.
    bool isChildChange = false;

    // --- state ---
    std::string RandomTextReference;  // the expected answer: four names, no separators
    std::string PasswordToMatch;      // the typed answer, the same way
    int IsEnterDIgit = 0;             // digits typed, 0 to 4
    int CountWord = 0;                // names recorded
    std::array<int, kDigits> LastWordLength{};

    // Draws four digits from the engine's random source and shows their words.
    void GenerateRandomPassword();
    // A keypad button: its child text's digit goes on the display.
    void OnBtnNumPadPress(engine::Object* Numpad);
    // A hardware digit key: the same without the press bounce.
    void OnBtnNumPadPress(int Numpad);
    // Records a typed digit's name and starts a check.
    void ConcatString(const std::string& StringToConcat);
    // The delete button (none for the hardware Backspace key).
    void OnbtnDeleteEnterDigit(engine::Object* button);
    void OnCloseButtonPressed(engine::Object* button);
    // Closes this gate with one back step, or on its own when something was opened above it.
    void ClosePopup();
    // The check after every typed digit: routes when the answer is right.
    engine::Co OnCheckPasswordMatch();

    // The digits of the challenge now shown.
    const std::array<int, kDigits>& challenge() const { return challenge_; }
    // Whether this gate is the top screen; it reads keys and checks only then.
    bool isTopScreen() const;

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void bindKeypad();
    void typeDigit(int digit, engine::Object* button);
    void showDeleteButton(bool shown);
    void refreshDisplay();
    // The gate passed: closes it, then takes the first routing that applies.
    void route();
    std::string routeAfterPass();
    std::string switchChild();
    std::string routeShareFollowUp();
    std::string routeScreen();
    void drawAboveGate(const std::string& topName);

    std::array<int, kDigits> challenge_{};
    std::string display_;
    bool passed_ = false;
    std::vector<engine::Ref<engine::Button>> bound_;
};
