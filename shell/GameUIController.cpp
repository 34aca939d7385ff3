/*
 * Keeps what one screen leaves for the next and hands part of it to the screen stack and the music
 * through function links, which are filled on awake. The start step then completes the rating link
 * and resets the parental gate's route. Choosing a play mode stores its name and background first
 * and closes the book afterwards, so the transition works on the new values. A missing object or
 * service does not stop a call: it returns early, logs, or gives an empty or negative answer.
 */
#include "shell/GameUIController.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/DeviceProfile.h"
#include "engine/services/Reachability.h"
#include "engine/services/WebForm.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "shell/Book_Animation.h"

namespace {

// The facts the feedback form carries about this build.
constexpr const char* kProductName = "Kids Play and Learn";
// A fixed text that is not read from the device profile, so the version sent with feedback changes
// only when it is edited here.
constexpr const char* kAppVersion = "1.0.0";
constexpr const char* kPlatform = "Google";

}  // namespace

void GameUIController::serviceAwake() {
    nameAfterService();
    linkLowerLayers();
}

// The screen stack and the music ask for this state through links; each looks up the live
// instance on every call, so that a destroyed one is never reached.
void GameUIController::linkLowerLayers() {
    ScreenStackHooks& hooks = ScreenStackHooks::of(engine());
    hooks.uiCanvas = []() -> engine::Object* {
        GameUIController* self = cached();
        return self ? self->UICanvas.get() : nullptr;
    };
    hooks.showBalloonAnimation = [](bool isOpen) {
        if (GameUIController* self = cached()) self->ShowBalloonAnimation(isOpen);
    };
    hooks.rateUsURL = [] {
        GameUIController* self = cached();
        return self ? self->RateUsURL : std::string();
    };
    // The music gets an empty name both before a mode is chosen and when no controller lives; it
    // cannot tell the two apart.
    AudioLinks::gameModeName = [] {
        GameUIController* self = cached();
        return self ? self->gameModeName : std::string();
    };
}

void GameUIController::start() {
    const auto* device = engine().service<engine::DeviceProfile>();
    if (device) {
        RateUsURL = kRateUsPrefix + device->packageId();
    } else {
        engine::Log::error("No device profile: the rating link stays empty");
    }
    // Overwrites a route set before the start step, so callers must choose theirs later than that.
    nextScreen_fromParentSection = NEXTSCREEN_FROMPARENTSECTION::SettingScreen;
    // A release build never runs picture mode's sound-testing order, whatever the stage says.
    if (!device || !device->isDebugBuild()) isAPKforSoundTesting = false;
}

void GameUIController::ShowBalloonAnimation(bool isStartGamePlay) {
    Book_Animation* book = nullptr;
    if (engine::Object* o = LoadingBookAnimation.get()) book = o->getComponent<Book_Animation>();
    // The book set on the stage comes first. The fallback search covers active objects only, so a
    // book that starts inactive has to be set in LoadingBookAnimation. Callers get no result; a
    // missing book shows only in the log.
    if (!book) book = engine().stage().findFirstActive<Book_Animation>();
    if (!book) {
        engine::Log::error("No book to close over the screen");
        return;
    }
    book->CloseBook(true, isStartGamePlay);
}

bool GameUIController::isInternetAvailable() {
    const auto* reachability = engine().service<engine::Reachability>();
    return reachability && reachability->isOnline();
}

void GameUIController::ParticleDespawnerCalled() {
    if (onParticleDespawner->count() > 0) onParticleDespawner->raise();
}

void GameUIController::ShowReportTranslationToast(bool isNetworkError) {
    engine::Object* toast = ToastMessage.get();
    if (!toast) return;
    // The text is set before the toast turns active, so the former message does not flash up.
    // Without the child or its text component the toast still opens, with the text it already had.
    if (engine::Object* label = toast->find("Text"))
        if (auto* text = label->getComponent<engine::Text>())
            text->text = LocaleManager::Instance()->GetTextFromID(
                isNetworkError ? "txt_ConnectionError" : "txt_PostSuccess");
    toast->setActive(true);
}

void GameUIController::DisableReportTranslationToast() {
    if (engine::Object* toast = ToastMessage.get()) toast->setActive(false);
}

void GameUIController::Object_Scale_Animation(engine::Object* thisTransform, float SetDelay) {
    if (!thisTransform) return;
    // Start times and durations are both multiplied by it, which keeps the stages joined. A larger
    // value is slower: 2 would stretch the 0.3 s bounce to 0.6 s.
    constexpr double speed = 1;  // scales every duration of the bounce
    engine::Object& o = *thisTransform;
    engine::Sequence& s = engine::newSequence(o.engine());
    s.setTarget(&o);
    s.setDelay(SetDelay);
    s.insert(0, engine::doScale(o, 0.96f, 0.05 * speed));
    // Height and width then stretch and settle side by side; both end 0.3 s in.
    s.insert(0.05 * speed, engine::doScaleY(o, 1.12f, 0.07 * speed));
    // Height peaks at 0.12 s and width at 0.20 s, and each settles from its own peak until 0.30 s.
    // The end scale is 1 whatever scale the object had before.
    s.insert(0.12 * speed, engine::doScaleY(o, 1.0f, 0.18 * speed));
    s.insert(0.05 * speed, engine::doScaleX(o, 1.2f, 0.15 * speed));
    s.insert(0.20 * speed, engine::doScaleX(o, 1.0f, 0.1 * speed));
}

void GameUIController::setGameModeAndName(const std::string& modeName) {
    // The name is stored unchecked, and before the book closes, because the music and the work
    // under the book read it during the transition. An earlier background choice is lost here.
    gameModeName = modeName;
    GamePlayBG = 1;
    ShowBalloonAnimation(true);
}

engine::Status GameUIController::postuserfeedback(const std::string& feedback,
                                                  const std::string& language) {
    auto* form = engine().service<engine::WebForm>();
    if (!form) {
        engine::Log::error("No web form service: the feedback is not sent");
        return engine::Error{"no web form service"};
    }
    // Stays empty without a device profile, and the form is still sent. Release text "13" with
    // level 33 gives "Android OS 13 / API-33".
    std::string os;
    if (const auto* device = engine().service<engine::DeviceProfile>())
        os = "Android OS " + device->releaseText() + " / API-" + std::to_string(device->sdkLevel());
    return form->post(kFeedbackPath,
                      {{"Comment", feedback},
                       {"appname", kProductName},
                       {"language", language},
                       {"AppVersion", kAppVersion},
                       {"OS", os},
                       {"platform", kPlatform},
                       {"Model", ""},
                       {"isPaying", "0"}},
                      "translation report");
}
