#pragma once

#include "engine/core/Component.h"

// The Shop tab's page marker: it does nothing; the page's work is ShopScreen's.
class Setting_Shop : public engine::Component {};
