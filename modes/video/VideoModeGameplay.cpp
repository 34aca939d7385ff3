/*
 * Plays a looping list of videos, keeping one clip loaded and an index that LoadData moves on to
 * the video after it. Loading a clip reads the index; LoadData names that same video and only then
 * steps the index, so the two run as a pair in that order. A timer set by PlayVideo loads the next
 * clip shortly before the current one ends and calls the sequencer. When the shell's next event
 * arrives, the clip is named and started under a mask.
 */
#include "modes/video/VideoModeGameplay.h"

#include <algorithm>
#include <string>

#include "content/video/VideoAssetBundleManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "modes/picture/GamePlaySounds.h"
#include "modes/picture/PictureModeRepeatationManager.h"
#include "shell/GamePlayUI.h"

namespace {
constexpr double kMaskSeconds = 1.0;
}  // namespace

void VideoModeGameplay::awake() {
    bindMethod(kChangeVideo, [this] { StartAnimationForChangeVideo(); });
    currentVideoClipToPlay.reset();
    lstVideoPlayorder.clear();
    VideoAssetBundleManager* videos = VideoAssetBundleManager::cached();
    if (videos)
        for (const std::string& part :
             engine::parse::splitList(videos->gameplayVideoSequenceList, ','))
            if (auto id = engine::parse::toInt(part)) lstVideoPlayorder.push_back(*id);
    // A tapped id that the play order lacks starts at its beginning.
    const auto found = std::find(lstVideoPlayorder.begin(), lstVideoPlayorder.end(),
                                 videos ? videos->gameplayVideoClickId : 0);
    // With the order 4, 7, 9 and a tapped 7 the index is 1; the two calls below then load 7, name
    // it and leave the index at 2.
    currentPlayIndex = found == lstVideoPlayorder.end()
                           ? 0
                           : static_cast<std::int32_t>(found - lstVideoPlayorder.begin());
    preLoadClipForPlay();
    LoadData();
}

void VideoModeGameplay::onEnable() {
    GamePlayUI::OnGameStartEvent->join([this] { PlayVideo(); }, this);
    GamePlayUI::OnNextClickedEvent->join([this] { onNext(); }, this);
}

void VideoModeGameplay::onDisable() {
    GamePlayUI::OnGameStartEvent->leaveAll(this);
    GamePlayUI::OnNextClickedEvent->leaveAll(this);
}

void VideoModeGameplay::preLoadClipForPlay() {
    VideoAssetBundleManager* videos = VideoAssetBundleManager::cached();
    const auto at = static_cast<size_t>(currentPlayIndex);
    currentVideoClipToPlay = videos && at < lstVideoPlayorder.size()
                                 ? videos->getVideoFromDownloadAsset(lstVideoPlayorder[at])
                                 : nullptr;
}

// Names the video at the index and moves the index to the following one, wrapping from last to
// first. An empty order returns before the list is indexed, which would otherwise read past its
// end.
void VideoModeGameplay::LoadData() {
    GamePlayUI* shell = GamePlayUI::Instance->get();
    if (shell) shell->EnableCloseButton();
    VideoAssetBundleManager* videos = VideoAssetBundleManager::cached();
    if (lstVideoPlayorder.empty() || !videos) return;
    const std::int32_t id = lstVideoPlayorder[static_cast<size_t>(currentPlayIndex)];
    const auto& table = videos->lstVideoBundleDataDetails;
    // Stays -1 when the table has no row with this id, and is passed on like that.
    int position = -1;
    for (size_t p = 0; p < table.size(); ++p)
        if (table[p].Bundle_Id == id) {
            position = static_cast<int>(p);
            break;
        }
    if (shell) {
        shell->currentScreenItem = videos->getCurrentVideoItemName(position);
        // A video is named from the sound packs, not from the pack of the picture before.
        shell->currentScreenBundle.clear();
    }
    currentPlayIndex = currentPlayIndex + 1 >= static_cast<std::int32_t>(lstVideoPlayorder.size())
                           ? 0
                           : currentPlayIndex + 1;
}

// The limit keeps the timer's delay from going negative: a 5 s clip changes after 4.2 s, one of
// exactly 0.8 s after no delay.
bool VideoModeGameplay::playable(const std::shared_ptr<const engine::VideoClip>& clip) {
    return clip && clip->length() >= kHandOver;
}

void VideoModeGameplay::PlayVideo() {
    // Drops a change still pending from the previous clip, which would otherwise cut into this
    // one.
    cancelInvoke(kChangeVideo);
    // A clip that does not load, or is too short to hand over before its end, is passed over
    // for the next one; with none playable nothing is scheduled, so nothing spins.
    for (size_t tries = 0; !playable(currentVideoClipToPlay) && tries < lstVideoPlayorder.size();
         ++tries) {
        preLoadClipForPlay();
        LoadData();
    }
    GamePlayUI* shell = GamePlayUI::Instance->get();
    if (engine::Text* name = ItemName.get()) name->text = shell ? shell->currentScreenItem : "";
    engine::VideoPlayer* player = thisVideoplayer.get();
    const auto clip = currentVideoClipToPlay;
    if (!player || !playable(clip)) return;
    player->setClip(clip);
    player->play();
    invoke(kChangeVideo, clip->length() - kHandOver);
}

void VideoModeGameplay::StartAnimationForChangeVideo() {
    preLoadClipForPlay();
    if (auto* sequencer = PictureModeRepeatationManager::Instance->get())
        sequencer->StartNextVideoAnimation();
}

void VideoModeGameplay::onNext() {
    startCoroutine(kChangeSprite, StartAnimationForChangeSprite());
}

engine::Co VideoModeGameplay::StartAnimationForChangeSprite() {
    if (engine::Text* name = ItemName.get()) name->text.clear();
    if (engine::Object* mask = Animation_Mask.get()) mask->setActive(true);
    // Must come before PlayVideo, which copies the shell's item name into the label.
    LoadData();
    if (GamePlaySounds* sounds = GamePlaySounds::Instance->get())
        startCoroutine(sounds->PlayClip(sounds->TvSignal, 0));
    PlayVideo();
    // The new clip has already been started under the mask. The sequencer and the mask are looked
    // up after the wait because either may have gone during it.
    co_await engine::waitForSeconds(kMaskSeconds);
    if (auto* sequencer = PictureModeRepeatationManager::Instance->get())
        sequencer->onNextButtonStartSpineAnimation();
    if (engine::Object* mask = Animation_Mask.get()) mask->setActive(false);
}
