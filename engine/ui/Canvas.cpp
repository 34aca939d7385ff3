/*
 * Walks up the object's parents to tell whether a canvas is nested and which sorting order it
 * draws in.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (Object* p = object()->parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // The nearest canvas above answers, and may itself defer upwards: order 5 nested in a root of
    // order 2 gives 2.
    for (Object* p = object()->parent(); p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) return c->effectiveSortingOrder();
    return sortingOrder;
}

}  // namespace engine
