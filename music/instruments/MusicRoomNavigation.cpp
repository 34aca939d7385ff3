/*
 * Links the tabs, the panel's played parts, its buttons and the lock for movement by keys.
 * buildNavigation lays them out in that order as up to four groups: left and right walk the whole
 * sequence, up and down jump between neighbouring groups. The panel is searched on each call, and
 * the lists in the navigation component are replaced.
 */
#include "music/instruments/MusicRoomNavigation.h"

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "music/instruments/KeyboardPlayable.h"

namespace musicroom {

namespace {

using Group = std::vector<engine::Selectable*>;

// A part a finger plays: it answers a pointer itself and is no control of the toolkit.
bool isPlayedPart(const engine::Object& o) {
    for (const auto& c : o.components()) {
        engine::Component* component = c.get();
        // Selectables answer pointers as well, so counting them would turn ordinary buttons into
        // played parts. This also passes over a KeyboardPlayable added by an earlier build.
        if (dynamic_cast<engine::Selectable*>(component)) continue;
        if (dynamic_cast<engine::IPointerDownHandler*>(component) ||
            dynamic_cast<engine::IPointerEnterHandler*>(component))
            return true;
    }
    return false;
}

// The panel's parts and buttons, in hierarchy order.
void collect(engine::Object& o, Group& played, Group& buttons) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeSelf()) return;
    if (isPlayedPart(o)) {
        played.push_back(KeyboardPlayable::ensure(o));
    } else if (auto* button = o.getComponent<engine::Button>();
               button && !dynamic_cast<KeyboardPlayable*>(button)) {
        buttons.push_back(button);
    }
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), played, buttons);
}

void link(engine::Selectable& s, engine::Selectable* left, engine::Selectable* right,
          engine::Selectable* up, engine::Selectable* down) {
    engine::Navigation& n = s.navigation;
    n.mode = engine::Navigation::Mode::Explicit;
    n.selectOnLeft = left;
    n.selectOnRight = right;
    n.selectOnUp = up;
    n.selectOnDown = down;
}

}  // namespace

void buildNavigation(ExplicitKeyboardNavigation& navigation, const NavigationParts& parts) {
    Group tabs;
    for (engine::Button* tab : parts.tabs)
        if (tab) tabs.push_back(tab);
    Group played, buttons, lock;
    if (parts.panel) collect(*parts.panel, played, buttons);
    if (parts.lock)
        if (auto* button = parts.lock->getComponent<engine::Button>()) lock.push_back(button);

    std::vector<Group*> groups;
    // Empty groups are dropped, so up and down skip them: without played parts, down from a tab
    // reaches the first panel button.
    for (Group* g : {&tabs, &played, &buttons, &lock})
        if (!g->empty()) groups.push_back(g);
    Group order;
    for (Group* g : groups) order.insert(order.end(), g->begin(), g->end());

    navigation.lstOfExplicitSelectables.clear();
    size_t at = 0;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        Group& g = *groups[gi];
        engine::Selectable* up = gi > 0 ? groups[gi - 1]->front() : nullptr;
        // From the panel up to the shown instrument's tab, not the first tab.
        if (gi > 0 && groups[gi - 1] == &tabs && parts.currentTab) up = parts.currentTab;
        engine::Selectable* down = gi + 1 < groups.size() ? groups[gi + 1]->front() : nullptr;
        for (engine::Selectable* s : g) {
            // With tabs T1 and T2, keys K1 and K2, lock L and T2 current, K1 is at index 2: left
            // T2, right K2, up T2, down L. The ends of the sequence do not wrap.
            link(*s, at > 0 ? order[at - 1] : nullptr,
                 at + 1 < order.size() ? order[at + 1] : nullptr, up, down);
            navigation.lstOfExplicitSelectables.push_back({s, s->object(), false});
            ++at;
        }
    }
    navigation.lstOfDefaultSelectables.clear();
    // The focus starts on the first played part, or else on the first entry of the sequence. With
    // nothing to select, the default list stays empty.
    engine::Selectable* first = !played.empty() ? played.front() : nullptr;
    if (!first && !order.empty()) first = order.front();
    if (first) navigation.lstOfDefaultSelectables.push_back({first, first->object(), false});
    navigation.IsListLoaded = true;
}

}  // namespace musicroom
