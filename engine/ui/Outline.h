#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// Four shadows around the graphic (±x, ±y of `effectDistance`): an outline.
class Outline : public Shadow {};

}  // namespace engine
