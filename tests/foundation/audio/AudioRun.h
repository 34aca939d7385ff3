#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioTypes.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "foundation/audio/SoundClip.h"
#include "foundation/profiles/MultiUserController.h"
#include "tests/foundation/storage/StoreRun.h"
#include "tests/support/PlaceServices.h"

namespace audiotest {

// A component that starts sequences, standing in for the book and the screen stack: the music
// changes they start must run on the music service, not on them.
struct Caller : engine::Component {
    using engine::Component::startCoroutine;
};

// One launch with the sound services: the child profiles on a fresh home (the first child from
// the shipped template: sound and music on), the audio service, and the background music with
// the shipped clips, its source holding the main-menu music at volume 0 as the stage sets it.
struct AudioRun {
    testsupport::TempDir home;
    storetest::StoreRun run{home.path()};
    engine::Engine& e = *run.engine;
    MultiUserController* profiles = nullptr;
    AudioManager* audio = nullptr;
    BackgroundMusicController* music = nullptr;
    Caller* caller = nullptr;
    std::string modeName;

    explicit AudioRun(bool withMusic = true) {
        registerAudioTypes(e.registry());
        AudioLinks::gameModeName = [this] { return modeName; };
        std::tie(audio, profiles) =
            testsupport::placeServices<AudioManager, MultiUserController>(e);
        audio->buttonClickSound = clip("Sounds/ButtonClick");
        audio->gamePlayClickSound = clip("Sounds/GameClick");
        caller = e.stage().createObject("Book")->addComponent<Caller>();
        if (!withMusic) return;
        music =
            e.stage().createObject("BackgroundMusic")->addComponent<BackgroundMusicController>();
        music->MainMenuMusic = clip("Sounds/MainMenuMusic");
        music->GamePlayMusicPictureMode = clip("Sounds/GamePlayMusicPictureMode");
        music->GamePlayPhoneMode = clip("Sounds/GamePlayPhoneMode");
        music->GamePlayMusicBalloonMode = clip("Sounds/GamePlayMusicBalloonMode");
        music->BackgroundSource->setClip(music->MainMenuMusic);
        music->BackgroundSource->setVolume(0);
    }

    static std::shared_ptr<const engine::AudioClip> clip(const std::string& path) {
        auto loaded = SoundClip::load(path);
        EXPECT_TRUE(loaded) << path;
        return loaded ? *loaded : nullptr;
    }

    // Steps 1/60 s frames until the game clock reaches `t`.
    void runTo(double t) {
        while (e.clock().time() < t - 1e-9) e.step(1.0 / 60);
    }
    double now() const { return e.clock().time(); }

    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(e); }
    // How many times a clip of that name was started, on any source.
    int starts(const std::string& clipName) const {
        int n = 0;
        for (const auto& ev : engine::AudioSource::mixerOf(e).events())
            if (ev.kind == engine::MixerEventKind::Start && ev.clip == clipName) ++n;
        return n;
    }

    std::string childValue(const std::string& key) const {
        return profiles->GetCurrentChildValueString(key);
    }
};

}  // namespace audiotest
