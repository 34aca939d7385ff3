#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "foundation/screens/Singleton.h"

// The app-wide input gate and the one reader of the back key. Every button handler returns at
// once while `canInput()` is false; a tap usually closes the gate for a short time so that a
// child's second tap does not act twice. The gate counts real time, so a paused game (time
// scale 0) still reopens it.
class InputController : public Singleton<InputController> {
  public:
    // The gate: true while input is accepted.
    static bool canInput() { return _canInput; }

    // While true the back key is ignored: the first-run help popup is up.
    bool IsIntialHelpEnable = false;

    // Raised with false when the back key goes down while the gate is open; the screen stack
    // listens while it is shown.
    static engine::ClassWide<engine::Event<bool>> OnBackButtonPressedEvent;

    // Closes the gate for `delay` seconds of real time. A later call replaces the pending
    // re-opening, also when it is shorter.
    void DisableInputForDelay(double delay);
    // The same, on keyboard paths.
    void DisableInputForDelayKeyBoard(double delay);
    // Closes the gate until EnableInput; cancels any pending re-opening.
    void DisableInput();
    // Opens the gate now; cancels any pending re-opening.
    void EnableInput();

    // The re-opening sequence: opens the gate once real time reaches now + delay (checked now
    // and then once a frame, so a delay of zero or less opens it within the call).
    engine::Co EnableInputAfterDelay(double delay);

    // What a back-key press does: raises OnBackButtonPressedEvent(false) when the gate is open,
    // the help popup is not up and someone listens; otherwise the press is dropped.
    void handleBackKey();

  protected:
    void update() override;

  private:
    static engine::ClassWide<bool> _canInput;
};
