/*
 * Draws pictures from a working copy of the catalogue's play list and runs the change from one to
 * the next. Each draw publishes the item to the shell, where the narration finds out which clips
 * to fetch. A change clears the name, swaps the picture after a delay, waits for the shell's flag
 * that the television change is over, and then hands control to the sequencer for the next
 * narration.
 */
#include "modes/picture/Gameplay_PictureMode.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationExtention.h"
#include "modes/picture/GamePlaySounds.h"
#include "modes/picture/PictureModeRepeatationManager.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

void Gameplay_PictureMode::awake() {
    bindMethod(kSpawnRandomPicture, [this] { SpawnRandomPicture(); });
}

void Gameplay_PictureMode::onEnable() {
    GamePlayUI::OnNextClickedEvent->join([this] { OnNextClickedEvent(); }, this);
}

void Gameplay_PictureMode::onDisable() {
    GamePlayUI::OnNextClickedEvent->leaveAll(this);
}

void Gameplay_PictureMode::start() {
    // The catalogue's list must be filled before LoadData copies it at the end of this method.
    if (ObjectsCategoriesManager* catalogue = ObjectsCategoriesManager::cached())
        catalogue->LoadItemListInItemList();
    GameUIController* ui = GameUIController::cached();
    if (ui && ui->isAPKforSoundTesting) {
        ui->CurrentIndexForSounds = 0;
        for (const char* name : {"NextButton", "PrevoiusButton"})
            if (engine::Object* button = object()->find(name)) button->setActive(true);
    }
    LoadData();
}

// A copy is needed because drawing erases entries from it, while the catalogue's list must stay
// whole to refill the next cycle.
void Gameplay_PictureMode::copyPlayList() {
    ObjectsCategoriesManager* catalogue = ObjectsCategoriesManager::cached();
    lstOfitemsShownInGameplay =
        catalogue ? catalogue->lstOfObject : std::vector<DisplayPhotoDetails>{};
}

bool Gameplay_PictureMode::isPlayListEmpty() {
    ObjectsCategoriesManager* catalogue = ObjectsCategoriesManager::cached();
    // Asks the catalogue and not the working copy, which also runs empty at the end of an ordinary
    // cycle.
    return !catalogue || catalogue->lstOfObject.empty();
}

void Gameplay_PictureMode::LoadData() {
    copyPlayList();
    // An empty play list would make the draw start a new cycle, which draws again, without
    // end: the card stays empty and the child can still leave.
    if (lstOfitemsShownInGameplay.empty()) {
        if (engine::Object* picture = PictureImg ? PictureImg->object() : nullptr)
            picture->setActive(false);
        if (engine::Text* name = ItemName.get()) name->text.clear();
        if (GamePlayUI* shell = GamePlayUI::Instance->get()) shell->EnableCloseButton();
        return;
    }
    SpawnRandomPicture();
}

void Gameplay_PictureMode::SpawnRandomPicture() {
    engine::Image* image = PictureImg.get();
    if (image) image->object()->setActive(false);
    // The cycle is used up: LoadData refills the copy and calls back here once. The recursion ends
    // there, because LoadData returns without drawing when the refill is empty.
    if (lstOfitemsShownInGameplay.empty()) {
        LoadData();
        return;
    }
    const int count = static_cast<int>(lstOfitemsShownInGameplay.size());
    GameUIController* ui = GameUIController::cached();
    const bool testing = ui && ui->isAPKforSoundTesting;
    int index = 0;
    if (testing) {
        // The testing buttons move this index without a bound, so it is wrapped here: with 5
        // pictures, -1 becomes 4 and 5 becomes 0.
        if (ui->CurrentIndexForSounds < 0)
            ui->CurrentIndexForSounds = count - 1;
        else if (ui->CurrentIndexForSounds > count - 1)
            ui->CurrentIndexForSounds = 0;
        index = ui->CurrentIndexForSounds;
    } else {
        // The upper bound is exclusive, so the index stays within the list.
        index = engine().random().range(0, count);
    }
    const DisplayPhotoDetails entry = lstOfitemsShownInGameplay[static_cast<size_t>(index)];
    GamePlayUI* shell = GamePlayUI::Instance->get();
    if (shell) {
        // The sequencer's clip lookups read these two fields, so they must name the new picture
        // before its narration starts.
        shell->currentScreenItem = entry.PhotoName;
        shell->currentScreenBundle = entry.PhotoBundle;
    }
    if (image) {
        PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
        image->sprite = photos
                            ? photos->getSpriteFromDownloadAsset(entry.PhotoName, entry.PhotoBundle)
                            : nullptr;
        image->object()->setActive(true);
        // Comes after the sprite is assigned, since the native size is that of the sprite.
        image->setNativeSize();
    }
    if (engine::Text* name = ItemName.get())
        name->text = LocalizationExtention::GetTextFromID(entry.PhotoName);
    // Removing the drawn entry is what shows each picture once per cycle. Sound testing walks the
    // list by index and therefore needs it whole.
    if (!testing) lstOfitemsShownInGameplay.erase(lstOfitemsShownInGameplay.begin() + index);
    if (shell) shell->EnableCloseButton();
}

void Gameplay_PictureMode::OnNextClickedEvent() {
    // Nothing to change to: the narration never runs on an empty card, so neither does this.
    if (isPlayListEmpty()) return;
    startCoroutine(kChangeSprite, StartAnimationForChangeSprite());
}

engine::Co Gameplay_PictureMode::StartAnimationForChangeSprite() {
    if (engine::Object* mask = Animation_Mask.get()) mask->setActive(true);
    if (engine::Text* name = ItemName.get()) name->text.clear();
    // The swap comes 0.6 s in, while the wait after the change alone takes 1 s, so the new item is
    // in place before the sequencer narrates it.
    invoke(kSpawnRandomPicture, kPictureSwapDelay);
    if (GamePlaySounds* sounds = GamePlaySounds::Instance->get())
        startCoroutine(sounds->PlayClip(sounds->TvSignal, 0));
    // A missing shell counts as finished; otherwise this wait could never end. The sequencer sets
    // the flag in startTVAnim and lowers it again when the next narration starts.
    auto over = [] {
        GamePlayUI* shell = GamePlayUI::Instance->get();
        return !shell || shell->isTvAnimationOver;
    };
    co_await engine::waitUntil(over);
    co_await engine::waitForSeconds(kAfterChange);
    if (PictureModeRepeatationManager* sequencer = PictureModeRepeatationManager::Instance->get())
        sequencer->onNextButtonStartSpineAnimation();
    if (engine::Object* mask = Animation_Mask.get()) mask->setActive(false);
}

void Gameplay_PictureMode::EnableNextAndReplayButton() {
    // A change still in progress is stopped first, so that two sequences do not each wait and
    // start a narration.
    stopCoroutine(kChangeSprite);
    startCoroutine(kChangeSprite, StartAnimationForChangeSprite());
}
