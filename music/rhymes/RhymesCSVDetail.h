#pragma once

#include <optional>
#include <string>
#include <utility>

#include "music/rhymes/SubRhymesCSVDetail.h"

// One row of the learn-rhymes catalogue. `rhymesFileName` names the note file under "CSVFile/"
// and the picker icon; `rhymesName` is the title, shown as it stands (never translated).
struct RhymesCSVDetail {
    int rhymesId = 0;
    std::string rhymesName;
    std::string rhymesFileName;
    // The parsed rows, once the note file has been read; kept for the run.
    std::optional<SubRhymesCSVDetail> subSubRhymesCSVDetail;

    RhymesCSVDetail(int id, std::string name, std::string fileName)
        : rhymesId(id), rhymesName(std::move(name)), rhymesFileName(std::move(fileName)) {}
};
