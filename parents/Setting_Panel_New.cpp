/*
 * Runs the parents' settings panel: a bar of tabs, one of them open, and the prompts that may come
 * up over the home tab. awake builds a record per tab from the template's object names, and
 * OpenCloseTabSelectionDetails goes through such a record to switch button, background and page
 * together. selectDisplayTab opens a tab without animation, while taps go through
 * TapOnTopObjectToScreenChanges, which animates. Both keep currentActiveScreen up to date, and the
 * shop and review prompts test it. start closes a panel that adult access does not cover, and
 * update clears away the ring effects of taps.
 */
#include "parents/Setting_Panel_New.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/device/OrientationDetector.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "parents/ParentsLinks.h"
#include "parents/Setting_Home.h"

namespace {

// Indexed by the value of ScreenList, as are the two colour tables below, so the order of all
// three has to follow the enum. The names are also the endings of the template's object names.
constexpr std::array<std::string_view, Setting_Panel_New::kTabCount> kTabNames = {
    "Home", "Settings", "Shop", "KidsApp", "ParentApps", "Worksheets"};

// Text colours of the open tabs and ring colours, in tab order.
constexpr std::array<engine::Color, Setting_Panel_New::kTabCount> kTextColours = {
    engine::Color{0, 0.33f, 0.35f, 1},     engine::Color{0.44f, 0.01f, 0.81f, 1},
    engine::Color{0.85f, 0.26f, 0, 1},     engine::Color{0.02f, 0.51f, 0.2f, 1},
    engine::Color{0.14f, 0.37f, 0.41f, 1}, engine::Color{0, 0.45f, 0.68f, 1}};
constexpr std::array<engine::Color, Setting_Panel_New::kTabCount> kRingColours = {
    engine::Color{0.51f, 0.93f, 0.95f, 1}, engine::Color{0.88f, 0.73f, 1.0f, 1},
    engine::Color{0.96f, 0.69f, 0.57f, 1}, engine::Color{0.49f, 1.0f, 0.68f, 1},
    engine::Color{0.67f, 0.92f, 0.96f, 1}, engine::Color{0.58f, 0.83f, 0.96f, 1}};
constexpr engine::Color kGrey{0.65f, 0.67f, 0.67f, 1};

// Where the tab buttons sit when the shop is not offered (the shop's button is hidden).
struct TabPlace {
    const char* button;
    engine::Vec2 position;
};
constexpr std::array<TabPlace, 4> kPlacesWithoutShop = {{{"tab_Home", {-250, -7}},
                                                         {"tab_Settings", {-115, -7}},
                                                         {"tab_KidsApp", {50, -7}},
                                                         {"tab_ParentApps", {230, -7}}}};

// Names shared by the bindMethod calls in awake and the delayed invoke calls; both sides have to
// use the same string.
constexpr const char* kDisplayOtherPopup = "DisplayOtherPopupOnScreen";
constexpr const char* kShopCheck = "CheckForDisplayShopScreenPopup";
constexpr const char* kShowBanner = "ShowShopScreenRandomly";
constexpr const char* kStarPopup = "showStarPopup";
constexpr const char* kClose = "Close";

// The cast to unsigned char is needed because std::tolower is undefined for most negative values,
// which a plain char can hold.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "tab_KidsApp" gives "KidsApp"; a name without an underscore gives an empty view. The result
// points into the argument, so it must not outlive that string.
std::string_view afterFirstUnderscore(std::string_view name) {
    const std::size_t at = name.find('_');
    return at == std::string_view::npos ? std::string_view{} : name.substr(at + 1);
}

engine::Preferences* prefsOf(const engine::Component& c) {
    return c.engine().service<engine::Preferences>();
}

// A link that has not been set counts as no shop.
bool shopOffered() {
    auto& link = ParentsLinks::isShopOffered.get();
    return link && link();
}

// A null parent, a missing child and a missing component all give nullptr, so callers need only
// one test.
template <class T>
T* childComponent(engine::Object* parent, std::string_view name) {
    engine::Object* o = parent ? parent->find(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// A value outside the table gives an empty name, which matches no record, so
// OpenCloseTabSelectionDetails then does nothing.
std::string_view Setting_Panel_New::tabName(ScreenList tab) {
    const int i = static_cast<int>(tab);
    return i >= 0 && i < kTabCount ? kTabNames[static_cast<std::size_t>(i)] : "";
}

// The whole name has to match, in any letter case; an unknown or empty one falls back to Home.
Setting_Panel_New::ScreenList Setting_Panel_New::tabOf(std::string_view name) {
    for (int i = 0; i < kTabCount; ++i)
        if (equalsIgnoringCase(kTabNames[static_cast<std::size_t>(i)], name))
            return static_cast<ScreenList>(i);
    return ScreenList::Home;
}

// Looks for a tab's name anywhere inside the given one and, unlike tabOf, minds the letter case.
// The first match in tab order wins, and no match gives the grey of closed tabs.
engine::Color Setting_Panel_New::textColourFor(std::string_view name) {
    for (int i = 0; i < kTabCount; ++i)
        if (name.find(kTabNames[static_cast<std::size_t>(i)]) != std::string_view::npos)
            return kTextColours[static_cast<std::size_t>(i)];
    return kGrey;
}

engine::Color Setting_Panel_New::ringColourOf(int tab) {
    return tab >= 0 && tab < kTabCount ? kRingColours[static_cast<std::size_t>(tab)] : kGrey;
}

engine::Color Setting_Panel_New::closedTextColour() {
    return kGrey;
}

// ---- life ----

void Setting_Panel_New::awake() {
    // The first live panel keeps Instance: a second one does not replace it, and onDestroy empties
    // it only for the panel it points to.
    if (!Instance->get()) Instance = engine::Ref<Setting_Panel_New>(this);
    engine::Object* root = object();
    if (engine::Object* bar = root->find("TabSelection"))
        TabSelection = engine::Ref<engine::Canvas>(bar->getComponent<engine::Canvas>());
    NotchBackground = engine::Ref<engine::Object>(root->find("NotchBackground"));
    iPadBackground = engine::Ref<engine::Object>(root->find("iPadBackground"));
    MainSelectionPanel = engine::Ref<engine::Object>(root->find("MainSelectionPanel"));
    panelSource = engine::Ref<engine::AudioSource>(engine::AudioSource::findOrAdd(*root));
    // The records come first, because the loop below finds the tab buttons through them.
    buildRecords();
    for (const scrrenWisePanel& record : lstScreenViseObject)
        for (const auto& member : record.lstCurrentPanel) {
            engine::Object* o = member.get();
            // A record also holds the tab's background and page; only a member with "tab_" in its
            // name is a button to bind.
            if (!o || o->name().find("tab_") == std::string::npos) continue;
            if (auto* button = o->getComponent<engine::Button>())
                button->onClick.join([this, o] { TapOnTopObjectToScreenChanges(o); }, this);
        }
    if (auto* close = childComponent<engine::Button>(root, "btn_ClosePanel")) {
        engine::Object* o = close->object();
        close->onClick.join([this, o] { onCloseButtonPressed(o); }, this);
    }
    bindMethod(kDisplayOtherPopup, [this] { DisplayOtherPopupOnScreen(); });
    bindMethod(kShopCheck, [this] { CheckForDisplayShopScreenPopup(); });
    bindMethod(kShowBanner, [this] { ShowShopScreenRandomly(); });
    bindMethod(kStarPopup, [this] { openStarPopup(); });
    bindMethod(kClose, [this] { Close(); });
}

// Each tab's objects follow the template's names: its button "TabSelection/tab_<tab>", its
// background "Backgrounds/bg_<tab>" and its page "MainSelectionPanel/Main_<tab>".
void Setting_Panel_New::buildRecords() {
    lstScreenViseObject.clear();
    for (std::string_view name : kTabNames) {
        // An object that the template lacks is left out, so a record can have fewer than three
        // members, or even none.
        scrrenWisePanel record{std::string(name), {}};
        const std::string tab(name);
        for (const std::string& path :
             {"TabSelection/tab_" + tab, "Backgrounds/bg_" + tab, "MainSelectionPanel/Main_" + tab})
            if (engine::Object* o = object()->find(path)) record.lstCurrentPanel.emplace_back(o);
        lstScreenViseObject.push_back(std::move(record));
    }
}

void Setting_Panel_New::onEnable() {
    if (OrientationDetector* screen = OrientationDetector::Instance()) {
        if (engine::Object* notch = NotchBackground.get()) notch->setActive(screen->isTallDevice);
        if (engine::Object* square = iPadBackground.get()) square->setActive(screen->isNexusDevice);
    }
    if (!shopOffered()) placeTabsWithoutShop();
    // Only the field is set here; no tab's objects are switched. selectDisplayTab relies on Home
    // being the tab shown before it runs.
    currentActiveScreen = ScreenList::Home;
}

void Setting_Panel_New::placeTabsWithoutShop() {
    engine::Object* bar = TabSelection.get() ? TabSelection->object() : nullptr;
    if (!bar) return;
    // The positions are fixed values, so repeating this at each enabling moves nothing further.
    // tab_Worksheets is not in the list and keeps its place.
    for (const TabPlace& place : kPlacesWithoutShop)
        if (engine::Object* button = bar->find(place.button))
            button->transform().anchoredPosition = place.position;
    if (engine::Object* shop = bar->find("tab_Shop")) shop->setActive(false);
}

void Setting_Panel_New::start() {
    setTabOrder(kRestOrder);
    // The parents' area shows only behind the gate: a panel that no correct entry (or screen of
    // the parents' area giving it back) covers is closed before a child sees it.
    if (!AdultAccess::covers(object())) {
        engine::Log::error("Setting_Panel opened without the parental gate: closed");
        // Drops the pending delayed calls, so that no prompt opens for a panel that is being
        // closed.
        cancelInvoke();
        StackManager* stack = StackManager::Instance();
        // Going back acts on the stack's top screen. When that is another screen, going back would
        // close the wrong one, so the panel is destroyed directly.
        if (stack->PeekScreen() == object())
            stack->OnBackButtonPressed(true);
        else
            engine::Object::destroy(object());
    }
}

void Setting_Panel_New::update() {
    // Ring effects go when they have played out.
    for (auto& ring : rings_) {
        engine::Object* o = ring.get();
        if (!o) continue;
        // An object without a particle system could never report the end of its effect, so it goes
        // at once.
        auto* effect = o->getComponent<engine::ParticleSystem>();
        if (!effect || !effect->isAlive()) engine::Object::destroy(o);
    }
    // The list is cleaned in a second pass, since erasing inside the loop above would invalidate
    // its iterators. A destroyed object may still be found through its Ref, so both conditions are
    // asked.
    std::erase_if(
        rings_, [](const engine::Ref<engine::Object>& r) { return !r.get() || r->isDestroyed(); });
}

void Setting_Panel_New::onDestroy() {
    if (Instance->get() == this) Instance = engine::Ref<Setting_Panel_New>();
    for (const scrrenWisePanel& record : lstScreenViseObject)
        for (const auto& member : record.lstCurrentPanel)
            if (engine::Object* o = member.get())
                if (auto* button = o->getComponent<engine::Button>())
                    button->onClick.leaveAll(this);
}

// Uses the same test as the removal in update, so a ring already marked as destroyed is not
// counted even while it is still in the list.
int Setting_Panel_New::liveRings() const {
    return static_cast<int>(std::count_if(
        rings_.begin(), rings_.end(), [](const auto& r) { return r.get() && !r->isDestroyed(); }));
}

// ---- tabs ----

void Setting_Panel_New::selectDisplayTab(ScreenList name) {
    engine::Log::info("selectDisplayTab : " + std::string(tabName(name)));
    // Home is closed before another tab opens, and the last argument, true, shows the end state
    // without animation. Only a selection of Home schedules the prompts: after opening on Shop, a
    // later tap on Home does not bring them either.
    if (name != ScreenList::Home)
        OpenCloseTabSelectionDetails(ScreenList::Home, false, true);
    else
        invoke(kDisplayOtherPopup, kPromptDelay);
    currentActiveScreen = name;
    OpenCloseTabSelectionDetails(name, true, true);
}

// The name of each member decides its treatment: "tab_" is highlighted, "bg_" fades, and the rest,
// the page, is switched on or off at once. For Settings these are tab_Settings, bg_Settings and
// Main_Settings. isDefault reaches only the button, so the background fades in both cases.
void Setting_Panel_New::OpenCloseTabSelectionDetails(ScreenList tab, bool isOpen, bool isDefault) {
    const std::string_view name = tabName(tab);
    auto record = std::find_if(
        lstScreenViseObject.begin(), lstScreenViseObject.end(),
        [&](const scrrenWisePanel& r) { return equalsIgnoringCase(r.ScreenName, name); });
    if (record == lstScreenViseObject.end()) return;
    for (const auto& member : record->lstCurrentPanel) {
        engine::Object* o = member.get();
        if (!o) continue;
        if (o->name().find("tab_") != std::string::npos)
            TopPanelHightLightAnimation(o, isOpen, isDefault);
        else if (o->name().find("bg_") != std::string::npos)
            fadeBackground(o, isOpen);
        else
            o->setActive(isOpen);
    }
}

// The two fades of a tab change fit together: the new background is put last and comes in over
// 0.12 s, while the old one is put first, waits those 0.12 s and fades out in 0.04 s, so it is
// gone after 0.16 s. The old one thus stays visible until the new one is opaque, and no gap shows
// between them. It remains active at alpha 0.
void Setting_Panel_New::fadeBackground(engine::Object* bg, bool isOpen) {
    auto* image = bg->getComponent<engine::Image>();
    if (!image) return;
    // A fade from an earlier tab change, perhaps still waiting out its delay, would otherwise work
    // against the one started here.
    engine::doKill(*bg);
    if (isOpen) {
        image->color.a = 0;
        bg->setAsLastSibling();
        bg->setActive(true);
        engine::doFade(*image, 1, 0.12).setEase(engine::Ease::Linear);
    } else {
        bg->setAsFirstSibling();
        engine::doFade(*image, 0, 0.04).setDelay(0.12).setEase(engine::Ease::Linear);
    }
}

void Setting_Panel_New::TopPanelHightLightAnimation(engine::Object* button, bool isOpen,
                                                    bool isDefault) {
    engine::Object* disableIcon = button->find("disable_icon");
    engine::Object* enableIcon = button->find("enable_icon");
    engine::Object* label = button->find("txt");
    auto* enableImage = enableIcon ? enableIcon->getComponent<engine::Image>() : nullptr;
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    const engine::Color colour = textColourFor(afterFirstUnderscore(button->name()));
    // Closing is immediate whatever isDefault says. The tweens are killed first, or an opening
    // still under way would go on scaling the icons and show the open one again after the reset.
    if (!isOpen) {
        for (engine::Object* o : {disableIcon, enableIcon, label})
            if (o) engine::doKill(*o);
        if (enableIcon) {
            enableIcon->setActive(false);
            enableIcon->transform().localScale = {1, 1, 1};
        }
        if (disableIcon) {
            disableIcon->setActive(true);
            disableIcon->transform().localScale = {1, 1, 1};
        }
        if (enableImage) enableImage->color.a = 0;
        if (text) text->color = kGrey;
        return;
    }
    // Sets directly what animateOpening arrives at: the open icon shown, the label in the tab's
    // colour and at scale 1.2. A change to one end state belongs in both places.
    if (isDefault) {
        if (disableIcon) disableIcon->setActive(false);
        if (enableIcon) enableIcon->setActive(true);
        if (enableImage) enableImage->color.a = 1;
        if (text) text->color = colour;
        if (label) label->transform().localScale = {1.2f, 1.2f, 1.2f};
        return;
    }
    animateOpening(button);
}

// Opens a tab's button in about half a second. The icons' chain takes 0.1 + 0.05 + 0.133 + 0.116 +
// 0.1 = 0.499 s, and the open icon settles over the scales 1.3, 0.8, 1.1 and 1.0. The label grows
// to 1.4 and returns to 1.2 within 0.04 + 0.1 + 0.1 = 0.24 s. Each step is started by the
// completion of the one before.
void Setting_Panel_New::animateOpening(engine::Object* button) {
    engine::Object* disableIcon = button->find("disable_icon");
    engine::Object* enableIcon = button->find("enable_icon");
    engine::Object* label = button->find("txt");
    engine::Object* ringObject = button->find("Selection_Ring");
    // The bar keeps this order while the icons move; the last step of their chain sets the resting
    // order again, so a changed chain must still end there.
    setTabOrder(kAnimatingOrder);
    if (ringObject) {
        // Switched off and on again, so that a ring still active from an earlier opening is
        // enabled anew.
        ringObject->setActive(false);
        ringObject->setActive(true);
    }
    // The callbacks hold Refs, because the panel or an icon may be destroyed before a step
    // completes; the step then finds an empty Ref and does nothing more.
    engine::Ref<Setting_Panel_New> self(this);
    if (enableIcon) {
        if (auto* image = enableIcon->getComponent<engine::Image>()) {
            image->color.a = 0;
            // Lasts as long as the closed icon's first two steps, 0.1 + 0.05 s, so the open icon
            // is opaque by the time it takes over.
            engine::doFade(*image, 1, 0.15);
        }
        engine::doScale(*enableIcon, 1.3f, 0.1);
    }
    if (disableIcon) {
        engine::Ref<engine::Object> on(enableIcon), off(disableIcon);
        // Grow, hold at 1.3 for 0.05 s, then the open icon takes over and settles with a bounce.
        engine::doScale(*disableIcon, 1.3f, 0.1).onComplete([self, on, off] {
            if (!off.get()) return;
            engine::doScale(*off, 1.3f, 0.05).onComplete([self, on, off] {
                if (off.get()) off->setActive(false);
                engine::Object* icon = on.get();
                if (!icon) return;
                icon->setActive(true);
                engine::doScale(*icon, 0.8f, 0.133).onComplete([self, on] {
                    if (!on.get()) return;
                    engine::doScale(*on, 1.1f, 0.116).onComplete([self, on] {
                        if (!on.get()) return;
                        engine::doScale(*on, 1.0f, 0.1).onComplete([self] {
                            if (Setting_Panel_New* panel = self.get())
                                panel->setTabOrder(kRestOrder);
                        });
                    });
                });
            });
        });
    }
    if (label) {
        if (auto* text = label->getComponent<engine::Text>())
            engine::doColor(*text, textColourFor(afterFirstUnderscore(button->name())), 0.133);
        engine::Ref<engine::Object> l(label);
        engine::doScale(*label, 1.4f, 0.1).setDelay(0.04).onComplete([l] {
            if (l.get()) engine::doScale(*l, 1.2f, 0.1);
        });
    }
}

void Setting_Panel_New::setTabOrder(int order) {
    if (engine::Canvas* bar = TabSelection.get()) bar->sortingOrder = order;
}

void Setting_Panel_New::TapOnTopObjectToScreenChanges(engine::Object* button) {
    if (!InputController::canInput()) return;
    // The gate and the click come before the tabs are compared, so a tap on the tab already open
    // gets its feedback but switches nothing.
    InputController::Instance()->DisableInputForDelay(kGateDelay);
    onButtonClickSoundForSetting();
    // The conditional makes a temporary string that lives to the end of this statement; that is
    // long enough, as tabOf returns an enum and keeps no view. A null button gives an empty name
    // and so Home.
    const ScreenList tab = tabOf(afterFirstUnderscore(button ? button->name() : ""));
    if (tab == currentActiveScreen) return;
    // The old tab has to be closed while currentActiveScreen still names it.
    OpenCloseTabSelectionDetails(currentActiveScreen, false, false);
    currentActiveScreen = tab;
    OpenCloseTabSelectionDetails(tab, true, false);
}

void Setting_Panel_New::onCloseButtonPressed(engine::Object* button) {
    if (!InputController::canInput()) return;
    onButtonClickSoundForSetting();
    InputController::Instance()->DisableInputForDelay(kGateDelay);
    if (button) CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    // The panel goes only after a delay, so that the button's bounce started above can be seen.
    invoke(kClose, kCloseDelay);
}

void Setting_Panel_New::Close() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

// ---- home prompts ----

void Setting_Panel_New::DisplayOtherPopupOnScreen() {
    // Chooses at most one prompt, in a fixed order: the star popup when its key is 1 and the
    // native review's key is 0, then the review conditions, and the shop check only when those
    // return false and the shop is offered. With the rate-us flow off there is no prompt, the shop
    // banner included.
    if (!MultiUserController::Instance()->IsRateUsFlowEnable) return;
    engine::Preferences* prefs = prefsOf(*this);
    if (!prefs) return;
    if (prefs->getInt("IsDisplayAutoLaunchStarRating", 0) == 1 &&
        prefs->getInt("ShouldShowNativeReview", 0) == 0) {
        invoke(kStarPopup, kPopupDelay);
        return;
    }
    auto& review = ParentsLinks::displayReviewConditions.get();
    const bool reviewed = review && review();
    if (!reviewed && shopOffered()) invoke(kShopCheck, kShopCheckDelay);
}

// The prompt's key is taken only as the star popup opens: a panel closed before then keeps the
// prompt for its next opening.
void Setting_Panel_New::openStarPopup() {
    // A failed write is only logged and the popup still opens, so the prompt can then come again
    // at the next opening.
    if (engine::Preferences* prefs = prefsOf(*this))
        if (!prefs->setInt("IsDisplayAutoLaunchStarRating", 0))
            engine::Log::error("Settings panel: the star prompt's key was not stored");
    stopHomeSpeech();
    if (ParentsLinks::openStarForGame)
        (void)ParentsLinks::openStarForGame(false);
    else
        (void)StackManager::Instance()->SpawnUIScreen("StarForGame");
}

void Setting_Panel_New::CheckForDisplayShopScreenPopup() {
    engine::Preferences* prefs = prefsOf(*this);
    if (!prefs) return;
    const int launches = prefs->getInt("CurrentLaunchCountForShop", 0);
    NextDisplayShopCount = prefs->getInt("NextDisplayShopCount", 2);
    const int shown = prefs->getInt("ShopShownCount", 1);
    // The check runs after a delay, in which the parent may have gone to another tab or a screen
    // may have opened on top; in both cases the banner is dropped for this time.
    if (currentActiveScreen != ScreenList::Home ||
        StackManager::Instance()->GetPeekScreenName() != kScreenName)
        return;
    // The banner is due once the launches reach the stored mark, unless the shown count has passed
    // its limit. With nothing stored the mark is 2, so 1 launch is too early and 2 launches reach
    // it; the mark then moves to 2 + 10 = 12.
    if (launches < NextDisplayShopCount || shown > TotalTimeShowShopCount) return;
    // Stored when the banner opens, so a panel closed before then keeps the banner due.
    NextDisplayShopCount = launches + 10;
    invoke(kShowBanner, kPopupDelay);
}

void Setting_Panel_New::ShowShopScreenRandomly() {
    engine::Preferences* prefs = prefsOf(*this);
    if (!prefs) return;
    // The counter makes the two banners alternate: 0 gives ShopScreenBanner1, 1 gives
    // ShopScreenBanner2, and 2 gives the first again.
    RandomShopCount = prefs->getInt("RandomShopCount", 0);
    // The && chain stops at the first write that fails, and the counters after it keep their old
    // values. The banner opens all the same.
    const bool stored = prefs->setInt("NextDisplayShopCount", NextDisplayShopCount) &&
                        prefs->setInt("ShopShownCount", prefs->getInt("ShopShownCount", 1) + 1) &&
                        prefs->setInt("RandomShopCount", RandomShopCount + 1);
    if (!stored) engine::Log::error("Settings panel: the banner counters were not stored");
    (void)StackManager::Instance()->SpawnUIScreen(RandomShopCount % 2 != 0 ? "ShopScreenBanner2"
                                                                           : "ShopScreenBanner1");
    stopHomeSpeech();
}

void Setting_Panel_New::displayReviewPopup() {
    // The same condition as in the shop check: the popup belongs over the home tab and is not
    // stacked on another screen.
    if (currentActiveScreen != ScreenList::Home ||
        StackManager::Instance()->GetPeekScreenName() != kScreenName)
        return;
    (void)StackManager::Instance()->SpawnUIScreen("ReviewAndRatePopup");
    stopHomeSpeech();
}

void Setting_Panel_New::stopHomeSpeech() {
    engine::Object* pages = MainSelectionPanel.get();
    // A missing page or component leaves nothing to pause, and a speech that is not playing is
    // left as it is.
    if (auto* home = childComponent<Setting_Home>(pages, "Main_Home")) home->StopSoundifPlaying();
}

// ---- tap feedback ----

void Setting_Panel_New::BtnClickRingParticle() {
    // The event system's selected object stands for the control that was pressed; a ring appears
    // only when that is a button or a toggle.
    engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::Object* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected ||
        (!selected->getComponent<engine::Button>() && !selected->getComponent<engine::Toggle>()))
        return;
    engine::Input* input = engine::Input::of(engine());
    // Also guards touches().back() below, which needs at least one touch. A press made without
    // touching the screen, as with a keyboard, gets no ring.
    if (!input || input->touchCount() == 0) return;
    // With several fingers down, the last touch in the list places the ring.
    const engine::Vec2 at = input->touches().back().position;
    auto made = engine().templates().instantiate(kRingTemplate, object());
    if (!made) {
        engine::Log::error("Settings panel: " + made.error().message);
        return;
    }
    engine::Object* ringObject = *made;
    // Rotation, colour and place are set before setActive, so the ring is complete when it is
    // switched on.
    ringObject->transform().localEulerAngles = {0, 0, 0};
    if (auto* effect = ringObject->getComponent<engine::ParticleSystem>())
        effect->startColor = ringColourOf(static_cast<int>(currentActiveScreen));
    const engine::Vec3 world = engine::screenToWorldPoint(object(), {at.x, at.y, 0});
    engine::setWorldPosition(ringObject, {world.x, world.y, -6});
    ringObject->setActive(true);
    // ParticleObj refers to the latest ring only; rings_ holds the earlier ones too, until update
    // removes those that have played out.
    ParticleObj = engine::Ref<engine::Object>(ringObject);
    rings_.emplace_back(ringObject);
}

void Setting_Panel_New::onButtonClickSoundForSetting() {
    // Follows the app's sound setting, so with sound off the panel's clicks are silent as well.
    if (!AudioManager::Instance()->SoundStatus) return;
    if (engine::AudioSource* source = panelSource.get())
        if (topPanelClick) source->playOneShot(topPanelClick);
}
