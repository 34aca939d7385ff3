#pragma once

#include <string>
#include <vector>

#include "foundation/screens/Singleton.h"
#include "music/rhymes/RhymesCSVDetail.h"
#include "music/rhymes/SubRhymesCSVDetail.h"

// The learn-rhymes catalogue (25 rhymes), the three per-key colour tables and the note rows of
// each rhyme, read from "CSVFile/<file name>" once per run; and the state the learn-rhymes
// mode, its keys and its picker share. Nothing here is stored in preferences or child files.
class RhymesCSVController : public Singleton<RhymesCSVController> {
  public:
    static constexpr const char* kNoteFolder = "CSVFile/";
    static constexpr int kKeyCount = 8;

    std::vector<RhymesCSVDetail> lstRhymesCSVData;
    std::vector<std::string> lstOfBorderColor;
    std::vector<std::string> lstOfCenterCircleColor;
    std::vector<std::string> lstOfLighterColor;

    // --- shared state of the mode ---
    int currentPlayedRhymesNumber = -1;   // catalogue id being learnt
    int currnetActiveKeyboardIndex = -1;  // key the child must press next; -1 none
    bool isAutoPlayLearnRhymes = false;
    std::string LearnRhymesSoundType = "Piano";

    RhymesCSVController();

    // The rhyme's rows, read on the first call and kept; none (nothing kept, so the next call
    // reads again) when the note file is missing or faulty, which is logged.
    const SubRhymesCSVDetail& getRhymesSubCSVData(int RhymesID);
    std::string getRhymesNameById(int id) const;
    std::string getRhymesFileName(int id) const;
    int learnRhymesListLength() const { return static_cast<int>(lstRhymesCSVData.size()); }
    // Dark shade then bright colour: a tile still to play.
    std::vector<std::string> getEnableWordColor(int index) const;
    // Light tint then bright colour: a played tile.
    std::vector<std::string> getDisableWordColor(int index) const;

  protected:
    void start() override;

  private:
    const RhymesCSVDetail* row(int id) const;
    SubRhymesCSVDetail none_;
};
