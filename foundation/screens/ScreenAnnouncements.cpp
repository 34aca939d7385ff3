#include "foundation/screens/ScreenAnnouncements.h"

#include "foundation/screens/StackManager.h"

void attachScreenStackToApp(std::function<void(const std::string&)> print) {
    StackManager::OnScreenStatusUpdatedEvent->join(
        [print = std::move(print)](bool, const std::string& name) { print("screen: " + name); });
}

std::string topScreenNameForApp() {
    StackManager* stack = StackManager::cached();
    return stack ? stack->GetPeekScreenName() : std::string();
}
