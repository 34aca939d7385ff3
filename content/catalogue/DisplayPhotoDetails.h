#pragma once

#include <string>

// One entry of picture mode's play list.
struct DisplayPhotoDetails {
    DisplayPhotoDetails(std::string photoName, std::string photoBundle)
        : PhotoName(std::move(photoName)), PhotoBundle(std::move(photoBundle)) {}

    std::string PhotoName;    // the item's ObjectName
    std::string PhotoBundle;  // the pack (or built-in folder) of the item's category
};
