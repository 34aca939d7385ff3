/*
 * Makes the rhyme screens known to the engine and connects outside callers to them. The first
 * function registers component types with the field names through which their members are filled.
 * The second installs callbacks into the parental gate's links and the main screen's links. Those
 * callbacks find their target when they run, by the live instance or by the object handed in, and
 * do nothing to a screen that is absent.
 */
#include "music/rhymes/RhymesPlayerTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "music/rhymes/DeleteRhymes.h"
#include "music/rhymes/DeleteRhymesDataPopup.h"
#include "music/rhymes/RhymesDeletePopup.h"
#include "music/rhymes/RhymesHoldButton.h"
#include "music/rhymes/RhymesModeGameplay.h"
#include "music/rhymes/RhymesSetting.h"
#include "music/rhymes/SelectRhymes.h"
#include "shell/MainScreenLinks.h"
#include "shell/ParentSectionLinks.h"

namespace {
// The library that registers the routes below.
constexpr const char* kOwner = "music";

// Registers a delete list whose fields all belong to the shared base RhymesDeleteList, so L has to
// derive from it. The caller passes the name of the close button's field because the two lists
// name it differently. The lambda keeps the bare pointer `close`, not a copy of the text, so pass
// a string literal or something that lives as long.
template <class L>
void registerDeleteList(engine::ComponentRegistry& registry, const char* type, const char* close) {
    registry.add<L>(type, [close](engine::Fields<L>& f) {
        f.field("RhymesContainer", &RhymesDeleteList::RhymesContainer)
            .field("rowTemplate", &RhymesDeleteList::rowTemplate)
            .field("NoRhymesText", &RhymesDeleteList::NoRhymesText)
            .field("ScrollView", &RhymesDeleteList::ScrollView)
            .field("ScrollContent", &RhymesDeleteList::ScrollContent)
            .field(close, &RhymesDeleteList::closeButton);
    });
}
}  // namespace

void registerRhymesPlayerTypes(engine::ComponentRegistry& registry) {
    using P = RhymesModeGameplay;
    // The field names are plain strings and do not follow a renamed member. Keep their spelling,
    // odd ones such as "PrevoiusBtn" included, in step with the data that names them.
    registry.add<P>("RhymesModeGameplay", [](engine::Fields<P>& f) {
        f.field("CurrentRhymes", &P::CurrentRhymes)
            .field("RhymesName", &P::RhymesName)
            .field("thisAudioSource", &P::thisAudioSource)
            .field("pauseBtn", &P::pauseBtn)
            .field("playBtn", &P::playBtn)
            .field("NextBtn", &P::NextBtn)
            .field("PrevoiusBtn", &P::PrevoiusBtn)
            .field("ProgressBarParent", &P::ProgressBarParent)
            .field("BubbleParticle", &P::BubbleParticle)
            .field("StarPaticle", &P::StarPaticle)
            .field("ShineParticle", &P::ShineParticle)
            .field("notificationIconObj", &P::notificationIconObj)
            .field("BottomPanel", &P::BottomPanel)
            .field("LockBtnObj", &P::LockBtnObj)
            .field("btnMoreRhymes", &P::btnMoreRhymes)
            .field("btn_MoreRhymes_Toggle", &P::btn_MoreRhymes_Toggle);
    });
    registry.add<RhymesHoldButton>("RhymesHoldButton", [](engine::Fields<RhymesHoldButton>& f) {
        f.field("player", &RhymesHoldButton::player).field("kind", &RhymesHoldButton::kind);
    });
    using L = SelectRhymes;
    registry.add<L>("SelectRhymes", [](engine::Fields<L>& f) {
        f.field("ScrollView", &L::ScrollView)
            .field("AllRhymesScrollContent", &L::AllRhymesScrollContent)
            .field("favoriteScroll", &L::favoriteScroll)
            .field("FavoriteRhymesContainer", &L::FavoriteRhymesContainer)
            .field("defaultItem", &L::defaultItem)
            .field("btnAllRhymes", &L::btnAllRhymes)
            .field("btnFavoriteRhymes", &L::btnFavoriteRhymes)
            .field("btnClose", &L::btnClose)
            .field("btnDelete", &L::btnDelete)
            .field("favoritePlayerTextObj", &L::favoritePlayerTextObj)
            .field("FavoriteCenterObj", &L::FavoriteCenterObj)
            .field("favoriteUserTitleTxt", &L::favoriteUserTitleTxt)
            .field("FavoriteCenterTxt", &L::FavoriteCenterTxt);
    });
    // Both names, "btnClose" here and "BackBtn_Rect" below, fill the same member, closeButton.
    registerDeleteList<DeleteRhymes>(registry, "DeleteRhymes", "btnClose");
    registerDeleteList<RhymesDeletePopup>(registry, "RhymesDeletePopup", "BackBtn_Rect");
    registry.add<DeleteRhymesDataPopup>("DeleteRhymesDataPopup");
    using S = RhymesSetting;
    registry.add<S>("RhymesSetting", [](engine::Fields<S>& f) {
        f.field("RhymesContainer", &S::RhymesContainer)
            .field("defaultRhymesObject", &S::defaultRhymesObject)
            .field("ScrollView", &S::ScrollView)
            .field("ScrollContent", &S::ScrollContent)
            .field("DeleteBtn_Rect", &S::DeleteBtn_Rect)
            .field("BackBtn_Rect", &S::BackBtn_Rect);
    });
}

// The callbacks capture no screen, so the routes can be set before a player or list exists and
// stay valid when one is destroyed and another takes its place.
void registerRhymesRoutes() {
    // Without a live list the answer is false, so the gate is not taken as opened from the rhyme
    // list.
    ParentSectionLinks::selectRhymesAwaitsGate.set(kOwner, [] {
        SelectRhymes* list = SelectRhymes::instance();
        return list && list->isPasswordSectionCalledFromSelectRhyme;
    });
    // After the library's own part (the gate is passed for this visit), the list starts the
    // download its tap asked for.
    ParentSectionLinks::selectRhymesStartDownload.chain(
        kOwner, [](const std::function<void()>& libraryPart) {
            // The library's part runs even when the list has gone.
            libraryPart();
            if (SelectRhymes* list = SelectRhymes::instance()) {
                // The flag is cleared before the download display starts, so
                // selectRhymesAwaitsGate no longer answers true for a request that has been
                // served.
                list->isPasswordSectionCalledFromSelectRhyme = false;
                list->ShowDownloadingPercantage();
            }
        });
    // The two completions stay separate because the player does different work after each: one
    // follows the lock button, the other the more-rhymes button.
    ParentSectionLinks::rhymesParentSectionComplete.set(kOwner, [] {
        if (RhymesModeGameplay* player = RhymesModeGameplay::instance())
            player->ParentSectionComplete();
    });
    ParentSectionLinks::rhymesParentSectionCompleteMoreRhymes.set(kOwner, [] {
        if (RhymesModeGameplay* player = RhymesModeGameplay::instance())
            player->ParentSectionComplete_MoreRhymes();
    });
    // This link is a plain assignment without an owner name, unlike the gate's links above. It
    // works on the list object it is given, not on the live instance. The flag is set even if the
    // button is missing, and the button is hidden at once as well, so a list already on screen
    // changes too.
    MainScreenLinks::disableSelectRhymesDelete = [](engine::Object* list) {
        if (!list) return;
        if (auto* l = list->getComponent<SelectRhymes>()) {
            l->isDisableDeleteButton = true;
            if (engine::Object* del = l->btnDelete.get()) del->setActive(false);
        }
    };
}
