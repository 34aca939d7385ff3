#pragma once

#include <vector>

class ExplicitKeyboardNavigation;

namespace engine {
class Button;
class Object;
}  // namespace engine

// The music room's keys on a keyboard device, built again each time a panel shows: the tabs
// in a row, then the shown panel's parts that a finger plays (keys, strings, bars, drums) in
// their order, then the panel's buttons (the backing tracks), then the lock. Left and right go
// along that order; up and down go to the first control of the group above or below (up from
// the panel to the tab of the shown instrument). The focus starts on the panel's first part;
// each part plays from Return as a short touch does.
namespace musicroom {

struct NavigationParts {
    std::vector<engine::Button*> tabs;
    engine::Button* currentTab = nullptr;
    engine::Object* panel = nullptr;
    engine::Object* lock = nullptr;
};

void buildNavigation(ExplicitKeyboardNavigation& navigation, const NavigationParts& parts);

}  // namespace musicroom
