#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "foundation/effects/ParticleDespawnSignal.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class AppConfig;
class Object;
}  // namespace engine

// The game-UI state of the main stage: where screens leave their intent for the screen that
// opens next (which mode to start, where the parental gate routes, who opened the image
// download screen, which share follow-up is pending), and a few services every screen uses:
// the book transition into and out of a play mode, the internet test, the particle-clear
// event, the store rating link, the report toast and a second press bounce. Nothing here
// decides where to go; the launchers, pickers and the gate read and write these values.
class GameUIController : public Singleton<GameUIController> {
  public:
    // Where the parental gate goes after a correct entry.
    enum class NEXTSCREEN_FROMPARENTSECTION {
        SettingScreen = 0,
        WhyItsFree = 1,
        MoreApps = 2,
        Images = 3,
        Videos = 4,
        ShopScreen = 5,
        RhymesGamePlayMode = 6,
        RhymesGamePlayMode_MoreRhymes = 7,
        MusicRoom_InstrumentLock = 8,
    };
    // The share or outreach follow-up the gate handles before its screen routing.
    enum class NEXTOPEN_PARENTSHARESCREEN {
        SettingScreen = 0,
        NativeShare = 1,
        otherScreen = 2,
        MoreApps = 3,
        WhyItsFree = 4,
        OurStory = 5,
        OurStoryHelp = 6,
    };
    // Who opened the image download screen.
    enum class SELECTCATEGORY_OPENFROM { MainScreen = 0, SettingScreen = 1, None = 2 };

    // The store page prefix of the rating link; the app's package id follows.
    static constexpr const char* kRateUsPrefix = "market://details?id=";
    // Where the maker's endpoint takes feedback.
    static constexpr const char* kFeedbackPath = "/user_review/tarnwickproducts/usercomments.php";

    // --- stage settings ---
    // The parent of every screen created from a template.
    engine::Ref<engine::Object> UICanvas;
    // The report toast: a canvas with a child text "Text"; hidden until a report is answered.
    engine::Ref<engine::Object> ToastMessage;
    // The book: an object carrying Book_Animation.
    engine::Ref<engine::Object> LoadingBookAnimation;
    // Picture mode's sound-testing switch; only a debug build keeps it.
    bool isAPKforSoundTesting = false;

    // --- intent ---
    // The template name of the play mode to start ("PhoneMode", "PictureMode", …).
    std::string gameModeName;
    // The gameplay background n: "Prefabs/GamePlayBackground/Background-" + n, 1 to 4.
    int GamePlayBG = 1;
    // Picture mode's position in its sound-testing order.
    int CurrentIndexForSounds = 0;
    // The store rating link of this app; empty until the start step.
    std::string RateUsURL;
    NEXTOPEN_PARENTSHARESCREEN NextOpen_ParentShareScreen =
        NEXTOPEN_PARENTSHARESCREEN::SettingScreen;
    NEXTSCREEN_FROMPARENTSECTION nextScreen_fromParentSection =
        NEXTSCREEN_FROMPARENTSECTION::SettingScreen;
    static inline engine::ClassWide<SELECTCATEGORY_OPENFROM> _selectCategoryOpenFrom{
        SELECTCATEGORY_OPENFROM::MainScreen};

    // Raised at every opening of the book: every pooled effect that carries a despawner goes
    // back to its pool. The despawners of the effects layer join this same event.
    static inline engine::ClassWide<engine::Event<>>& onParticleDespawner =
        ParticleDespawnSignal::onParticleDespawner;

    // The book transition: closes the book over the screen and opens it again after the work
    // under it (entering: the mode content and its music; leaving: the screen change the
    // caller makes). Entering callers open "GamePlay" 0.8 s later themselves.
    void ShowBalloonAnimation(bool isStartGamePlay);
    // The platform reports carrier data or a local network; no request is made.
    bool isInternetAvailable();
    // Raises onParticleDespawner when anyone listens.
    void ParticleDespawnerCalled();

    // The report toast: "txt_ConnectionError" for a network error, else "txt_PostSuccess".
    void ShowReportTranslationToast(bool isNetworkError);
    void DisableReportTranslationToast();

    // The second press bounce: like the shared one, with peaks 1.12 in height and 1.2 in width.
    void Object_Scale_Animation(engine::Object* thisTransform, float SetDelay);

    // Stores the mode with the first background and closes the book into it.
    void setGameModeAndName(const std::string& modeName);

    // Posts the feedback form to the maker's endpoint (a setting, empty by default). An Error
    // when nothing was sent, so that no screen can tell a parent it arrived.
    engine::Status postuserfeedback(const std::string& feedback, const std::string& language);

  protected:
    void serviceAwake() override;
    void start() override;

  private:
    void linkLowerLayers();
};
