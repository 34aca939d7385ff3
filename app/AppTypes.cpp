#include "app/App.h"

namespace app {

void registerAllTypes(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace app
