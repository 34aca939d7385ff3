/*
 * Makes smiley balloons and plays their pop sounds. A face number picks the balloon's picture and
 * its kind name; the kind then picks the laughing picture and serves as the animation trigger. On
 * a pop the balloon passes back its picture's name, which is read as a number to choose the voice.
 */
#include "modes/balloons/SmileyballoonSpawner.h"

#include <charconv>

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioManager.h"
#include "modes/balloons/SmileyballoonExplosion.h"

void SmileyballoonSpawner::awake() {
    if (!Instance->get()) Instance = engine::Ref<SmileyballoonSpawner>(this);
    BalloonSpawner::awake();
}

const char* SmileyballoonSpawner::kindName(int n) {
    // Six faces share four kinds: faces 2 and 4 are both SmileSmiley, 3 and 5 both LaughSmiley.
    static const char* kKinds[] = {"CoolSmiley",  "CheekySmiley", "SmileSmiley",
                                   "LaughSmiley", "SmileSmiley",  "LaughSmiley"};
    return n >= 0 && n < 6 ? kKinds[n] : "";
}

int SmileyballoonSpawner::SmileyAnim(std::string_view kind) {
    if (kind == "CheekySmiley") return 0;
    if (kind == "CoolSmiley") return 1;
    if (kind == "LaughSmiley") return 2;
    if (kind == "SmileSmiley") return 3;
    return -1;
}

int SmileyballoonSpawner::voiceIndex(std::string_view name, int voices) {
    int n = 0;
    const char* end = name.data() + name.size();
    auto [p, ec] = std::from_chars(name.data(), end, n);
    // The whole name must be a number, so "3a" and an empty name give -1.
    if (name.empty() || ec != std::errc() || p != end) return -1;
    if (n == 0) n = 1;
    if (n < 1 || n > voices) return -1;
    // With 6 voices, "3" gives 2, "0" and "1" both give 0, and "7" gives -1.
    return n - 1;
}

void SmileyballoonSpawner::SpawnRandomSmiley(int n) {
    if (n < 0 || n >= static_cast<int>(lstOfSmileySprites.size())) return;
    engine::Object* balloon =
        makeBalloon(SmileyBalloon, lstOfSmileySprites[static_cast<size_t>(n)]);
    if (!balloon) return;
    ParticleImgName = kindName(n);
    // The laughing pictures have their own order: face 0 is CoolSmiley, which uses laughing
    // picture 1.
    const int face = SmileyAnim(ParticleImgName);
    if (engine::Object* laugh = balloon->find(SmileyballoonExplosion::kLaugh))
        if (auto* picture = laugh->getComponent<engine::Image>();
            picture && face >= 0 && face < static_cast<int>(lstOfSmileySpritesAnim.size())) {
            picture->spritePath = lstOfSmileySpritesAnim[static_cast<size_t>(face)];
            // Drops the sprite already held, so the former face isn't kept beside the new path.
            picture->sprite = nullptr;
        }
    if (auto* b = balloon->getComponent<SmileyballoonExplosion>())
        b->_smileAnimName = ParticleImgName;
    StartAnimation(*balloon);
}

void SmileyballoonSpawner::PlayClip(const std::string& name) {
    if (!AudioManager::Instance()->SoundStatus) return;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    if (DefaultSound) source->playOneShot(DefaultSound);
    // Looked up after the pop sound has been started, so a name without a voice still pops
    // audibly.
    const int voice = voiceIndex(name, static_cast<int>(lstAudioToPlay.size()));
    if (voice < 0) return;
    source->setClip(nullptr);
    startCoroutine(playVoice(lstAudioToPlay[static_cast<size_t>(voice)]));
}

engine::Co SmileyballoonSpawner::playVoice(ClipRef voice) {
    co_await engine::waitForSeconds(kVoiceDelay);
    engine::AudioSource* source = audioSource.get();
    if (!source) co_return;
    source->setClip(voice);
    source->play();
}
