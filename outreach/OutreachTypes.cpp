/*
 * Connects the outreach components to the engine and to the libraries that call into them.
 * registerOutreachTypes gives the component types to the registry, then fills function slots in
 * the link classes of the profile, main menu, download popup and parents libraries, and one slot
 * of NativeShareController. The lambdas written here look their service up when called, not when
 * installed, so they can be set before the service exists; while it is missing they return a
 * default or do nothing. registerOutreachSettings separately supplies the defaults which the
 * services read through AppConfig.
 */
#include "outreach/OutreachTypes.h"

#include "content/popups/DownloadPopupLinks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/AppConfig.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/StackManager.h"
#include "outreach/FollowUsInitialHelpPopup.h"
#include "outreach/MoreAppsInitialHelp.h"
#include "outreach/NativeReview_Manager.h"
#include "outreach/NativeShareController.h"
#include "outreach/ShopController.h"
#include "outreach/SpotAdsController.h"
#include "outreach/SpotAds_Screen.h"
#include "outreach/rating/RatingTypes.h"
#include "outreach/rating/starforgame.h"
#include "outreach/share/WayToSupportShare.h"
#include "outreach/share/WhyItsFree.h"
#include "outreach/shop/Setting_Shop.h"
#include "outreach/shop/ShopConformPopup.h"
#include "outreach/shop/ShopScreen.h"
#include "outreach/shop/ShopScreenAdBanner.h"
#include "outreach/story/OurStoryDownloadController.h"
#include "outreach/story/OurStory_Video.h"
#include "outreach/story/StoryTypes.h"
#include "parents/ParentsLinks.h"
#include "shell/MainScreenLinks.h"
#include "shell/ParentSectionLinks.h"

namespace {

// Needs both a live controller and the country flag. The flag starts false and is set in
// ShopController's start step, so between awake and start the shop still counts as not offered.
bool shopOffered() {
    return ShopController::Instance.get() && ShopController::IsValidCountryForShop.get();
}

void share(const std::string& appName, int place) {
    if (NativeShareController* s = NativeShareController::cached())
        s->onNativeShare(appName, place);
}

// Every route into outreach that another library calls, in one place.
void registerOutreachRoutes() {
    // The three values are matched to the members of ReviewCounts by position, so their order here
    // must follow the struct's. Without a review manager the caller gets a value-initialised
    // ReviewCounts.
    ProfileLinks::reviewCounts = [] {
        NativeReview_Manager* review = NativeReview_Manager::cached();
        if (!review) return ReviewCounts{};
        return ReviewCounts{review->AutoLaunchStarRatingLaunchCount,
                            review->AutoLaunchStarRatingLaunchCountIncrement_OldUser,
                            review->NewReviewFlowIntegratedVersionCode};
    };
    // The order of the && matters: the right side dereferences Instance, which shopOffered has
    // just tested.
    MainScreenLinks::isShowWayToSupportUs = [] {
        return shopOffered() && ShopController::Instance.get()->IsShowWayToSupportUS();
    };
    // The first get() reads the class-wide value, the second turns the Ref into a plain pointer
    // that can be null. Once the flag is set, isShowWayToSupportUs answers false even on a launch
    // in the list.
    MainScreenLinks::setShopAlreadyShow = [] {
        if (ShopController* shop = ShopController::Instance.get().get()) shop->IsAlreadyShow = true;
    };
    DownloadPopupLinks::isValidCountryForShop = [] { return shopOffered(); };
    DownloadPopupLinks::onNativeShare = share;
    ParentsLinks::isShopOffered = [] { return shopOffered(); };
    ParentsLinks::onNativeShare = share;
    // A missing manager gives false, so the caller sees "conditions not met" rather than an error.
    ParentsLinks::displayReviewConditions = [] {
        NativeReview_Manager* review = NativeReview_Manager::cached();
        return review && review->DisplayReviewConditions();
    };
    ParentsLinks::openStarForGame.set("outreach", starforgame::open);
    ParentsLinks::openApplicationInDevice = [](const std::string& key) {
        if (SpotAdsController* apps = SpotAdsController::cached())
            apps->OpenApplicationInDevice(key);
    };
    // An empty path means there is no video to share; the path is handed out only after the same
    // on-device test that isStoryVideoOnDevice uses below.
    NativeShareController::storyVideoOnDevice = [] {
        OurStoryDownloadController* story = OurStoryDownloadController::cached();
        return story && story->isVideoDownloadAtPath() ? story->videopath : std::string();
    };
    // Spawns the screen without testing that the video is on the device; that question is a
    // separate route, isStoryVideoOnDevice. The result is null when there is no StackManager.
    ParentsLinks::openStoryVideo.set("outreach", []() -> engine::Object* {
        StackManager* stack = StackManager::cached();
        return stack ? stack->SpawnUIScreen(OurStory_Video::kScreenName) : nullptr;
    });
    ParentsLinks::isStoryVideoOnDevice.set("outreach", [] {
        OurStoryDownloadController* story = OurStoryDownloadController::cached();
        return story && story->isVideoDownloadAtPath();
    });
    ParentSectionLinks::onNativeShareWithImage.set("outreach", [] {
        if (NativeShareController* s = NativeShareController::cached()) s->onNativeShareWithImage();
    });
}

// The featured-app view and the two first-run hints that point at the main menu's buttons.
void registerOtherAppsViews(engine::ComponentRegistry& registry) {
    // Each string is the name under which the registry knows the field, independent of the C++
    // member, so renaming a member does not require changing its string.
    registry.add<SpotAds_Screen>("SpotAds_Screen", [](engine::Fields<SpotAds_Screen>& f) {
        f.field("CurrentActiveGame", &SpotAds_Screen::CurrentActiveGame)
            .field("btnGameObjectPanel", &SpotAds_Screen::btnGameObjectPanel)
            .field("BigBaneerPanel", &SpotAds_Screen::BigBaneerPanel)
            .field("btnDownload", &SpotAds_Screen::btnDownload)
            .field("PlayNowTxtID", &SpotAds_Screen::PlayNowTxtID)
            .field("DownloadNowTxtID", &SpotAds_Screen::DownloadNowTxtID)
            .field("GoogleCategory", &SpotAds_Screen::GoogleCategory);
    });
    // Both hints take their fields from MenuButtonHint::describe, so a field added there reaches
    // both. The lambda is generic because the fields object has a different type for each
    // component.
    registry.add<MoreAppsInitialHelp>("MoreAppsInitialHelp",
                                      [](auto& f) { MenuButtonHint::describe(f); });
    registry.add<FollowUsInitialHelpPopup>("FollowUsInitialHelpPopup",
                                           [](auto& f) { MenuButtonHint::describe(f); });
}

}  // namespace

void registerOutreachTypes(engine::ComponentRegistry& registry) {
    registry.add<NativeReview_Manager>("NativeReview_Manager");
    registry.add<NativeShareController>("NativeShareController");
    registry.add<ShopController>("ShopController");
    registry.add<SpotAdsController>("SpotAdsController");
    registerOtherAppsViews(registry);
    registry.add<Setting_Shop>("Setting_Shop");
    registry.add<ShopScreen>("ShopScreen");
    registry.add<ShopConformPopup>("ShopConformPopup");
    registry.add<ShopScreenAdBanner>("ShopScreenAdBanner");
    registry.add<WayToSupportShare>("WayToSupportShare");
    registry.add<WhyItsFree>("WhyItsFree");
    registry.add<OurStoryDownloadController>("OurStoryDownloadController");
    registerOurStoryVideoType(registry);
    registerStoryTypes(registry);
    registerRatingTypes(registry);
    registerOutreachRoutes();
}

// The keys are constants of the classes that read them, so a default and its reader cannot drift
// apart in spelling.
void registerOutreachSettings(engine::AppConfig& config) {
    config.registerDefault(NativeShareController::kProductPageSetting,
                           "https://www.kidsapp.invalid/app");
    config.registerDefault(OurStoryDownloadController::kFileNameSetting,
                           OurStoryDownloadController::kDefaultFileName);
    config.registerDefault(ShopController::kBrandSearchSetting,
                           "https://www.kidsapp.invalid/shop/search");
    config.registerDefault(ShopController::kMerchandiseSetting,
                           "https://www.kidsapp.invalid/shop/merchandise");
    // This word passes through percentEncoded before it enters a store link. It holds letters
    // only, so it arrives there unchanged.
    config.registerDefault(SpotAdsController::kCampaignSetting, "KidsApp");
}
