#pragma once

#include <string>

// One picture of a sub-category.
struct Items {
    std::string ObjectName;  // the picture's name inside its category's content, as in the file
    bool IsObjectEnable = false;  // shown in picture mode
};
