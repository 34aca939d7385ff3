/*
 * Drives the rating prompts from launch counts kept in preferences. Two seconds after the start
 * step, CheckReviewConditions arms the star prompt if its launch has come, or asks the store for a
 * handle if a review is pending. CallAfterClose turns the chosen stars into these counters: five
 * can make a review pending, one to four can schedule another prompt. DisplayReviewConditions uses
 * up a pending review once a handle is held, and the hooks let the screen stack query and launch
 * the review.
 */
#include "outreach/NativeReview_Manager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/services/DeviceProfile.h"
#include "engine/services/Reachability.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "outreach/ShopController.h"
#include "parents/Setting_Panel_New.h"
#include "shell/IntialHelpController.h"

namespace {

constexpr double kStartCheckDelay = 2.0;
constexpr double kLaunchDelay = 0.1;
constexpr int kDebugIncrement = 3;
// Five stars ask for the store again only this many launches after the last review.
constexpr int kLaunchesBetweenReviews = 10;

constexpr const char* kAutoLaunch = "AutoLaunchStarRatingLaunchCount";
constexpr const char* kArmed = "IsDisplayAutoLaunchStarRating";
constexpr const char* kPending = "ShouldShowNativeReview";
constexpr const char* kLastShown = "LastNativeReviewDisplayedInLaunchCount";
constexpr const char* kRateUsDone = "RateUsDone";
constexpr const char* kDislikes = "DisLikeCounter";
constexpr const char* kGivenStars = "GivenNumberOfStar";
constexpr const char* kAfterStory = "IsDisplayNativeReviewAfterOurstory";
constexpr const char* kNextShop = "NextDisplayShopCount";

engine::Preferences* prefs() {
    return engine::currentEngine().service<engine::Preferences>();
}

// Without a preferences service each counter reads as its fallback, and setPref drops the write.
int getPref(const char* key, int fallback) {
    engine::Preferences* p = prefs();
    return p ? p->getInt(key, fallback) : fallback;
}

void setPref(const char* key, int value) {
    engine::Preferences* p = prefs();
    if (!p) return;
    if (auto saved = p->setInt(key, value); !saved)
        engine::Log::error(std::string("The rating counter ") + key +
                           " was not saved: " + saved.error().message);
}

}  // namespace

bool NativeReview_Manager::reviewCountry() {
    return ShopController::IsValidCountryForNativeReview.get();
}

void NativeReview_Manager::serviceAwake() {
    nameAfterService();
    ScreenStackHooks& hooks = ScreenStackHooks::of(engine());
    // With no user controller the rating flow counts as enabled, the same choice
    // CheckReviewConditions makes.
    hooks.isRateUsFlowEnable = [] {
        MultiUserController* users = MultiUserController::cached();
        return !users || users->IsRateUsFlowEnable;
    };
    hooks.isValidCountryForNativeReview = [] { return reviewCountry(); };
    // The service is looked up on each call instead of being captured, so a hook that outlives it
    // answers false.
    hooks.isReviewRequestSuccess = [] {
        NativeReview_Manager* self = cached();
        return self && self->isRequestSuccess();
    };
    hooks.launchReviewFlow = [] {
        if (NativeReview_Manager* self = cached()) self->LaunchReviewFlow();
    };
    // invoke() refers to these steps by name, so the strings here and at the invoke() calls must
    // stay the same.
    bindMethod("CheckReviewConditions", [this] { CheckReviewConditions(); });
    bindMethod("launchWithHandle", [this] { launchWithHandle(); });
    // The story player's review after the story, 0.7 s after the player has gone.
    bindMethod("DisplayReviewConditions", [this] { (void)DisplayReviewConditions(); });
}

void NativeReview_Manager::start() {
    auto* device = engine().service<engine::DeviceProfile>();
    // For example, a first low rating on launch 2 schedules the next prompt for launch 5 in a
    // debug build, and for launch 9 with the default increment of 7.
    if (device && device->isDebugBuild()) {
        // A debug build reaches the next prompt sooner; the first one stays on launch 2.
        AutoLaunchStarRatingLaunchCountIncrement_NewUser = kDebugIncrement;
        AutoLaunchStarRatingLaunchCountIncrement_OldUser = kDebugIncrement;
        NewReviewFlowIntegratedVersionCode = 17;
    }
    invoke("CheckReviewConditions", kStartCheckDelay);
}

// Three sources in order of preference: the linked counter, the help controller's count, then the
// stored value, so a number comes back even when neither of the first two is there.
int NativeReview_Manager::launchNumber() const {
    if (const auto& link = ProfileLinks::launchCountForInitalHelp.get()) return link();
    if (IntialHelpController* help = IntialHelpController::cached()) return help->launchCount();
    return getPref(IntialHelpController::kLaunchCounter, 0);
}

void NativeReview_Manager::CheckReviewConditions() {
    MultiUserController* users = MultiUserController::cached();
    if (users && !users->IsRateUsFlowEnable) return;
    const int launch = launchNumber();
    // The launch has to match exactly: a prompt scheduled for launch 9 is not armed by a check on
    // launch 10. A pending review or a finished rating also keeps it unarmed.
    if (reviewCountry() && getPref(kPending, 0) == 0 && getPref(kRateUsDone, 0) == 0 &&
        getPref(kAutoLaunch, 0) == launch)
        setPref(kArmed, 1);
    // The handle lives only in memory while the pending mark is stored, so each start with a
    // pending review needs a new request.
    if (getPref(kPending, 0) == 1) RequestReviewFlow();
}

void NativeReview_Manager::RequestReviewFlow() {
    auto* reachability = engine().service<engine::Reachability>();
    if (!reachability || !reachability->isOnline()) return;
    auto* review = engine().service<engine::InAppReview>();
    if (!review) return;
    // The reply can arrive after this object has gone; the reference lets the callback notice that
    // and stop.
    engine::Ref<NativeReview_Manager> self(this);
    review->requestReviewHandle([self](engine::Result<engine::ReviewHandle> got) {
        if (!self) return;
        // A failed request leaves a handle from an earlier one held: it is still good.
        if (got) self->handle_ = *got;
    });
}

void NativeReview_Manager::LaunchReviewFlow() {
    invoke("launchWithHandle", kLaunchDelay);
}

void NativeReview_Manager::launchWithHandle() {
    if (!handle_) return;
    auto* review = engine().service<engine::InAppReview>();
    if (!review) return;
    // Copied out and cleared before the launch, so the handle counts as used whatever the store
    // does with it, and a second delayed call finds none.
    const engine::ReviewHandle handle = *handle_;
    handle_.reset();
    review->launchReview(handle, nullptr, "in-app review");
}

bool NativeReview_Manager::DisplayReviewConditions() {
    // When one of the three conditions is missing the counters stay untouched, so a later call can
    // still show the pending review.
    if (getPref(kPending, 0) != 1 || !isRequestSuccess() || !reviewCountry()) return false;
    if (StackManager* stack = StackManager::cached()) stack->OpenRateUS();
    const int launch = launchNumber();
    setPref(kPending, 0);
    setPref(kAfterStory, 2);
    setPref(kAutoLaunch, 0);
    setPref(kLastShown, launch);
    // A shop display due on this very launch moves to the next: on launch 2 the default of 2
    // becomes 3.
    if (getPref(kNextShop, 2) == launch) setPref(kNextShop, launch + 1);
    return true;
}

void NativeReview_Manager::CallAfterClose(int stars) {
    engine::Log::info("CallAfterClose : " + std::to_string(stars));
    const int launch = launchNumber();
    if (stars == 5) {
        setPref(kGivenStars, 5);
        const int last = getPref(kLastShown, 0);
        // Zero means no review has been recorded yet. After one on launch 5, five stars on launch
        // 14 (9 later) ask for nothing, and on launch 15 (10 later) they do.
        if (last == 0 || launch - last >= kLaunchesBetweenReviews) {
            // In a review country the mark stays set until DisplayReviewConditions clears it, so a
            // request that fails offline is made again at the next start.
            setPref(kPending, 1);
            if (reviewCountry()) {
                RequestReviewFlow();
            } else {
                // Elsewhere the store page stands in for the in-app review, so the launch is
                // recorded and the pending mark cleared at once.
                setPref(kLastShown, launch);
                setPref(kPending, 0);
                if (StackManager* stack = StackManager::cached()) stack->OpenStorePage();
            }
        }
        setPref(kAutoLaunch, 0);
        return;
    }
    // Closing without a choice (0) changes no counter, and neither does a low rating while no
    // settings panel is live.
    if (stars < 1 || stars > 4 || !Setting_Panel_New::Instance->get()) return;
    // Read before it is raised: the first low rating sees 0 and schedules one more prompt, while
    // later ones write 0 and leave none scheduled.
    const int dislikes = getPref(kDislikes, 0);
    setPref(kAutoLaunch,
            dislikes == 0 ? launch + AutoLaunchStarRatingLaunchCountIncrement_NewUser : 0);
    setPref(kDislikes, dislikes + 1);
    setPref(kGivenStars, stars);
}
