#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of a content manager's table (photo categories, rhymes, videos).
struct PhotoDownloadAssetBundleDetails {
    PhotoDownloadAssetBundleDetails(std::int32_t _id, std::string _categoryName,
                                    std::string _bundleAssetName, std::string _bundleVersionName,
                                    bool _isBundleNewAvaiable, bool _isBundleDownload)
        : Bundle_Id(_id),
          CategoryName(std::move(_categoryName)),
          BundleAssetName(std::move(_bundleAssetName)),
          BundleVersionName(std::move(_bundleVersionName)),
          isBundleNewAvaiable(_isBundleNewAvaiable),
          isBundleDownloaded(_isBundleDownload) {}

    std::int32_t Bundle_Id;
    std::string CategoryName;     // the name shown and matched
    std::string BundleAssetName;  // the pack name, or the built-in folder or clip name
    std::string BundleVersionName;
    bool isBundleNewAvaiable;              // false in every row; nothing reads it
    bool isBundleDownloaded;               // usable now
    bool isBundleAlreadyDownload = false;  // on record as downloaded, or loaded in this run
    bool isStartBundleDownload = false;    // a delivery-service request for it is running
};

// The first row of a table with this pack name; none when no row has it.
inline PhotoDownloadAssetBundleDetails* rowWithPack(
    std::vector<PhotoDownloadAssetBundleDetails>& table, std::string_view assetName) {
    for (auto& row : table) {
        if (row.BundleAssetName == assetName) return &row;
    }
    return nullptr;
}

// The first row of a table with this id; none when no row has it.
inline PhotoDownloadAssetBundleDetails* rowWithId(
    std::vector<PhotoDownloadAssetBundleDetails>& table, int id) {
    for (auto& row : table) {
        if (row.Bundle_Id == id) return &row;
    }
    return nullptr;
}
