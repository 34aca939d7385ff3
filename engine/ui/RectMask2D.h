#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the children's drawing and pointer hits to this object's rect, without a graphic.
class RectMask2D : public Component {};

}  // namespace engine
