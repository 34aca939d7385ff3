#pragma once

#include "engine/core/OwnedHook.h"

namespace engine {
class Object;
}

// What the parental gate calls in the screens built after it, once a parent has passed it (or
// when it closes). The library that owns a target sets its entry when its types are registered
// (`set("music", ...)`); one that adds to another's entry chains it. An entry left empty means
// that the target is not running: a correct entry then only closes the gate.
struct ParentSectionLinks {
    // The settings panel "Setting_Panel", just opened by the gate: selects the tab the opener
    // asked for, Setting_Panel_New::selectDisplayTab (Home 0, Shop 2, KidsApp 3).
    static inline engine::OwnedHook<void(engine::Object* panel, int tab)> settingsSelectDisplayTab{
        "settingsSelectDisplayTab"};
    // The image download screen "SelectCategoryForDownload", just opened by the gate:
    // SelectCategoryForDownload::OpenSettingsScreen with the routing value (Images or Videos).
    static inline engine::OwnedHook<void(engine::Object* screen, int route)>
        selectCategoryOpenSettingsScreen{"selectCategoryOpenSettingsScreen"};
    // True while the rhyme list is open (SelectRhymes.Instance) and waits for the gate
    // (isPasswordSectionCalledFromSelectRhyme).
    static inline engine::OwnedHook<bool()> selectRhymesAwaitsGate{"selectRhymesAwaitsGate"};
    // The rhyme download after a correct entry: clears the list's flag and the rhymes library's
    // isOpenParentSectionForDownloadRhymes, then SelectRhymes.ShowDownloadingPercantage().
    static inline engine::OwnedHook<void()> selectRhymesStartDownload{"selectRhymesStartDownload"};
    // The routings RhymesGamePlayMode and RhymesGamePlayMode_MoreRhymes:
    // RhymesModeGameplay.Instance->ParentSectionComplete() and
    // ParentSectionComplete_MoreRhymes() while a rhymes player is live.
    static inline engine::OwnedHook<void()> rhymesParentSectionComplete{
        "rhymesParentSectionComplete"};
    static inline engine::OwnedHook<void()> rhymesParentSectionCompleteMoreRhymes{
        "rhymesParentSectionCompleteMoreRhymes"};
    // The routing MusicRoom_InstrumentLock after a correct entry:
    // Gameplay_NewPianoMode.Instance->LockBtn() while a music room is live.
    static inline engine::OwnedHook<void()> musicRoomInstrumentLock{"musicRoomInstrumentLock"};
    // In keyboard mode, when the gate closes with the routing MusicRoom_InstrumentLock (after
    // any entry or none): the live music room's keyboard navigation is switched on again.
    static inline engine::OwnedHook<void()> enableMusicRoomNavigation{"enableMusicRoomNavigation"};
    // The share follow-up OurStoryHelp: NativeShareController.onNativeShareWithImage(), the
    // story share.
    static inline engine::OwnedHook<void()> onNativeShareWithImage{"onNativeShareWithImage"};
};
