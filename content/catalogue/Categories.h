#pragma once

#include <string>
#include <vector>

#include "content/catalogue/SubCategories.h"

// One picture category of a child's catalogue.
struct Categories {
    std::string Categoryname;       // display name ("Fruits"); every caller addresses it by this
    std::string Categorynametag;    // id as stored in the file ("txt_Fruits")
    bool IsCategoryEnable = false;  // on for this child
    bool isDownloadedFromAssetBundle = false;  // available: built in or downloaded
    bool isCurrentlyDownloadStart = false;     // never set or read
    std::string VersionName;                   // "Part1"
    std::vector<SubCategories> ListOfSubCategories;
};
