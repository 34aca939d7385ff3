#pragma once

#include <string>
#include <utility>
#include <vector>

// The note rows of one learnable rhyme: three parallel lists, one entry per row in file order.
// Key index 0 to 7 names a key (C D E F G A B C), 8 a rest.
struct SubRhymesCSVDetail {
    std::vector<int> lstCSVDataIndex;
    std::vector<std::string> lstCSVDataWord;
    std::vector<float> lstCSVDataDelay;

    SubRhymesCSVDetail() = default;
    SubRhymesCSVDetail(std::vector<int> lstIndexData, std::vector<std::string> lstWordData,
                       std::vector<float> lstDelayData)
        : lstCSVDataIndex(std::move(lstIndexData)),
          lstCSVDataWord(std::move(lstWordData)),
          lstCSVDataDelay(std::move(lstDelayData)) {}

    size_t size() const { return lstCSVDataIndex.size(); }
    bool empty() const { return lstCSVDataIndex.empty(); }
};
