#pragma once

#include <string>
#include <vector>

#include "content/catalogue/Items.h"

struct SubCategories {
    std::string SubCategoryname;       // display name ("Fruits")
    std::string SubCategorynametag;    // id as stored in the file ("txt_fruits")
    bool IsSubCategoryEnable = false;  // read from the file, never changed here
    std::vector<Items> ListOfItemList;
};
