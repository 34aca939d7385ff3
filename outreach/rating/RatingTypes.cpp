/*
 * Ties the rating components to the names and fields that templates use. Each entry pairs a type
 * name with a function that lists the settable fields, and each field pairs a string with a member
 * pointer. State that changes while a popup runs is left out and starts from the defaults in its
 * class.
 */
#include "outreach/rating/RatingTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/audio/SoundClip.h"
#include "outreach/rating/HandClickReviewAnimation.h"
#include "outreach/rating/OSWiseReviewTextUpdate.h"
#include "outreach/rating/RateUsUpdateText.h"
#include "outreach/rating/RateUs_Game.h"
#include "outreach/rating/ReviewAndSupportPopup.h"
#include "outreach/rating/StarForRateUs.h"
#include "outreach/rating/starforgame.h"

// The strings are separate from the C++ identifiers: renaming a member does not rename its
// template field, so odd spellings such as "audio_ThumsUp" have to stay as long as templates use
// them.
void registerRatingTypes(engine::ComponentRegistry& registry) {
    // starCount, isClosePressed and isOpenFromRateUsButton are not listed: the popup works out the
    // first two itself, and open() sets the third.
    registry.add<starforgame>("starforgame", [](engine::Fields<starforgame>& f) {
        f.field("MainContent", &starforgame::MainContent)
            .field("ThanksContainer", &starforgame::ThanksContainer)
            .field("lionAnimator", &starforgame::lionAnimator)
            .field("starRow", &starforgame::starRow)
            .field("closeButton", &starforgame::closeButton)
            .custom("audio_Entry",
                    [](starforgame& s, std::string_view v) {
                        // The clips are shared pointers, not a Ref to an object in the template,
                        // so they go through a custom setter that receives the field's text. The
                        // setter's result is passed back to the registry.
                        return SoundClip::assign(s.audio_Entry, v);
                    })
            .custom("audio_ThumsUp",
                    [](starforgame& s, std::string_view v) {
                        return SoundClip::assign(s.audio_ThumsUp, v);
                    })
            .custom("audio_Exit", [](starforgame& s, std::string_view v) {
                return SoundClip::assign(s.audio_Exit, v);
            });
    });
    // starContainer may stay unset, since the row then uses its own object. RatingStar has no
    // entry here because the row adds it to the stars in code and sets its row pointer there.
    registry.add<StarForRateUs>("StarForRateUs", [](engine::Fields<StarForRateUs>& f) {
        f.field("starContainer", &StarForRateUs::starContainer);
    });
    registry.add<RateUs_Game>("RateUs_Game", [](engine::Fields<RateUs_Game>& f) {
        f.field("HandClickAnimation", &RateUs_Game::HandClickAnimation)
            .field("rateButton", &RateUs_Game::rateButton)
            .field("closeButton", &RateUs_Game::closeButton);
    });
    // The two buttons have the same type, so a swapped pair of name and member would still
    // compile, and the close button would then open the rating.
    registry.add<ReviewAndSupportPopup>(
        "ReviewAndSupportPopup", [](engine::Fields<ReviewAndSupportPopup>& f) {
            f.field("HandClickAnimation", &ReviewAndSupportPopup::HandClickAnimation)
                .field("rateButton", &ReviewAndSupportPopup::rateButton)
                .field("closeButton", &ReviewAndSupportPopup::closeButton);
        });
    registry.add<HandClickReviewAnimation>(
        "HandClickReviewAnimation", [](engine::Fields<HandClickReviewAnimation>& f) {
            f.field("ButtonClick", &HandClickReviewAnimation::ButtonClick);
        });
    registry.add<RateUsUpdateText>("RateUsUpdateText", [](engine::Fields<RateUsUpdateText>& f) {
        f.field("txtID", &RateUsUpdateText::txtID);
    });
    registry.add<OSWiseReviewTextUpdate>(
        "OSWiseReviewTextUpdate", [](engine::Fields<OSWiseReviewTextUpdate>& f) {
            f.field("txtAndroidID", &OSWiseReviewTextUpdate::txtAndroidID)
                .field("txtIOSID", &OSWiseReviewTextUpdate::txtIOSID)
                .field("txtAmazonID", &OSWiseReviewTextUpdate::txtAmazonID)
                .field("txtWindowID", &OSWiseReviewTextUpdate::txtWindowID)
                .field("otherLanguageID", &OSWiseReviewTextUpdate::otherLanguageID);
        });
}
