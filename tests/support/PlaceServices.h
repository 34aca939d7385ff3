#pragma once

#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "foundation/screens/ServiceTypeName.h"

namespace testsupport {

// Places the named services in the stage as a stage file does: each on an object of its own
// named after it, in the order given, every one of them placed before the first creation step
// runs (so one may look another up from its creation step). Returns the placed components.
template <class... Services>
std::tuple<Services*...> placeServices(engine::Engine& e) {
    engine::Object* holder = e.stage().createDetached("services");
    // A braced list is evaluated left to right: the objects keep the order given.
    std::tuple<Services*...> placed{e.stage()
                                        .createObject(serviceTypeName<Services>(), holder)
                                        ->template addComponent<Services>()...};
    e.stage().attachRootsFrom(holder);
    return placed;
}

// One service placed alone.
template <class Service>
Service* placeService(engine::Engine& e) {
    return std::get<0>(placeServices<Service>(e));
}

}  // namespace testsupport
