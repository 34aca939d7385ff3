/*
 * Runs the home tab: awake finds the template's objects, binds the buttons and registers the
 * delayed calls that are later started by name. A tap on a speech item goes through
 * ChangeUIWhenChangeSound, which opens the item and loads its clip; a repeating CurrentSpeechPlay
 * then moves the slider and closes the item near the end. CurrentPlayClip, the number of the open
 * item or -1, ties these steps together. The link, rating and story buttons pass through pressed
 * and act a moment later, while the picture strip re-arms its own timer. Hiding the tab ends the
 * speech and that timer.
 */
#include "parents/Setting_Home.h"

#include <cmath>

#include "content/packs/AssetBundleManager.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/services/AppConfig.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/device/OrientationDetector.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "parents/PanelSteps.h"
#include "shell/GameUIController.h"

namespace {

// Keys for bindMethod in awake; invoke, invokeRepeating, isInvoking and cancelInvoke must use the
// same strings to reach the bound call.
constexpr const char* kProgress = "CurrentSpeechPlay";
constexpr const char* kStripTurn = "InstagramAnimationMove";
constexpr const char* kOpenUrl = "openURL";
constexpr const char* kRateUs = "showRateUsNewPopup";
constexpr const char* kStory = "OurStoreCalled";
constexpr const char* kItemPrefix = "Sound_";

// The number after the first underscore, so "Sound_3" gives 3. Null, a name without an underscore
// and a name with no number there give -1, which is also CurrentPlayClip's value for no open item.
int itemNumber(const engine::Object* o) {
    if (!o) return -1;
    const std::string& name = o->name();
    const std::size_t at = name.find('_');
    if (at == std::string::npos) return -1;
    try {
        return std::stoi(name.substr(at + 1));
    } catch (...) {
        // std::stoi throws both for text that does not start with a number and for a number too
        // large for int; neither may escape from a tap.
        return -1;
    }
}

void gate(double seconds) {
    InputController::Instance()->DisableInputForDelay(seconds);
}

void bounce(engine::Object* control) {
    if (control) GameUIController::Instance()->Object_Scale_Animation(control, 0);
}

}  // namespace

// Rounds once and then splits, so minutes and seconds agree: 125.4 s becomes 125, then 2 and 5,
// and reads "02:05". Zero and negative times read "00:00". There is no hour part, so 3600 s reads
// "60:00".
std::string Setting_Home::timeLabel(double seconds) {
    const long whole = seconds > 0 ? std::lround(seconds) : 0;
    auto twoDigits = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return twoDigits(whole / 60) + ":" + twoDigits(whole % 60);
}

void Setting_Home::awake() {
    engine::Object* root = object();
    auto ref = [root](const char* path) { return engine::Ref<engine::Object>(root->find(path)); };
    // A path that the template lacks leaves an empty Ref, which is why the later uses test get()
    // first.
    soundPlayGameobject = ref("SpeechPlayer");
    goSpeechAudio = ref("SpeechPlayer");
    goSpeechText = ref("SpeechText");
    instagramContent = ref("Strip/Viewport/Content");
    if (engine::Object* p = root->find("Strip/Pages/page_1"))
        page_1 = engine::Ref<engine::Image>(p->getComponent<engine::Image>());
    if (engine::Object* p = root->find("Strip/Pages/page_2"))
        page_2 = engine::Ref<engine::Image>(p->getComponent<engine::Image>());
    thisAudioSource = engine::Ref<engine::AudioSource>(engine::AudioSource::findOrAdd(*root));
    thisAudioSource->setLoop(false);

    if (engine::Object* items = soundPlayGameobject.get())
        for (engine::Object* speech : items->children()) {
            // rfind from position 0 matches the prefix only at the start of the name; other
            // children of the player are not speech items.
            if (speech->name().rfind(kItemPrefix, 0) != 0) continue;
            bindButton(speech, &Setting_Home::onSpeechNormalPlayButtonClicked);
            bindButton(speech->find("PlayMode/btn_Play"), &Setting_Home::onSpeechPlayButtonClicked);
            bindButton(speech->find("PlayMode/btn_Pause"),
                       &Setting_Home::onSpeechPauseButtonClicked);
        }
    // The keys double as object names: a follow button is found as "Follow/" plus its key, and its
    // tap later hands that same name to linkFor. A key and its object therefore have to be renamed
    // together.
    for (const auto& link : kLinkSettings) {
        const std::string name = link[0];
        if (name == "printable")
            bindButton(root->find("Printables/printable"), &Setting_Home::onPrintAbleButtonClicked);
        else
            bindButton(root->find("Follow/" + name),
                       &Setting_Home::onSocialPlatfomFollowButtonClicked);
    }
    bindButton(root->find("btn_RateUs"), &Setting_Home::onRateUsButtonClicked);
    bindButton(root->find("btn_StoryVideo"), &Setting_Home::onOurStoreVideoButtonClicked);
    if (engine::Object* strip = root->find("Strip"))
        if (auto* scroll = strip->getComponent<engine::ScrollRect>())
            scroll->onValueChanged.join([this](engine::Vec2 v) { onValueChangesInScroll(v.x); },
                                        this);

    bindMethod(kProgress, [this] { CurrentSpeechPlay(); });
    bindMethod(kStripTurn, [this] { InstagramAnimationMove(); });
    bindMethod(kOpenUrl, [this] { openUrl(); });
    bindMethod(kRateUs, [] { (void)panelsteps::openStarForGame(true); });
    bindMethod(kStory, [this] { OurStoreCalled(); });
}

// Joins the handler with this as the owner, by which onDestroy takes it off again. A missing
// object or one without a Button is passed over, so a template may leave controls out.
void Setting_Home::bindButton(engine::Object* o, void (Setting_Home::*handler)(engine::Object*)) {
    if (!o) return;
    if (auto* button = o->getComponent<engine::Button>())
        button->onClick.join([this, o, handler] { (this->*handler)(o); }, this);
}

void Setting_Home::onDestroy() {
    // The true takes in inactive objects too: the play and pause buttons of a closed item lie
    // under its hidden PlayMode.
    for (auto* button : object()->getComponentsInChildren<engine::Button>(true))
        button->onClick.leaveAll(this);
    if (engine::Object* strip = object()->find("Strip"))
        if (auto* scroll = strip->getComponent<engine::ScrollRect>())
            scroll->onValueChanged.leaveAll(this);
}

void Setting_Home::onEnable() {
    instCurrentPage = 1;
    markPage(1);
    if (engine::Object* content = instagramContent.get()) {
        // A slide left running would move the content away from the start position set next.
        engine::doKill(*content);
        content->transform().anchoredPosition = {0, 0};
    }
    auto* prefs = engine().service<engine::Preferences>();
    // Without preferences, or with a stored code other than exactly "EN", the written text is
    // shown instead of the player.
    const bool english = prefs && prefs->getString("getDeviceCodeforSpeech", "") == "EN";
    if (engine::Object* player = goSpeechAudio.get()) player->setActive(english);
    if (engine::Object* written = goSpeechText.get()) written->setActive(!english);
    // Down from the home tab's button goes to the first thing shown below it.
    if (engine::Object* panel = object()->parent() ? object()->parent()->parent() : nullptr)
        if (engine::Object* tab = panel->find("TabSelection/tab_Home"))
            if (auto* button = tab->getComponent<engine::Button>()) {
                // The player is hidden on devices that are not English, so focus must go to the
                // printables button there. When the target is missing, the navigation stays as it
                // was.
                engine::Object* below =
                    english ? (soundPlayGameobject.get() ? soundPlayGameobject->find("Sound_0")
                                                         : nullptr)
                            : object()->find("Printables/printable");
                if (below)
                    button->navigation.selectOnDown =
                        engine::Ref<engine::Selectable>(below->getComponent<engine::Selectable>());
            }
    CurrentPlayClip = -1;
    if (engine::AudioSource* source = thisAudioSource.get()) {
        source->stop();
        source->setClip(nullptr);
    }
    ProgressBarParent = {};
    invoke(kStripTurn, instNextAnimationTime);
    fitWrittenSpeech();
}

// The written speech on very tall screens takes a smaller largest size; on nearly square ones
// its scroll area is smaller.
void Setting_Home::fitWrittenSpeech() {
    OrientationDetector* screen = OrientationDetector::cached();
    engine::Object* written = goSpeechText.get();
    if (!screen || !written) return;
    // Tall is tested first, so a screen flagged as both gets only the smaller text size.
    if (screen->isTallDevice) {
        if (engine::Object* panel = written->find("Scroll/Content/Panel"))
            if (auto* text = panel->getComponent<engine::Text>()) text->resizeTextMaxSize = 23;
    } else if (screen->isNexusDevice) {
        if (engine::Object* scroll = written->find("Scroll"))
            scroll->transform().sizeDelta = {450, 310};
    }
}

void Setting_Home::onDisable() {
    // The turn re-arms itself on every run, so it goes on until it is cancelled.
    cancelInvoke(kStripTurn);
    if (engine::Object* content = instagramContent.get()) {
        engine::doKill(*content);
        content->transform().anchoredPosition = {0, 0};
    }
    // The slide may have been killed halfway above, so the flag is not left to its completion. If
    // it stayed true, a parent's scrolling would be ignored on the next showing.
    autoTurning = false;
    instCurrentPage = 1;
    if (engine::AudioSource* source = thisAudioSource.get()) {
        source->stop();
        source->setClip(nullptr);
    }
    // Needs the old number, so it comes before the reset to -1. With no item open the number is -1
    // already and the call returns at once.
    ChangeUIWhenChangeSound(CurrentPlayClip, false, false);
    CurrentPlayClip = -1;
    // Only music the speech stopped comes back: restarting it otherwise would jump the tune.
    if (musicStopped)
        if (AudioManager* audio = AudioManager::cached()) audio->StartBackgroundMusicinOurStory();
    musicStopped = false;
}

engine::Object* Setting_Home::item(int index) const {
    engine::Object* items = soundPlayGameobject.get();
    return items ? items->find(kItemPrefix + std::to_string(index)) : nullptr;
}

void Setting_Home::showPlayButton(engine::Object* itemObject, bool playing) {
    if (!itemObject) return;
    if (engine::Object* play = itemObject->find("PlayMode/btn_Play")) play->setActive(!playing);
    if (engine::Object* pause = itemObject->find("PlayMode/btn_Pause")) pause->setActive(playing);
}

// ---- speech ----

void Setting_Home::onSpeechNormalPlayButtonClicked(engine::Object* itemObject) {
    if (!InputController::canInput()) return;
    const int n = itemNumber(itemObject);
    panelsteps::ring();
    panelsteps::panelClick();
    currentPlayedTransform = engine::Ref<engine::Object>(itemObject);
    // Another item than the open one: the old one is closed and the new one starts from the
    // beginning. With item 2 playing, a tap on 4 closes 2 and opens 4; a second tap on 4 skips
    // this block and pauses it.
    if (n != CurrentPlayClip) {
        AudioManager::Instance()->StopBackgroundMusicinOurStory();
        // Stays true when the speech ends or is paused; the music comes back only in onDisable.
        musicStopped = true;
        gate(0.5);
        // Closing needs the old number, so CurrentPlayClip changes only afterwards.
        ChangeUIWhenChangeSound(CurrentPlayClip, false, false);
        CurrentPlayClip = n;
        ChangeUIWhenChangeSound(n, true, true);
        return;
    }
    gate(0.1);
    // A paused source reports that it is not playing, so taps on the open item alternate between
    // pause and resume.
    engine::AudioSource* source = thisAudioSource.get();
    if (source && source->isPlaying())
        pauseSpeech();
    else
        resumeSpeech();
}

// Keeps the clip, its position and the open item, so that resumeSpeech can go on from there; only
// the progress ticks end.
void Setting_Home::pauseSpeech() {
    showPlayButton(currentPlayedTransform.get(), false);
    if (engine::AudioSource* source = thisAudioSource.get()) source->pause();
    cancelInvoke(kProgress);
}

void Setting_Home::resumeSpeech() {
    engine::AudioSource* source = thisAudioSource.get();
    // An item whose clip was missing has nothing to resume, and its buttons stay as they are.
    if (!source || !source->clip()) return;
    showPlayButton(currentPlayedTransform.get(), true);
    source->unPause();
    // unPause continues only a paused source; one that is still not playing after it is started
    // with play.
    if (!source->isPlaying()) source->play();
    // A second repeating call would only double the updates, so one that is already running is
    // kept.
    if (!isInvoking(kProgress)) invokeRepeating(kProgress, 0, kProgressPeriod);
}

// The play and pause buttons inside an open item pause and resume it; the item stays open.
void Setting_Home::onSpeechPlayButtonClicked(engine::Object* button) {
    playOrPauseOpenItem(true);
}

void Setting_Home::onSpeechPauseButtonClicked(engine::Object* button) {
    playOrPauseOpenItem(false);
}

void Setting_Home::playOrPauseOpenItem(bool play) {
    if (!InputController::canInput()) return;
    panelsteps::panelClick();
    gate(0.5);
    // The click and the closed gate come even when no item is open; only the speech is left alone.
    if (CurrentPlayClip < 0) return;
    currentPlayedTransform = engine::Ref<engine::Object>(item(CurrentPlayClip));
    play ? resumeSpeech() : pauseSpeech();
}

// Switches one item between its closed look, "Normal", and its open one, "PlayMode", and takes the
// shared source and the progress controls with it. Closing ignores isCanStartPlay. An index below
// 0 stands for no item, so callers may close CurrentPlayClip without testing it first.
void Setting_Home::ChangeUIWhenChangeSound(int index, bool isOpen, bool isCanStartPlay) {
    if (index < 0) return;
    engine::Object* itemObject = item(index);
    engine::AudioSource* source = thisAudioSource.get();
    if (!isOpen) {
        if (itemObject) {
            if (engine::Object* normal = itemObject->find("Normal")) normal->setActive(true);
            if (engine::Object* open = itemObject->find("PlayMode")) open->setActive(false);
        }
        cancelInvoke(kProgress);
        if (source) {
            source->stop();
            source->setClip(nullptr);
        }
        // The slider and labels are set to zero while their Refs still point at this item. The
        // Refs are emptied after that, and CurrentSpeechPlay does nothing without a slider.
        if (engine::Slider* slider = ProgressBarParent.get()) slider->setValueWithoutNotify(0);
        if (engine::Text* t = txtCurrentTime.get()) t->text = timeLabel(0);
        if (engine::Text* t = txtRemainingTime.get()) t->text = timeLabel(0);
        ProgressBarParent = {};
        txtCurrentTime = {};
        txtRemainingTime = {};
        return;
    }
    if (!itemObject) return;
    engine::Object* bar = itemObject->find("PlayMode/progressBarContainer");
    auto textAt = [bar](const char* name) {
        engine::Object* o = bar ? bar->find(name) : nullptr;
        return engine::Ref<engine::Text>(o ? o->getComponent<engine::Text>() : nullptr);
    };
    // From here on the progress controls are those of this item, which is why the previous item
    // has to be closed before the next one opens.
    txtRemainingTime = textAt("totalTimeTxt");
    txtCurrentTime = textAt("CurrentTimeTxt");
    engine::Object* sliderObject = bar ? bar->find("Slider") : nullptr;
    ProgressBarParent = engine::Ref<engine::Slider>(
        sliderObject ? sliderObject->getComponent<engine::Slider>() : nullptr);
    if (engine::Object* normal = itemObject->find("Normal")) normal->setActive(false);
    if (engine::Object* open = itemObject->find("PlayMode")) open->setActive(true);
    showPlayButton(itemObject, true);
    std::shared_ptr<const engine::AudioClip> clip;
    // Item 3 plays the clip "Speech_3"; without a bundle manager the clip stays null.
    if (AssetBundleManager* packs = AssetBundleManager::instance())
        clip = packs->GetAssetBundleSoundForSpeech("Speech_" + std::to_string(index));
    // A missing clip leaves the item open and silent, its labels at zero.
    const double length = clip ? clip->length() : 0;
    if (source) {
        source->setClip(clip);
        if (isCanStartPlay && clip) source->play();
    }
    if (engine::Slider* slider = ProgressBarParent.get()) {
        slider->setMinValue(0);
        // The range is in seconds, so CurrentSpeechPlay can hand the slider the played time as it
        // is. For a clip of 83.4 s it runs from 0 to 83.4, and the remaining time starts at "-
        // 01:23".
        slider->setMaxValue(static_cast<float>(length));
        slider->setValueWithoutNotify(0);
    }
    remainingplayedTime = static_cast<float>(length);
    if (engine::Text* t = txtRemainingTime.get()) t->text = "- " + timeLabel(length);
    if (engine::Text* t = txtCurrentTime.get()) t->text = timeLabel(0);
    if (isCanStartPlay && clip) invokeRepeating(kProgress, 0, kProgressPeriod);
}

void Setting_Home::CurrentSpeechPlay() {
    engine::AudioSource* source = thisAudioSource.get();
    engine::Slider* slider = ProgressBarParent.get();
    if (!source || !source->isPlaying() || !slider || !source->clip()) return;
    // The time is read from the source and not added up from ticks, so a late tick causes no
    // drift.
    playedTime = static_cast<float>(source->time());
    if (engine::Text* t = txtCurrentTime.get()) t->text = timeLabel(playedTime);
    remainingplayedTime = static_cast<float>(source->clip()->length()) - playedTime;
    if (engine::Text* t = txtRemainingTime.get()) t->text = "- " + timeLabel(remainingplayedTime);
    slider->setValueWithoutNotify(playedTime);
    // The margin of 0.2 s is wider than the 0.1 s period, so a tick normally falls inside it
    // before the clip runs out. After the clip's own end isPlaying would be false, and the test
    // above would return without closing the item. A 60 s clip is closed from 59.8 s on.
    if (remainingplayedTime <= kEndMargin) {
        cancelInvoke(kProgress);
        showPlayButton(currentPlayedTransform.get(), false);
        source->stop();
        ChangeUIWhenChangeSound(CurrentPlayClip, false, false);
        // With -1 a tap on the same item counts as a new one and plays it from the start.
        CurrentPlayClip = -1;
    }
}

// Pauses and does not stop, so the item stays open and can be resumed. The tab's other buttons use
// it through pressed, and Setting_Panel_New calls it around its popups.
void Setting_Home::StopSoundifPlaying() {
    engine::AudioSource* source = thisAudioSource.get();
    if (!source || !source->isPlaying()) return;
    pauseSpeech();
}

// ---- buttons ----

std::string Setting_Home::linkFor(const std::string& key) const {
    // With a config the setting decides the address; without one the table's third column is used.
    // An unknown key gives an empty string.
    const auto* config = engine().service<engine::AppConfig>();
    for (const auto& link : kLinkSettings)
        if (key == link[0]) return config ? config->get(link[1]) : link[2];
    return {};
}

// The feedback of the tab's buttons: the speech pauses, the panel's ring and click, the gate
// closed for 0.5 s and the bounce. False while the gate is closed: nothing happens then.
bool Setting_Home::pressed(engine::Object* button) {
    if (!InputController::canInput()) return false;
    StopSoundifPlaying();
    panelsteps::ring();
    panelsteps::panelClick();
    gate(0.5);
    bounce(button);
    return true;
}

void Setting_Home::onSocialPlatfomFollowButtonClicked(engine::Object* button) {
    if (!button || !pressed(button)) return;
    // url and urlPurpose carry the choice over to openUrl, 0.4 s later. The gate stays closed for
    // 0.5 s, so no second press changes them in between.
    url = linkFor(button->name());
    urlPurpose = "follow " + button->name();
    invoke(kOpenUrl, 0.4);
}

void Setting_Home::onPrintAbleButtonClicked(engine::Object* button) {
    if (!pressed(button)) return;
    url = linkFor("printable");
    urlPurpose = "printables";
    invoke(kOpenUrl, 0.4);
}

void Setting_Home::openUrl() {
    auto* links = engine().service<engine::LinkOpener>();
    if (!links) {
        engine::Log::error("No link opener: " + urlPurpose + " is not opened");
        return;
    }
    if (engine::Status opened = links->open(url, urlPurpose); !opened)
        engine::Log::error("Home tab: " + urlPurpose + " not opened");
}

void Setting_Home::onRateUsButtonClicked(engine::Object* button) {
    if (pressed(button)) invoke(kRateUs, 0.3);
}

void Setting_Home::onOurStoreVideoButtonClicked(engine::Object* button) {
    if (pressed(button)) invoke(kStory, 0.4);
}

void Setting_Home::OurStoreCalled() {
    // A video already on the device needs no connection, so it is looked for first and the
    // connection is asked about only when it is missing.
    if (panelsteps::storyVideoOnDevice() || StackManager::Instance()->isInternetAvailable()) {
        (void)panelsteps::replacePanel([] { return panelsteps::openStoryVideo(); });
        return;
    }
    (void)panelsteps::open("NoInternetConnectionErrorPopup");
}

// ---- picture strip ----

void Setting_Home::markPage(int page) {
    // Changes the page number and the two dots but not the strip itself; moving the content is the
    // part of InstagramAnimationMove.
    instCurrentPage = page;
    auto look = [this](engine::Image* dot, bool marked) {
        if (!dot) return;
        dot->color = marked ? engine::Color{1, 0.6f, 0.2f, 1} : engine::Color{0.8f, 0.8f, 0.8f, 1};
    };
    look(page_1.get(), page == 1);
    look(page_2.get(), page == 2);
}

// Turns to the other page and arms the next turn, with or without a strip to move. From page 1 the
// content slides to -280, from page 2 back to 0.
void Setting_Home::InstagramAnimationMove() {
    engine::Object* content = instagramContent.get();
    if (content) {
        const bool toSecond = instCurrentPage == 1;
        markPage(toSecond ? 2 : 1);
        autoTurning = true;
        // The tab can be gone before the 0.5 s slide ends, so the completion holds a Ref and not
        // this.
        engine::Ref<Setting_Home> self(this);
        engine::doAnchorPosX(*content, toSecond ? -kStripShift : 0, 0.5).onComplete([self] {
            if (Setting_Home* home = self.get()) home->autoTurning = false;
        });
    }
    invoke(kStripTurn, instNextAnimationTime);
}

void Setting_Home::onValueChangesInScroll(float horizontal) {
    if (autoTurning) return;
    // Cancelling and invoking together push the next turn back to a full 5.5 s after the latest
    // scroll; without the cancel the older turn would still come.
    cancelInvoke(kStripTurn);
    invoke(kStripTurn, instNextAnimationTime);
    // Past the middle counts as page 2: 0.7 marks the second dot, exactly 0.5 still the first.
    markPage(horizontal > 0.5f ? 2 : 1);
}
