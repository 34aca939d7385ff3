#pragma once

#include <string>

// One animal of the toy phone: its name (also the key of its sounds), the picture on the keys
// and in a connected call, and the grey copy shown while a call rings. Pictures are resource
// paths; a picture's own name is the last part of its path and equals the animal's name.
struct List_AnimalDetail {
    std::string AnimalName;
    std::string enable_AnimalImage;
    std::string disable_AnimalImage;
};
