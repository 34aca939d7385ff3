/*
 * Binds text names to component types and their members, so that templates can create the modes'
 * components and fill them from strings. registerModeTypes is the entry point: it adds the
 * balloon, fruit, mascot and fireworks types itself and leaves the picture, video, phone and rigid
 * body types to helpers that receive the same registry. A member that the registry can convert by
 * itself is bound with field; one that needs a loader, a parser, a check or a setter is bound with
 * custom, whose function returns an engine::Status carrying the error. Function templates at the
 * top build those custom setters from a pointer to member, and two more bind the fields that a
 * family of types inherits from a common base. Registration also installs a hook in GamePlayLinks,
 * so it has to run before the shell uses that hook.
 */
#include "modes/ModeTypes.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/SoundClip.h"
#include "modes/balloons/AnimalBalloonExplosion.h"
#include "modes/balloons/AnimalballoonSpawner.h"
#include "modes/balloons/BalloonExplosion.h"
#include "modes/balloons/BubblePopMode.h"
#include "modes/balloons/EnableBalloonParticle.h"
#include "modes/balloons/EnableBalloonTestParticle.h"
#include "modes/balloons/FruitExplosion.h"
#include "modes/balloons/FruitSpawner.h"
#include "modes/balloons/RegularBalloonSpawner.h"
#include "modes/balloons/SmileyballoonExplosion.h"
#include "modes/balloons/SmileyballoonSpawner.h"
#include "modes/balloons/lionSpineForBalloonModeGameplay.h"
#include "modes/balloons/rabbitSpineForBalloonModeGameplay.h"
#include "modes/fireworks/FireworksMode.h"
#include "modes/phone/BatteryBar.h"
#include "modes/phone/CallingScreen_Selection.h"
#include "modes/phone/NetworkBar.h"
#include "modes/phone/PhoneMode.h"
#include "modes/phone/PhoneModeButton.h"
#include "modes/phone/PhoneModeImageScriptable.h"
#include "modes/phone/PotraintPhoneModeSetForDesktop.h"
#include "modes/picture/CurrentDownloadCategoryDetails.h"
#include "modes/picture/GamePlaySounds.h"
#include "modes/picture/Gameplay_PictureMode.h"
#include "modes/picture/LionPictureModeSpineAnimation.h"
#include "modes/picture/PictureModeRepeatationManager.h"
#include "modes/picture/RabbitPictureModeSpineAnimation.h"
#include "modes/picture/SelectCategory.h"
#include "modes/picture/SelectCategoryNavigation.h"
#include "modes/video/SelectVideoPopup.h"
#include "modes/video/VideoModeGameplay.h"
#include "shell/GamePlayLinks.h"

namespace {

// Fills a clip list from paths separated by semicolons, keeping their order and any repeats:
// "a;b;a" gives three entries, with a loaded for the first and again for the third.
engine::Status assignClipList(std::vector<ClipRef>& clips, std::string_view paths) {
    // Clearing first makes an assignment replace the list; without it, setting the same field
    // twice would append the second set of clips to the first.
    clips.clear();
    // An empty value means no clips and counts as success. Returning here keeps that independent
    // of how splitList treats an empty string, since a single empty piece would be handed to load
    // as a path.
    if (paths.empty()) return {};
    for (const std::string& path : engine::parse::splitList(paths, ';')) {
        auto clip = SoundClip::load(path);
        // The first path that fails ends the work, and the clips loaded before it stay in the
        // list. With "a;b;c" and an unloadable b, the list holds a alone and the caller gets b's
        // error, so after an error the list is not the old one.
        if (!clip) return clip.error();
        clips.push_back(*clip);
    }
    return {};
}

// Turns a pointer to a clip list member into a setter for custom. The setter captures only that
// pointer and receives the component as an argument, so one setter serves every instance of T.
template <class T>
std::function<engine::Status(T&, std::string_view)> clipList(std::vector<ClipRef> T::*member) {
    return [member](T& c, std::string_view v) { return assignClipList(c.*member, v); };
}
// The same for a single clip, with the whole text handed to SoundClip::assign. The text is not
// split here, so a semicolon has no special meaning to this helper.
template <class T>
std::function<engine::Status(T&, std::string_view)> clip(ClipRef T::*member) {
    return [member](T& c, std::string_view v) { return SoundClip::assign(c.*member, v); };
}
// Setter for an animation curve. The text is parsed into a local result first and the member is
// written only on success, so a malformed curve returns its error and leaves the previous curve in
// place.
template <class T>
std::function<engine::Status(T&, std::string_view)> curve(engine::AnimationCurve T::*member) {
    // The return type has to be spelled out: the body returns both an error and an empty brace
    // list, from which no common type can be deduced.
    return [member](T& c, std::string_view v) -> engine::Status {
        auto parsed = engine::AnimationCurve::parse(v);
        if (!parsed) return parsed.error();
        c.*member = *parsed;
        return {};
    };
}

// Adds the settings that the spawners share. S must derive from BalloonSpawner, because the
// pointers to members name that base while f belongs to the concrete type. A setting added here
// becomes available to every spawner whose callback calls this function.
template <class S>
void spawnerFields(engine::Fields<S>& f) {
    f.field("SpawnminDelay", &BalloonSpawner::SpawnminDelay)
        .field("minSpeed", &BalloonSpawner::minSpeed)
        .field("SpawnmaxDelay", &BalloonSpawner::SpawnmaxDelay)
        .field("maxSpeed", &BalloonSpawner::maxSpeed)
        .custom("spawnPoints", [](S& s, std::string_view v) {
            // The points have their own text form, which BalloonSpawner reads, so the list goes
            // through custom instead of field.
            return BalloonSpawner::assignPoints(s.spawnPoints, v);
        });
}

// Adds the settings that the lion and the rabbit inherit from CheeringMascot. M is given to curve
// explicitly, so that the base's pointer to member converts and the setter takes the mascot's own
// type.
template <class M>
void mascotFields(engine::Fields<M>& f, const char* skeletonName) {
    // Both mascots keep their skeleton in the same base member, but templates name it differently,
    // so the caller passes the name: "LionSpineSkeletonGraphics" for one and
    // "RabbitSpineSkeletonGraphics" for the other.
    f.field(skeletonName, &CheeringMascot::skeleton)
        .field("rectTransform", &CheeringMascot::rectTransform)
        .field("rider", &CheeringMascot::rider)
        .custom("rideCurve", curve<M>(&CheeringMascot::rideCurve));
}

// A rigid body is configured through its setter methods, not by writing members, so each value
// here needs a custom function that parses the text and then calls the setter.
void registerRigidbody(engine::ComponentRegistry& registry) {
    using engine::Rigidbody2D;
    // Wraps a function taking a float into one taking text. Given "2.5" for mass, it parses 2.5
    // and calls setMass(2.5); if the text does not parse, the error is returned and the setter is
    // not called.
    auto number = [](auto set) {
        return [set](Rigidbody2D& b, std::string_view v) -> engine::Status {
            auto x = engine::parse::toFloat(v);
            if (!x) return x.error();
            set(b, *x);
            return {};
        };
    };
    // The wrapper is captured by value, so the callback does not depend on a local of this
    // function after it has returned.
    registry.add<Rigidbody2D>("Rigidbody2D", [number](engine::Fields<Rigidbody2D>& f) {
        f.custom("mass", number([](Rigidbody2D& b, float x) { b.setMass(x); }))
            .custom("gravityScale", number([](Rigidbody2D& b, float x) { b.setGravityScale(x); }))
            .custom("simulated",
                    [](Rigidbody2D& b, std::string_view v) -> engine::Status {
                        // On a parse error the body keeps its current simulated state; the same
                        // holds for size below.
                        auto on = engine::parse::toBool(v);
                        if (!on) return on.error();
                        b.setSimulated(*on);
                        return {};
                    })
            .custom("size", [](Rigidbody2D& b, std::string_view v) -> engine::Status {
                auto s = engine::parse::toVec2(v);
                if (!s) return s.error();
                b.setSize(*s);
                return {};
            });
    });
}

// Picture mode, its presenters and picker, and video mode.
void registerPictureAndVideoTypes(engine::ComponentRegistry& registry) {
    registry.add<GamePlaySounds>("GamePlaySounds", [](engine::Fields<GamePlaySounds>& f) {
        f.field("thisAudioSource", &GamePlaySounds::thisAudioSource)
            .custom("TvSignal", clip<GamePlaySounds>(&GamePlaySounds::TvSignal));
    });
    using P = Gameplay_PictureMode;
    registry.add<P>("Gameplay_PictureMode", [](engine::Fields<P>& f) {
        f.field("Animation_Mask", &P::Animation_Mask)
            .field("PictureImg", &P::PictureImg)
            .field("ItemName", &P::ItemName);
    });
    using Q = PictureModeRepeatationManager;
    registry.add<Q>("PictureModeRepeatationManager", [](engine::Fields<Q>& f) {
        f.field("isVideoMode", &Q::isVideoMode).field("LeftSideObject", &Q::LeftSideObject);
    });
    using L = LionPictureModeSpineAnimation;
    registry.add<L>("LionPictureModeSpineAnimation", [](engine::Fields<L>& f) {
        f.field("LionSpineSkeletonGraphics", &L::LionSpineSkeletonGraphics)
            .field("rectTransform", &L::rectTransform)
            .custom("Lion_in", clip<L>(&L::Lion_in))
            .custom("Lion_out", clip<L>(&L::Lion_out));
    });
    using B = RabbitPictureModeSpineAnimation;
    registry.add<B>("RabbitPictureModeSpineAnimation", [](engine::Fields<B>& f) {
        f.field("RabbitSpineSkeletonGraphics", &B::RabbitSpineSkeletonGraphics)
            .field("TVHitAnim", &B::TVHitAnim)
            .field("RabbitKickParticle", &B::RabbitKickParticle)
            .custom("Rabbit_Jump_In", clip<B>(&B::Rabbit_Jump_In))
            .custom("Rabbit_Skid_Before", clip<B>(&B::Rabbit_Skid_Before))
            .custom("Rabbit_Skid_After", clip<B>(&B::Rabbit_Skid_After))
            .custom("Rabbit_Jump_Tran", clip<B>(&B::Rabbit_Jump_Tran))
            .custom("Rabbit_Kick", clip<B>(&B::Rabbit_Kick))
            .custom("Rabbit_Jump_Out", clip<B>(&B::Rabbit_Jump_Out))
            .custom("Rabbit_Go", clip<B>(&B::Rabbit_Go));
    });
    using C = SelectCategory;
    registry.add<C>("SelectCategory", [](engine::Fields<C>& f) {
        f.field("SelectAllToggle_On", &C::SelectAllToggle_On)
            .field("SelectAllToggle_Off", &C::SelectAllToggle_Off)
            .field("Btn_Close", &C::Btn_Close)
            .field("Btn_Play", &C::Btn_Play)
            .field("Btn_Selectall", &C::Btn_Selectall)
            .field("ScrollView", &C::ScrollView)
            .field("ScrollContent", &C::ScrollContent);
    });
    using N = SelectCategoryNavigation;
    registry.add<N>("SelectCategoryNavigation", [](engine::Fields<N>& f) {
        f.field("screenName", &N::screenName).field("lstSelectableObject", &N::lstSelectableObject);
    });
    registry.add<CurrentDownloadCategoryDetails>(
        "CurrentDownloadCategoryDetails", [](engine::Fields<CurrentDownloadCategoryDetails>& f) {
            f.field("currentId", &CurrentDownloadCategoryDetails::currentId);
        });
    using V = SelectVideoPopup;
    registry.add<V>("SelectVideoPopup", [](engine::Fields<V>& f) {
        f.field("videoCategoriesPanel", &V::videoCategoriesPanel)
            .field("DownloadCategoriesPanel", &V::DownloadCategoriesPanel)
            .field("downloadTextPanel", &V::downloadTextPanel)
            .field("closeButton", &V::closeButton);
    });
    using G = VideoModeGameplay;
    registry.add<G>("VideoModeGameplay", [](engine::Fields<G>& f) {
        f.field("thisVideoplayer", &G::thisVideoplayer)
            .field("ItemName", &G::ItemName)
            .field("Animation_Mask", &G::Animation_Mask);
    });
    // The shell starts the narration when the book opens over picture or video mode.
    GamePlayLinks::onPlayButtonStartSpineAnimation = [] {
        // The instance is looked up at each call, not when the hook is installed, since
        // registration may come before any sequencer exists. While there is none, the call does
        // nothing.
        if (auto* sequencer = PictureModeRepeatationManager::Instance->get())
            sequencer->onPlayButtonStartSpineAnimation();
    };
}

void registerPhoneTypes(engine::ComponentRegistry& registry) {
    using P = PhoneMode;
    registry.add<P>("PhoneMode", [](engine::Fields<P>& f) {
        f.custom("Animal_ImgScriptable",
                 [](P& p, std::string_view path) -> engine::Status {
                     // The path is copied into a std::string for load, and the member changes only
                     // once the asset has loaded; a failure passes the loader's error on and keeps
                     // the earlier asset.
                     auto asset = PhoneModeImageScriptable::load(std::string(path));
                     if (!asset) return asset.error();
                     p.Animal_ImgScriptable = *asset;
                     return {};
                 })
            .field("Switch_Animator", &P::Switch_Animator)
            .field("Current_Btn", &P::Current_Btn)
            .field("Current_Screen", &P::Current_Screen)
            .field("MainTabBtnSelect", &P::MainTabBtnSelect)
            .field("lstAnimalBtnImg", &P::lstAnimalBtnImg)
            .field("callingImage", &P::callingImage)
            .field("Keypad_Animal_Panel", &P::Keypad_Animal_Panel)
            .field("Connected_AnimalCall_Panel", &P::Connected_AnimalCall_Panel)
            .field("calling_Animal_Panel", &P::calling_Animal_Panel)
            .field("received_Timer", &P::received_Timer)
            .field("callingScreen_Timer", &P::callingScreen_Timer)
            .field("Particle_PhoneScreenGlow", &P::Particle_PhoneScreenGlow)
            .custom("CallPickUp", clip<P>(&P::CallPickUp))
            .custom("CallEnd", clip<P>(&P::CallEnd))
            .custom("lstOutGoingCall_Tune", clipList<P>(&P::lstOutGoingCall_Tune))
            .custom("lstInComingCall_Ringtone", clipList<P>(&P::lstInComingCall_Ringtone))
            .field("Loading_Panel", &P::Loading_Panel)
            .field("btn_RhymesSettings_Toggle", &P::btn_RhymesSettings_Toggle)
            .custom("Piano_Sound", clipList<P>(&P::Piano_Sound))
            .field("txtDisplayRhymesName", &P::txtDisplayRhymesName)
            .field("Txt_NumParent", &P::Txt_NumParent)
            .field("lstNumberAnimalBtnImg", &P::lstNumberAnimalBtnImg)
            .field("NumberModeNumberUpper", &P::NumberModeNumberUpper)
            .field("NumberModeNumberLower", &P::NumberModeNumberLower)
            .field("RhymeModeNumberUpper", &P::RhymeModeNumberUpper)
            .field("RhymeModeNumberLower", &P::RhymeModeNumberLower)
            .field("RhymesMoreDownload", &P::RhymesMoreDownload)
            .field("currentRhymesSprite", &P::currentRhymesSprite);
    });
    using C = CallingScreen_Selection;
    registry.add<C>("CallingScreen_Selection", [](engine::Fields<C>& f) {
        f.field("btn_Screen", &C::btn_Screen).field("PanelContain", &C::PanelContain);
    });
    using B = PhoneModeButton;
    registry.add<B>("PhoneModeButton", [](engine::Fields<B>& f) {
        f.custom("action", [](B& b, std::string_view v) -> engine::Status {
            // The closed set of actions a phone button may have. A new action must be added here
            // too, or templates that use it are refused.
            static constexpr std::string_view kActions[] = {
                "Tab",   "AnimalKey",  "CallAnimal",  "HangUpAnimal", "Answer",    "Decline",
                "Digit", "CallNumber", "HangUpRhyme", "RhymeAnimal",  "MoreRhymes"};
            // The comparison is exact and case-sensitive: "Tab" is accepted, while "tab" or an
            // empty value gives an error that quotes the text. A misspelt action is thus reported
            // when the field is set, and the button keeps its previous action.
            if (std::find(std::begin(kActions), std::end(kActions), v) == std::end(kActions))
                return engine::Error{"unknown phone action '" + std::string(v) + "'"};
            b.action = std::string(v);
            return {};
        });
    });
    // The two status bars are registered by name alone, with no fields to set.
    registry.add<NetworkBar>("NetworkBar");
    registry.add<BatteryBar>("BatteryBar");
    using D = PotraintPhoneModeSetForDesktop;
    registry.add<D>("PotraintPhoneModeSetForDesktop", [](engine::Fields<D>& f) {
        f.field("TopPanel", &D::TopPanel).field("loadingScreenObject", &D::loadingScreenObject);
    });
}

}  // namespace

// Adds every type under the exact string that templates use. The strings are independent of the
// C++ names, so renaming a class or member must leave its string alone, or existing templates stop
// matching.
void registerModeTypes(engine::ComponentRegistry& registry) {
    registerPictureAndVideoTypes(registry);
    registry.add<BubblePopMode>("BubblePopMode");

    using R = RegularBalloonSpawner;
    registry.add<R>("RegularBalloonSpawner", [](engine::Fields<R>& f) {
        // Takes f by reference, so the shared spawner settings and the fields below end up in the
        // same set for this type.
        spawnerFields(f);
        f.field("arrayOfRegularSprites", &R::arrayOfRegularSprites)
            .field("RegularBalloon", &R::RegularBalloon)
            .field("audioSource", &R::audioSource)
            .custom("DefaultSound", clip<R>(&R::DefaultSound))
            .custom("lstAudioToPlay", clipList<R>(&R::lstAudioToPlay));
    });
    using A = AnimalballoonSpawner;
    registry.add<A>("AnimalballoonSpawner", [](engine::Fields<A>& f) {
        spawnerFields(f);
        // Despite their names, audioSource_1 and audioSource_2 are ClipRef members, not audio
        // source components, so they are bound with clip, unlike audioSource in the other
        // spawners.
        f.field("lstOfAnimalSprites", &A::lstOfAnimalSprites)
            .field("AnimalBalloon", &A::AnimalBalloon)
            .custom("audioSource_1", clip<A>(&A::audioSource_1))
            .custom("audioSource_2", clip<A>(&A::audioSource_2));
    });
    using S = SmileyballoonSpawner;
    registry.add<S>("SmileyballoonSpawner", [](engine::Fields<S>& f) {
        spawnerFields(f);
        f.field("lstOfSmileySprites", &S::lstOfSmileySprites)
            .field("lstOfSmileySpritesAnim", &S::lstOfSmileySpritesAnim)
            .field("SmileyBalloon", &S::SmileyBalloon)
            .field("audioSource", &S::audioSource)
            .custom("DefaultSound", clip<S>(&S::DefaultSound))
            .custom("lstAudioToPlay", clipList<S>(&S::lstAudioToPlay));
    });
    using F = FruitSpawner;
    registry.add<F>("FruitSpawner", [](engine::Fields<F>& f) {
        spawnerFields(f);
        f.field("Fruitobject", &F::Fruitobject)
            .field("audioSource", &F::audioSource)
            .custom("FruitCutSplash", clipList<F>(&F::FruitCutSplash));
    });

    // The balloons are registered without fields. In particular particleNumber, which picks the
    // burst effect, is not offered to templates here.
    registry.add<BalloonExplosion>("BalloonExplosion");
    registry.add<AnimalBalloonExplosion>("AnimalBalloonExplosion");
    registry.add<SmileyballoonExplosion>("SmileyballoonExplosion");
    using X = FruitExplosion;
    registry.add<X>("FruitExplosion", [](engine::Fields<X>& f) {
        f.field("delay", &X::delay)
            .field("array_ParticleObject", &X::array_ParticleObject)
            .field("Shadow_Image", &X::Shadow_Image)
            .field("SplashParticle", &X::SplashParticle)
            .field("InitMassValue", &X::InitMassValue)
            .field("InitGravityValue", &X::InitGravityValue);
    });

    // The generic parameter becomes the Fields of the type being added, and from it mascotFields
    // deduces M, so the two mascots need no type arguments.
    registry.add<lionSpineForBalloonModeGameplay>("lionSpineForBalloonModeGameplay", [](auto& f) {
        mascotFields(f, "LionSpineSkeletonGraphics");
    });
    registry.add<rabbitSpineForBalloonModeGameplay>(
        "rabbitSpineForBalloonModeGameplay",
        [](auto& f) { mascotFields(f, "RabbitSpineSkeletonGraphics"); });

    registry.add<EnableBalloonParticle>("EnableBalloonParticle");
    registry.add<EnableBalloonTestParticle>("EnableBalloonTestParticle");

    using W = FireworksMode;
    registry.add<W>("FireworksMode", [](engine::Fields<W>& f) {
        // The audio list takes paths separated by semicolons, while the curve takes one text that
        // AnimationCurve parses whole.
        f.field("particleArray", &W::particleArray)
            .custom("lstAudioToPlay", clipList<W>(&W::lstAudioToPlay))
            .custom("RandomVar_Curve", curve<W>(&W::RandomVar_Curve));
    });

    registerRigidbody(registry);
    registerPhoneTypes(registry);
}
