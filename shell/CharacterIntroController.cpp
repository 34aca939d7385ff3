/*
 * Runs timed series of character entrances on the main menu, driven by one named delayed call and
 * by the stack's screen announcements. Starting a series fills a queue of names and arms the call;
 * each firing takes one name off the queue and plays it, through the shared lion or a freshly
 * spawned rabbit. The end of a turn comes back through AgainCounterForAnimation, which arms the
 * next turn or closes the series. Screen announcements are ignored while a turn plays, so a change
 * of screen alone does not end it here.
 */
#include "shell/CharacterIntroController.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/audio/SoundClip.h"
#include "foundation/screens/InstanceClaim.h"
#include "foundation/screens/StackManager.h"
#include "shell/LionSpineMainScreenController.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenLinks.h"
#include "shell/MainScreenRabbit.h"

namespace {

// The name awake binds to the method; arming, cancelling and the pending check must all use this
// same string.
constexpr const char* kStartFirstAnimation = "StartFirstAnimation";
constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kLion = "Lion";
constexpr const char* kRabbit = "Rabbit";
constexpr const char* kRabbitTemplate = "Prefabs/Rabbit_Spine";

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// A duplicate that loses the claim returns before binding the delayed call or filling the tables.
void CharacterIntroController::awake() {
    if (!claimInstance(Instance, this)) return;
    bindMethod(kStartFirstAnimation, [this] { StartFirstAnimation(); });
    setDataOfVideo();
}

// The joined handler captures a raw this, so it has to leave the event before the object goes. A
// controller that has not started a series has not joined and skips this.
void CharacterIntroController::onDestroy() {
    if (isEventRegister) StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
    isEventRegister = false;
}

void CharacterIntroController::setDataOfVideo() {
    lstCharacterIntroData = {{1, kLion, "Borrin", false}, {2, kRabbit, "Nessa", false}};
    lstAnimationLocation = {"Main_Right", "Main_Right"};
}

// Without a stack the name is empty, which differs from kMainScreen, so nothing gets armed.
std::string CharacterIntroController::topScreenName() const {
    StackManager* stack = StackManager::cached();
    return stack ? stack->GetPeekScreenName() : std::string();
}

// Cancelling first keeps a single call pending and counts the delay from now.
void CharacterIntroController::arm(double delay) {
    cancelInvoke(kStartFirstAnimation);
    invoke(kStartFirstAnimation, delay);
}

// Builds the next series from the last one. The flags must be computed before the lists are
// cleared, because lstDisplayCharacterName still holds who appeared last time.
void CharacterIntroController::ResetShowAnimation() {
    for (CharacterIntroDetails& record : lstCharacterIntroData)
        record.isShowMainScreen = contains(lstDisplayCharacterName, record.Character_Name) ||
                                  record.Character_Name == kLion;
    lstCharacterName.clear();
    lstDisplayCharacterName.clear();
    const auto room = [this] {
        return static_cast<int>(lstCharacterName.size()) < CurrentDisplayPlaceCount;
    };
    // The lion goes in first, so index 0 is the lion whenever both names are queued;
    // StartFirstAnimation relies on that. If the splash screen has shown it, the queue is just the
    // rabbit.
    if (!isLionShowInSplashScreen) lstCharacterName.push_back(kLion);
    // Two passes put characters absent from the last series ahead of those already shown. With the
    // lion queued and 2 places there is room for one more, so the rabbit gets in on the second
    // pass even if it appeared last time.
    for (bool shown : {false, true})
        for (const CharacterIntroDetails& record : lstCharacterIntroData)
            if (room() && record.Character_Name != kLion && record.isShowMainScreen == shown)
                lstCharacterName.push_back(record.Character_Name);
    // Playing uses this copy up from the front, so each series needs a fresh one.
    lstDisplayAnimationLocation = lstAnimationLocation;
}

void CharacterIntroController::StartAnimationFromMainScreen() {
    // The controller outlives a series, so it joins once; joining at each start would run the
    // handler several times per announcement.
    if (!isEventRegister) {
        isEventRegister = true;
        StackManager::OnScreenStatusUpdatedEvent->join(
            [this](bool isStatus, std::string screenName) {
                OnScreenStatusUpdatedEventFire(isStatus, screenName);
            },
            this);
    }
    isAnyOtherAnimationWorking = false;
    playing_.clear();
    ResetShowAnimation();
    startMainScreenAnimation = true;
    cancelInvoke(kStartFirstAnimation);
    armedOnMenu_ = false;
    // With another screen on top nothing is armed here; the announcement of the main menu then
    // arms the longer kNextDelay instead.
    if (topScreenName() == kMainScreen) {
        invoke(kStartFirstAnimation, kFirstDelay);
        armedOnMenu_ = true;
    }
}

void CharacterIntroController::StartFirstAnimation() {
    armedOnMenu_ = false;
    if (lstCharacterName.empty()) return;
    size_t chosen = 0;
    // Two names left means this is the first turn of a full series. firstShowCharName starts as
    // the rabbit, so series one picks index 0, the lion, and stores it; series two then picks
    // index 1, the rabbit. The second turn has one name left and takes index 0, and a series of
    // one leaves the alternation untouched.
    if (lstCharacterName.size() == 2) {
        const bool lionLedLast = firstShowCharName == kLion;
        chosen = lionLedLast ? 1 : 0;
        firstShowCharName = lionLedLast ? kRabbit : kLion;
    }
    if (engine::Object* previous = Current_Spine.get()) engine::Object::destroy(previous);
    Current_Spine = {};
    const std::string name = lstCharacterName[chosen];
    lstCharacterName.erase(lstCharacterName.begin() + static_cast<std::ptrdiff_t>(chosen));
    lstDisplayCharacterName.push_back(name);
    // Set before the character starts: the paths below that find nobody to play call
    // AgainCounterForAnimation, which returns at once while this is false, and the series would
    // stall.
    isAnyOtherAnimationWorking = true;
    playing_ = name;
    engine::Log::info("CharacterIntro: walk-on " + name);

    if (name == kLion) {
        LionSpineMainScreenController* lion = LionSpineMainScreenController::Instance->get();
        if (lion)
            lion->onMainScreenLaunchCondtition();
        else
            AgainCounterForAnimation();  // no lion on the menu: the turn ends at once
        return;
    }

    engine::Object* rabbit = nullptr;
    if (StackManager* stack = StackManager::cached())
        rabbit = stack->SpawnPrefabFromResources(kRabbitTemplate, false, nullptr, true);
    MainScreenRabbit* walker = rabbit ? rabbit->getComponent<MainScreenRabbit>() : nullptr;
    if (!walker) {
        // Nothing to walk on: the step ends at once rather than leaving the series hanging.
        if (rabbit) engine::Object::destroy(rabbit);
        AgainCounterForAnimation();
        return;
    }
    // Set for the rabbit only. StopAnimationFromMainScreen reads a running turn with an empty
    // Current_Spine as the lion's.
    Current_Spine = engine::Ref<engine::Object>(rabbit);
    rabbit->setName("Other_Spine");
    std::string place;
    if (!lstDisplayAnimationLocation.empty()) {
        place = lstDisplayAnimationLocation.front();
        lstDisplayAnimationLocation.erase(lstDisplayAnimationLocation.begin());
    }
    if (MainScreen* menu = MainScreen::Instance->get())
        menu->characterDisplayInMainScreen(rabbit, place);
    rabbit->transform().localScale = {0.6f, 0.6f, 0.6f};
    rabbit->setActive(true);
    walker->startCharacterAnimation(name, place);
}

void CharacterIntroController::AgainCounterForAnimation() {
    // Only the walk-on that is playing can end; a stray end must not start another one.
    if (!isAnyOtherAnimationWorking) return;
    Current_Spine = {};
    isAnyOtherAnimationWorking = false;
    engine::Log::info("CharacterIntro: walk-on " + playing_ + " ended");
    playing_.clear();
    // An empty queue ends the series; clearing the flag keeps later screen announcements from
    // arming another turn.
    if (lstCharacterName.empty()) {
        startMainScreenAnimation = false;
        return;
    }
    // If another screen is on top, the wait starts when the main menu is next announced.
    if (topScreenName() == kMainScreen) arm(kNextDelay);
}

bool CharacterIntroController::isLionTurnPlaying() const {
    return isAnyOtherAnimationWorking && playing_ == kLion;
}

void CharacterIntroController::OnScreenStatusUpdatedEventFire(bool /*isStatus*/,
                                                              const std::string& screenName) {
    if (!startMainScreenAnimation || isAnyOtherAnimationWorking) return;
    // The flag is used up by the first announcement, so only that one leaves the timer alone. A
    // series started at 0 s is due at 4 s; an announcement at 0.1 s keeps that, while a second one
    // at 1 s moves it to 11 s.
    const bool keep = armedOnMenu_ && isInvoking(kStartFirstAnimation);
    armedOnMenu_ = false;
    // Matches the name anywhere in the announced text, unlike the exact comparison with the top
    // screen's name elsewhere.
    if (screenName.find(kMainScreen) == std::string::npos) {
        cancelInvoke(kStartFirstAnimation);
        return;
    }
    if (keep) return;  // armed with the menu on top just now: no screen came in between
    arm(kNextDelay);
}

// Ends the series in mid-turn or in mid-wait. The queue can stay as it is, since the next start
// rebuilds it, and firstShowCharName is kept so the alternation carries on.
void CharacterIntroController::StopAnimationFromMainScreen() {
    startMainScreenAnimation = false;
    isLionShowInSplashScreen = false;
    armedOnMenu_ = false;
    cancelInvoke(kStartFirstAnimation);
    // Must be worked out before the fields below are cleared. The lion is not spawned here, so it
    // is reset, whereas the rabbit is destroyed.
    const bool lionTurn = isAnyOtherAnimationWorking && !Current_Spine.get();
    if (engine::Object* rabbit = Current_Spine.get()) engine::Object::destroy(rabbit);
    if (lionTurn)
        if (LionSpineMainScreenController* lion = LionSpineMainScreenController::Instance->get())
            lion->LionAnimationResetIntro();
    Current_Spine = {};
    isAnyOtherAnimationWorking = false;
    playing_.clear();
}

void registerCharacterIntroTypes(engine::ComponentRegistry& registry) {
    registry.add<CharacterIntroController>(
        "CharacterIntroController", [](engine::Fields<CharacterIntroController>& f) {
            f.field("isLionShowInSplashScreen",
                    &CharacterIntroController::isLionShowInSplashScreen);
        });
    registry.add<LionSpineMainScreenController>(
        "LionSpineMainScreenController", [](engine::Fields<LionSpineMainScreenController>& f) {
            f.field("LionSpineSkeletonGraphics",
                    &LionSpineMainScreenController::LionSpineSkeletonGraphics)
                .custom("LionIntro",
                        [](LionSpineMainScreenController& c, std::string_view v) {
                            return SoundClip::assign(c.LionIntro, v);
                        })
                .custom("LionLaugh", [](LionSpineMainScreenController& c, std::string_view v) {
                    return SoundClip::assign(c.LionLaugh, v);
                });
        });
    registry.add<MainScreenRabbit>("MainScreenRabbit", [](engine::Fields<MainScreenRabbit>& f) {
        f.custom("Rabbit_Sound", [](MainScreenRabbit& c, std::string_view v) {
             return SoundClip::assign(c.Rabbit_Sound, v);
         }).custom("RabbitLaugh", [](MainScreenRabbit& c, std::string_view v) {
            return SoundClip::assign(c.RabbitLaugh, v);
        });
    });
    // The links look the controller up at each call, so they can be set before one exists and do
    // nothing until then.
    MainScreenLinks::StartAnimationFromMainScreen = [] {
        if (CharacterIntroController* c = CharacterIntroController::Instance->get())
            c->StartAnimationFromMainScreen();
    };
    MainScreenLinks::StopAnimationFromMainScreen = [] {
        if (CharacterIntroController* c = CharacterIntroController::Instance->get())
            c->StopAnimationFromMainScreen();
    };
}
