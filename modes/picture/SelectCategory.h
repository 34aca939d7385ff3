#pragma once

#include <string>
#include <vector>

#include "content/catalogue/CategoryButtonList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

struct PhotoDownloadAssetBundleDetails;

// The category picker "Select Category": one button per picture category of the current child,
// available ones with an on or off mark, the others with a download (or loading) mark; a
// select-all control, the close control and the play control that starts picture mode. The
// available categories always keep at least one category on. Every switch is saved in the
// child's catalogue at once.
class SelectCategory : public engine::Component {
  public:
    static constexpr const char* kStartGame = "StartGame";
    static constexpr const char* kResetNotice = "ShowResetDownloadDataPopup";
    static constexpr const char* kSubcategory = "SpawnSubcategoryDownload";
    static constexpr const char* kNoInternet = "SpawnNoInternetConnection";
    static constexpr const char* kDownloadRunning = "SpawnDownloadRunning";

    // --- template settings ---
    std::vector<CategoryButtonList> lstCategoryButton;
    engine::Ref<engine::Object> SelectAllToggle_On;
    engine::Ref<engine::Object> SelectAllToggle_Off;
    engine::Ref<engine::Object> Btn_Close;
    engine::Ref<engine::Object> Btn_Play;
    engine::Ref<engine::Object> Btn_Selectall;
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::Object> ScrollContent;

    // --- state ---
    int CurrentSelectedBtn = 0;
    std::string totalBandleDownloadString;

    void CheckCategoryEnableDisable(bool isCalledFromStart);
    void OnButtonClicked(engine::Object* CategoryName);
    void OnSelectAllCategory();
    void OnPlayBtnClicked();
    void StartGame();
    void OnCloseBtnPressed();
    void OnDownloadbuttonClick(int CategoryIdFromDownload);
    void CheckSelectAllbtn();
    bool IsSelectAllOn() const;
    void EnableSelectAllButton();
    void DisableSelectAllButton();
    void ShowResetDownloadDataPopup();
    void SpawnSubcategoryDownload();
    void SpawnNoInternetConnection();
    void SpawnDownloadRunning();
    void AddSelectableInListForNavigation();
    void OnPhotoBundleDownloadCompleted(int ID, bool IsSuccefullyDownload);
    void OnPhotoBundleDownloadLoaded(const std::string& assetName);

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    bool isKeyBoardNavigation();
    // Opens now, or on keyboard devices by the named delayed call after 0.2 s.
    void openSoon(const char* method);
    static PhotoDownloadAssetBundleDetails* photoRow(int id);
    void moveAvailableFirst();
    // Adds an available category to the select-all list when it is missing.
    void addToAvailableList(const std::string& name);
    void setFace(bool allOn);
    std::vector<engine::Ref<engine::Object>> bound_;
};
