#pragma once

#include <string>
#include <vector>

#include "content/packs/PhotoDownloadAssetBundleDetails.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ScrollRect;
class Text;
}  // namespace engine

// "RhymesSettings", the toy phone's choice of rhymes: one row per rhyme, a check on each
// downloaded rhyme that puts it in the phone's list or takes it out (the last one stays), a
// download button on the others and a delete button that leads to the portrait delete list.
// The list is read from "UserEnableRhymesBundleIdToPlay" when the screen is shown and written
// back when it is hidden.
class RhymesSetting : public engine::Component {
  public:
    static constexpr const char* kBusyPopup = "DownloadProcessOfRhymesPopupPortrait";
    static constexpr const char* kOfflinePopup = "NoInternetConnectionErrorPopupPortrait";
    static constexpr const char* kCompletedPopup = "DownloadCompletedOfRhymesPopup";

    // --- template settings ---
    engine::Ref<engine::Object> RhymesContainer;
    // The row template's resource path.
    std::string defaultRhymesObject;
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::Object> ScrollContent;
    engine::Ref<engine::Object> DeleteBtn_Rect;
    engine::Ref<engine::Object> BackBtn_Rect;

    // --- state ---
    std::vector<int> enableRhymes;
    std::vector<PhotoDownloadAssetBundleDetails> RhymesList;
    bool isDownloadRhymesBundle = false;
    std::string downloadingRhymesName;
    engine::Ref<engine::Text> RhymesBundlePercentageText;
    int LastDownloadItemId = -1;

    void onEnableDisableRhymes(engine::Object* currentItem);
    void onDownloadButtonClick(engine::Object* currentItem);
    void onCloseClick(engine::Object* currentItem);
    void onDeleteButtonClick(engine::Object* currentItem);
    void OnRhymesBundleDownloadCompletedEvent(int CurrentId, bool isSuccessfullyDownload);

    engine::Object* row(int id) const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    void makeRows();
    void showMarks(engine::Object* row, bool downloaded, bool loading);
    void rememberDownload(engine::Object* row);
    void startProgressDisplay();
    void DisplayDownloadingProgressTextForRhymesBundle();
    void InvokeDownloadProcessDisplayPopup();
    void openBusyPopup(bool otherDownload);
    void removeDownloadPopups();
    void onBackClick();
    void onDeleteClick();
    void AddSelectableInListForNavigation();
    bool isKeyboard() const;
};
