#pragma once

#include "engine/core/Component.h"

// Carried by objects of the stage data; it does nothing.
class ForcefullyDisable : public engine::Component {};
