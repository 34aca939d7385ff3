/*
 * Sends the user to the parental gate or one step back. Download unwinds the screens that led here
 * before opening the gate, while the back button removes only this popup.
 */
#include "content/popups/DownloadFromSettingScreenPopup.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/ui/Button.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"

using namespace downloadpopup;

void DownloadFromSettingScreenPopup::awake() {
    bindClick(downloadButton.get(), this, [this] { OnDownloadButtonClick(); });
    bindClick(backButton.get(), this, [this] { OnBackButtonPressed(); });
}

void DownloadFromSettingScreenPopup::onDestroy() {
    unbindClick(downloadButton.get(), this);
    unbindClick(backButton.get(), this);
}

void DownloadFromSettingScreenPopup::OnDownloadButtonClick() {
    if (!gateOpen()) return;
    click();
    using Next = GameUIController::NEXTSCREEN_FROMPARENTSECTION;
    const Next next = GameUIController::Instance()->nextScreen_fromParentSection;
    // Pictures: this popup, the sub-category download popup and the picker; videos: this popup
    // and the video picker.
    const int steps = next == Next::Videos ? 2 : next == Next::Images ? 3 : 0;
    // Images take three steps back and videos two. With another target the count is 0, so no step
    // is taken and the gate is opened with this popup still in place.
    for (int i = 0; i < steps; ++i) backStep(false);
    StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp");
    closeGate();
}

void DownloadFromSettingScreenPopup::OnBackButtonPressed() {
    if (!gateOpen()) return;
    click();
    backStep(false);
    closeGate();
}
