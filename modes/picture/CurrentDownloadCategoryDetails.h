#pragma once

#include "engine/core/Component.h"

// Marks a category button of the picker whose category is not available yet: its id in the
// photo table. The picker removes it from the buttons of available categories.
class CurrentDownloadCategoryDetails : public engine::Component {
  public:
    int currentId = 0;
};
