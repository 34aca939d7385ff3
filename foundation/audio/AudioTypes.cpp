/*
 * Makes the sound components available to templates and connects the audio service to the child
 * profiles. Clip attributes are resource paths that SoundClip::assign turns into clips, and its
 * Status goes back to the caller as the result of the attribute. After the types are added, two
 * ProfileLinks entries are set so that profile code can load and announce the statuses through
 * AudioManager.
 */
#include "foundation/audio/AudioTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "foundation/audio/SoundClip.h"
#include "foundation/profiles/ProfileLinks.h"

namespace {

// A clip field given as a resource path ("Sounds/ButtonClick").
template <class T>
auto clipField(std::shared_ptr<const engine::AudioClip> T::*member) {
    // Returns a setter that keeps only the member pointer, so one helper serves the clip members
    // of both AudioManager and BackgroundMusicController. The path is resolved when the attribute
    // is applied, not when the type is registered.
    return [member](T& component, std::string_view path) {
        return SoundClip::assign(component.*member, path);
    };
}

}  // namespace

void registerAudioTypes(engine::ComponentRegistry& registry) {
    // The engine's sound source, so that templates can carry their own:
    // <AudioSource clip="Sounds/GoodJob" loop="false" volume="0.8" playOnAwake="false"/>.
    registry.add<engine::AudioSource>("AudioSource", [](engine::Fields<engine::AudioSource>& f) {
        // The source takes its clip, loop flag and volume through setters, so these three need
        // custom functions; playOnAwake is a plain member and is bound directly.
        f.custom("clip",
                 [](engine::AudioSource& source, std::string_view path) -> engine::Status {
                     std::shared_ptr<const engine::AudioClip> clip;
                     // The clip is loaded into a local first, so a failed path returns here and
                     // the source keeps the clip it had.
                     if (engine::Status s = SoundClip::assign(clip, path); !s) return s;
                     source.setClip(std::move(clip));
                     return {};
                 })
            .custom("loop",
                    [](engine::AudioSource& source, std::string_view v) -> engine::Status {
                        auto on = engine::parse::toBool(v);
                        // The parser's error is returned as it is, without the attribute name in
                        // front, and the source is not touched.
                        if (!on) return on.error();
                        source.setLoop(*on);
                        return {};
                    })
            .custom("volume",
                    [](engine::AudioSource& source, std::string_view v) -> engine::Status {
                        auto level = engine::parse::toFloat(v);
                        if (!level) return level.error();
                        source.setVolume(*level);
                        return {};
                    })
            .field("playOnAwake", &engine::AudioSource::playOnAwake);
    });
    // Both click sounds are paths, while audioSource is bound as a reference to a component; left
    // unset, it is filled in by AudioManager::awake.
    registry.add<AudioManager>("AudioManager", [](engine::Fields<AudioManager>& f) {
        f.custom("buttonClickSound", clipField(&AudioManager::buttonClickSound))
            .custom("gamePlayClickSound", clipField(&AudioManager::gamePlayClickSound))
            .field("audioSource", &AudioManager::audioSource);
    });
    using Music = BackgroundMusicController;
    registry.add<Music>("BackgroundMusicController", [](engine::Fields<Music>& f) {
        f.field("BackgroundSource", &Music::BackgroundSource)
            .custom("MainMenuMusic", clipField(&Music::MainMenuMusic))
            .custom("GamePlayMusicPictureMode", clipField(&Music::GamePlayMusicPictureMode))
            .custom("GamePlayPhoneMode", clipField(&Music::GamePlayPhoneMode))
            .custom("GamePlayMusicBalloonMode", clipField(&Music::GamePlayMusicBalloonMode))
            .custom("GoodJob_Sound", clipField(&Music::GoodJob_Sound))
            .custom("WellDone_Sound", clipField(&Music::WellDone_Sound));
    });
    // The child profiles set both statuses at start and on every switch.
    ProfileLinks::initAudioStatus = [] { AudioManager::Instance()->initAudioStatus(); };
    // AudioManager::Instance is called inside the function, so the service is looked up each time
    // the profiles use the link and not during registration.
    ProfileLinks::initPlayAudioFirstTime = [] {
        AudioManager::Instance()->initPlayAudioFirstTime();
    };
}
