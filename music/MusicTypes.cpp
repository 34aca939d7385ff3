/*
 * Fills the component registry with the music room's types, giving each the name used in templates
 * and, where it has settable fields, a table tying field names to class members. Helpers hold the
 * tables that sibling instruments share, so a family differs mainly in the names passed in. Sound
 * fields go through custom setters that take text; the others are bound straight to a member. At
 * the end the live room is hooked into the parental gate's links and the rhymes player registers
 * its own types.
 */
#include "music/MusicTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/audio/SoundClip.h"
#include "music/instruments/DrumHandler.h"
#include "music/instruments/Gameplay_NewPianoMode.h"
#include "music/instruments/InstrumentSelection.h"
#include "music/instruments/PianoModeButtonHandler.h"
#include "music/instruments/PianoModeLockButton.h"
#include "music/instruments/PianoNotesHandler.h"
#include "music/instruments/PianoPlayer.h"
#include "music/instruments/Piano_BW_NotesHandler.h"
#include "music/instruments/WindKeyHandler.h"
#include "music/instruments/WindPlayer.h"
#include "music/instruments/WireHandler.h"
#include "music/instruments/WirePlayer.h"
#include "music/instruments/dancers/LionPianoModeSpineController.h"
#include "music/instruments/dancers/MascotLook.h"
#include "music/instruments/dancers/PianoModeRabbitSpine.h"
#include "music/instruments/dancers/PianoNoteshandler.h"
#include "music/rhymes/Gameplay_LearnRhymes.h"
#include "music/rhymes/LearnPianoNotesHandler.h"
#include "music/rhymes/LearnPianoRhmes_Play.h"
#include "music/rhymes/LearnWordNotesHandler.h"
#include "music/rhymes/RhymesCSVController.h"
#include "music/rhymes/RhymesPlayerTypes.h"
#include "music/rhymes/SelectLearnRhymes.h"
#include "shell/ParentSectionLinks.h"

namespace {

// Makes a setter for a list of sounds: the field's text goes to assignClips with the chosen list
// of the component being filled. The captured member pointer names no instance, so one setter
// serves any component of type T.
template <class T>
std::function<engine::Status(T&, std::string_view)> clips(ClipList T::*member) {
    return [member](T& c, std::string_view v) { return instruments::assignClips(c.*member, v); };
}
// The same setter for a list declared in a base class. B is deduced from the member pointer, but T
// must be written out: clipsOf<Piano_Play>(&PianoPlayer::keyClips) takes a Piano_Play and fills
// the list it inherits. T has to be B or derive from it, or c.*member does not compile.
template <class T, class B>
std::function<engine::Status(T&, std::string_view)> clipsOf(ClipList B::*member) {
    return [member](T& c, std::string_view v) { return instruments::assignClips(c.*member, v); };
}

// Binds PianoPlayer's members under one piano's own field names. The six names are all plain
// strings, so two swapped arguments still compile but bind a field to the wrong member. P must
// derive from PianoPlayer.
template <class P>
void registerPianoPlayer(engine::ComponentRegistry& registry, const char* type, const char* keys,
                         const char* keySource, const char* tracks, const char* trackSource,
                         const char* buttons) {
    // The capture copies pointers, not characters, so the names must live as long as the lambda
    // may run; string literals, as passed below, do.
    registry.add<P>(type, [=](engine::Fields<P>& f) {
        f.custom(keys, clipsOf<P>(&PianoPlayer::keyClips))
            .field(keySource, &PianoPlayer::keySource)
            .custom(tracks, clipsOf<P>(&PianoPlayer::tracks))
            .field(trackSource, &PianoPlayer::trackSource)
            .field(buttons, &PianoPlayer::trackButtons)
            .field("MusicOnOffBtn", &PianoPlayer::MusicOnOffBtn);
    });
}

// The guitar, harp and violin strings have the same four fields, all reached through WireHandler,
// so only the type and its name vary. A field added here reaches all three.
template <class W>
void registerWire(engine::ComponentRegistry& registry, const char* type) {
    registry.add<W>(type, [](engine::Fields<W>& f) {
        f.field("ClipNum", &WireHandler::ClipNum)
            .field("Wire_Animator", &WireHandler::Wire_Animator)
            .field("Particle_BtnPress", &WireHandler::Particle_BtnPress)
            .field("MusicNotesParentObj", &WireHandler::MusicNotesParentObj);
    });
}

// Binds the two fields the string players share, then lets the last argument add those of a single
// type. P has to be written out at the call: it cannot be deduced from a lambda, which converts to
// std::function only once P is known.
template <class P>
void registerWirePlayer(engine::ComponentRegistry& registry, const char* type,
                        const char* clipsName, std::function<void(engine::Fields<P>&)> more = {}) {
    registry.add<P>(type, [=](engine::Fields<P>& f) {
        f.custom(clipsName, clipsOf<P>(&WirePlayer::wireClips))
            .field("AudioSource_Wire", &WirePlayer::AudioSource_Wire);
        // The default is an empty std::function, and calling one throws std::bad_function_call.
        if (more) more(f);
    });
}

// Gathers fields through two classes: the clips and audio source through KeyPlayer, the body,
// front parts, particle and animation time through WindPlayer. P must offer both sets; the
// xylophone below binds only KeyPlayer's and is therefore registered directly.
template <class P>
void registerWindPlayer(engine::ComponentRegistry& registry, const char* type,
                        const char* clipsName) {
    registry.add<P>(type, [=](engine::Fields<P>& f) {
        f.custom(clipsName, clipsOf<P>(&KeyPlayer::clips))
            .field("thisAudioSource", &KeyPlayer::thisAudioSource)
            .field("TrumpetBody", &WindPlayer::TrumpetBody)
            .field("Front_base", &WindPlayer::Front_base)
            .field("Front_ring", &WindPlayer::Front_ring)
            .field("Particle_MusicalNotes", &WindPlayer::Particle_MusicalNotes)
            .field("timeForAnim", &WindPlayer::timeForAnim);
    });
}

}  // namespace

// Each string is a key for template data, separate from the C++ name beside it. A member can be
// renamed in code, but changing its string cuts off templates that use it. Field names count per
// type: Piano_Sound fills different lists on Piano_Play and LearnPianoRhmes_Play.
void registerMusicTypes(engine::ComponentRegistry& registry) {
    // The music room and its tabs.
    registry.add<Gameplay_NewPianoMode>(
        "Gameplay_NewPianoMode", [](engine::Fields<Gameplay_NewPianoMode>& f) {
            f.field("MainTabBtnSelect", &Gameplay_NewPianoMode::MainTabBtnSelect)
                .field("Btn_CurrentInstrument", &Gameplay_NewPianoMode::Btn_CurrentInstrument)
                .field("Selected", &Gameplay_NewPianoMode::Selected)
                .field("Deselected", &Gameplay_NewPianoMode::Deselected)
                .field("BG_Obj", &Gameplay_NewPianoMode::BG_Obj)
                .field("BG_Obj2", &Gameplay_NewPianoMode::BG_Obj2)
                .field("BGHeader_Obj", &Gameplay_NewPianoMode::BGHeader_Obj)
                .field("InstrumentsContainer", &Gameplay_NewPianoMode::InstrumentsContainer)
                .field("Btn_Lock", &Gameplay_NewPianoMode::Btn_Lock)
                .field("Toast_Lock", &Gameplay_NewPianoMode::Toast_Lock)
                .field("Loading_Panel", &Gameplay_NewPianoMode::Loading_Panel)
                .field("audioSource", &Gameplay_NewPianoMode::audioSource);
        });
    registry.add<InstrumentSelection>(
        "InstrumentSelection", [](engine::Fields<InstrumentSelection>& f) {
            f.field("btn_Tab", &InstrumentSelection::btn_Tab)
                .field("Img_HeaderBG", &InstrumentSelection::Img_HeaderBG)
                .field("Img_BG", &InstrumentSelection::Img_BG)
                .field("Img_Button_Bg", &InstrumentSelection::Img_Button_Bg)
                .field("PosYval", &InstrumentSelection::PosYval);
        });
    // Registered by name alone: no field of it can be set through this table.
    registry.add<PianoModeButtonHandler>("PianoModeButtonHandler");
    registry.add<PianoModeLockButton>("PianoModeLockButton",
                                      [](engine::Fields<PianoModeLockButton>& f) {
                                          f.field("musicRoom", &PianoModeLockButton::musicRoom);
                                      });

    // Pianos.
    registry.add<PianoNotesHandler>("PianoNotesHandler", [](engine::Fields<PianoNotesHandler>& f) {
        // PianoNoteshandler, registered with the dancers, differs from this type's name only in
        // the case of one letter. They are separate classes with separate headers, so keep both
        // spellings exactly.
        f.field("ClipNum", &PianoNotesHandler::ClipNum)
            .field("Particle_BtnPress", &PianoNotesHandler::Particle_BtnPress);
    });
    registry.add<Piano_BW_NotesHandler>(
        "Piano_BW_NotesHandler", [](engine::Fields<Piano_BW_NotesHandler>& f) {
            f.field("ClipNum", &Piano_BW_NotesHandler::ClipNum)
                .field("IsBlackKey", &Piano_BW_NotesHandler::IsBlackKey)
                .field("Particle_BtnPress", &Piano_BW_NotesHandler::Particle_BtnPress);
        });
    registerPianoPlayer<Piano_Play>(registry, "Piano_Play", "Piano_Sound", "thisAudioSource",
                                    "Music_Clips", "MusicSpeaker", "MusicBtn");
    // The same members under other names: Piano_Key_Sounds fills keyClips, Piano_Music_Sounds
    // fills tracks and AudioSource_Music sets trackSource. MusicBtn and MusicOnOffBtn keep the
    // names used for Piano_Play.
    registerPianoPlayer<Piano_BW_Play>(registry, "Piano_BW_Play", "Piano_Key_Sounds",
                                       "AudioSource_Keys", "Piano_Music_Sounds",
                                       "AudioSource_Music", "MusicBtn");

    // Strings.
    registerWire<GuitarWireHandler>(registry, "GuitarWireHandler");
    registerWire<HarpWireHandler>(registry, "HarpWireHandler");
    registerWire<ViolinWireHandler>(registry, "ViolinWireHandler");
    registerWirePlayer<Guitar_Play>(
        registry, "Guitar_Play", "Guitar_Wires_Sounds", [](engine::Fields<Guitar_Play>& f) {
            f.custom("Guitar_Music_Sounds", clips<Guitar_Play>(&Guitar_Play::Guitar_Music_Sounds))
                .field("AudioSource_MusicBtn", &Guitar_Play::AudioSource_MusicBtn)
                .field("MusicBtns", &Guitar_Play::MusicBtns);
        });
    registerWirePlayer<Harp_Play>(registry, "Harp_Play", "Harp_Wires_Sounds");
    registerWirePlayer<Violin_Play>(registry, "Violin_Play", "Violin_Wires_Sounds");

    // Wind, bars and drums.
    registry.add<SaxophoneBtnHandler>(
        "SaxophoneBtnHandler", [](engine::Fields<SaxophoneBtnHandler>& f) {
            f.field("Press_Particle", &WindKeyHandler::Press_Particle);
        });
    registry.add<TrumpetBtnHandler>("TrumpetBtnHandler", [](engine::Fields<TrumpetBtnHandler>& f) {
        f.field("Press_Particle", &WindKeyHandler::Press_Particle);
    });
    registry.add<XylophoneBarHandler>(
        "XylophoneBarHandler", [](engine::Fields<XylophoneBarHandler>& f) {
            // The template field is ParticleObj, although the member is the Press_Particle that
            // the saxophone and trumpet buttons bind under its own name. A field line copied from
            // one of those into a bar's template would not match.
            f.field("ParticleObj", &WindKeyHandler::Press_Particle)
                .field("particle_Color", &XylophoneBarHandler::particle_Color);
        });
    registerWindPlayer<Saxophone_Play>(registry, "Saxophone_Play", "Saxophone_Sound");
    registerWindPlayer<Trumpet_Play>(registry, "Trumpet_Play", "Trumpet_Sound");
    registry.add<Xylophone_Play>("Xylophone_Play", [](engine::Fields<Xylophone_Play>& f) {
        f.custom("Xylophone_Sound", clipsOf<Xylophone_Play>(&KeyPlayer::clips))
            .field("thisAudioSource", &KeyPlayer::thisAudioSource);
    });
    // ParticleObj and the press values are not listed, so this table cannot set them: the scales
    // start at 0.97 and 0.9 and the pedal colour at 0.8 grey, from the class's initialisers.
    registry.add<DrumHandler>("DrumHandler", [](engine::Fields<DrumHandler>& f) {
        // A drum holds one clip rather than a list, hence SoundClip::assign on the member itself.
        // Ring_particleObj is a string naming a template, not a reference to an object.
        f.custom("thisInstru_Sound", [](DrumHandler& d, std::string_view v) {
             return SoundClip::assign(d.thisInstru_Sound, v);
         }).field("Ring_particleObj", &DrumHandler::Ring_particleObj);
    });

    // The dancing lion and rabbit.
    registry.add<PianoNoteshandler>("PianoNoteshandler");
    registry.add<LionPianoModeSpineController>(
        "LionPianoModeSpineController", [](engine::Fields<LionPianoModeSpineController>& f) {
            f.field("LionSpineSkeletonGraphics",
                    &LionPianoModeSpineController::LionSpineSkeletonGraphics);
        });
    registry.add<PianoModeRabbitSpine>(
        "PianoModeRabbitSpine", [](engine::Fields<PianoModeRabbitSpine>& f) {
            f.field("RabbitSpineSkeletonGraphics",
                    &PianoModeRabbitSpine::RabbitSpineSkeletonGraphics);
        });
    registry.add<MascotLook>("MascotLook", [](engine::Fields<MascotLook>& f) {
        f.field("skeleton", &MascotLook::skeleton).field("picture", &MascotLook::picture);
    });

    // Learn rhymes: the catalogue and note rows, the keyboard mode, its keys, tiles and voices,
    // and its picker.
    registry.add<RhymesCSVController>("RhymesCSVController");
    registry.add<Gameplay_LearnRhymes>(
        "Gameplay_LearnRhymes", [](engine::Fields<Gameplay_LearnRhymes>& f) {
            using G = Gameplay_LearnRhymes;
            f.field("Selected", &G::Selected)
                .field("Deselected", &G::Deselected)
                .field("Btn_CurrentInstrument", &G::Btn_CurrentInstrument)
                .field("WordsContainer", &G::WordsContainer)
                .field("PlayBtn", &G::PlayBtn)
                .field("nextBtn", &G::nextBtn)
                .field("previousBtn", &G::previousBtn)
                .field("rhymesBtn", &G::rhymesBtn)
                .field("TopPanel", &G::TopPanel)
                .field("GoodJobObject", &G::GoodJobObject)
                .field("RhymeTitleTxt", &G::RhymeTitleTxt)
                .field("lstPianoNotes", &G::lstPianoNotes)
                .field("confetti", &G::confetti)
                .custom("RhymesCompleteSound",
                        [](G& g, std::string_view v) {
                            // A single clip, so it is assigned directly instead of through the
                            // clips helper, which works on a list.
                            return SoundClip::assign(g.RhymesCompleteSound, v);
                        })
                .field("thisAudioSource", &G::thisAudioSource);
        });
    registry.add<LearnPianoNotesHandler>(
        "LearnPianoNotesHandler", [](engine::Fields<LearnPianoNotesHandler>& f) {
            f.field("ClipNum", &LearnPianoNotesHandler::ClipNum)
                .field("Particle_BtnPress", &LearnPianoNotesHandler::Particle_BtnPress);
        });
    registry.add<LearnWordNotesHandler>(
        "LearnWordNotesHandler", [](engine::Fields<LearnWordNotesHandler>& f) {
            f.field("borderObj", &LearnWordNotesHandler::borderObj)
                .field("centerCircleObj", &LearnWordNotesHandler::centerCircleObj)
                .field("TxtObj", &LearnWordNotesHandler::TxtObj)
                .field("BottomTxtObj", &LearnWordNotesHandler::BottomTxtObj);
        });
    registry.add<LearnPianoRhmes_Play>(
        "LearnPianoRhmes_Play", [](engine::Fields<LearnPianoRhmes_Play>& f) {
            using P = LearnPianoRhmes_Play;
            // Eight separate lists, one for each voice. A further voice needs both a member in the
            // class and a line here, or templates cannot fill it.
            f.custom("Piano_Sound", clips<P>(&P::Piano_Sound))
                .custom("Trumpet_Sound", clips<P>(&P::Trumpet_Sound))
                .custom("Xylophone_Sound", clips<P>(&P::Xylophone_Sound))
                .custom("Cat_Sound", clips<P>(&P::Cat_Sound))
                .custom("Flute_Sound", clips<P>(&P::Flute_Sound))
                .custom("Dog_Sound", clips<P>(&P::Dog_Sound))
                .custom("Duck_Sound", clips<P>(&P::Duck_Sound))
                .custom("Frog_Sound", clips<P>(&P::Frog_Sound))
                .field("thisAudioSource", &P::thisAudioSource);
        });
    registry.add<SelectLearnRhymes>("SelectLearnRhymes", [](engine::Fields<SelectLearnRhymes>& f) {
        f.field("ScrollView", &SelectLearnRhymes::ScrollView)
            .field("ScrollContent", &SelectLearnRhymes::ScrollContent)
            .field("btnClose", &SelectLearnRhymes::btnClose)
            .field("defaultItem", &SelectLearnRhymes::defaultItem);
    });

    // The parental gate's routing into a live music room.
    ParentSectionLinks::musicRoomInstrumentLock.set("music", [] {
        // The room is looked up when the link is used, not now, so registration may run before a
        // room exists. With no live room the call does nothing.
        if (Gameplay_NewPianoMode* room = Gameplay_NewPianoMode::Instance->get()) room->LockBtn();
    });
    // Finds the room in the same late way and passes only true, so this link cannot switch
    // navigation off.
    ParentSectionLinks::enableMusicRoomNavigation.set("music", [] {
        if (Gameplay_NewPianoMode* room = Gameplay_NewPianoMode::Instance->get())
            room->setKeyboardNavigationEnabled(true);
    });

    // The nursery-rhymes player, its lists and the toy phone's rhyme choice.
    registerRhymesPlayerTypes(registry);
    registerRhymesRoutes();
}
