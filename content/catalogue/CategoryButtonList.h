#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// One category button of the category picker, paired with the catalogue's category whose
// Categoryname contains CategoryName.
struct CategoryButtonList {
    engine::Ref<engine::Button> button;
    std::string CategoryName;
};
