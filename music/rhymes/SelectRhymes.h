#pragma once

#include <string>
#include <vector>

#include "content/packs/PhotoDownloadAssetBundleDetails.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ScrollRect;
class Text;
}  // namespace engine

class RhymesAssetBundleManager;

// The rhyme list "SelectRhymes": the 23 nursery rhymes in two tabs, All (playable ones first)
// and Favorite (the current child's favourites). A tap on a playable rhyme starts the rhymes
// player on it (or restarts the player running under the list); a tap on another rhyme
// downloads it, the first download of a visit behind the parental gate. Each row's check adds
// the rhyme to the child's favourites or takes it out.
class SelectRhymes : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<SelectRhymes>> Instance;
    static SelectRhymes* instance() { return Instance.get().get(); }

    // The title colour of playable rows.
    static constexpr engine::Color RhymesEnableColor{62 / 255.0f, 113 / 255.0f, 189 / 255.0f, 1};
    static constexpr const char* kRowPictures = "Sprites/Gameplay/selectRhymes/";

    // --- template settings ---
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::Object> AllRhymesScrollContent;
    engine::Ref<engine::Object> favoriteScroll;
    engine::Ref<engine::Object> FavoriteRhymesContainer;
    // The row template's resource path.
    std::string defaultItem;
    engine::Ref<engine::Object> btnAllRhymes;
    engine::Ref<engine::Object> btnFavoriteRhymes;
    engine::Ref<engine::Object> btnClose;
    engine::Ref<engine::Object> btnDelete;
    engine::Ref<engine::Text> favoritePlayerTextObj;
    engine::Ref<engine::Object> FavoriteCenterObj;
    std::string favoriteUserTitleTxt;
    std::string FavoriteCenterTxt;

    // --- state ---
    std::vector<PhotoDownloadAssetBundleDetails> RhymesList;
    std::string currentSelectedTag;
    bool isFavoriteSelected = false;
    int totalDownlodedRhymes = -1;
    int CurrentDownloadingRhymesID = -1;
    engine::Ref<engine::Object> currentSelectedObj;
    engine::Ref<engine::Text> downloadingProgressText;
    bool isDownloadRunning = false;
    bool isDeleteClick = false;
    bool isDisableDeleteButton = false;
    bool isPasswordSectionCalledFromSelectRhyme = true;
    engine::Ref<engine::Object> conteToDisplay;

    // --- handlers ---
    void onClickRhymesbtn(engine::Object* currentObject);
    void onEnableDisableFavoriteRhymes(engine::Object* currentItem);
    void SelectRhymesButtonClick();
    void SelectFavoriteRhymesButtonClick();
    void onCloseBtnPressed(engine::Object* currentItem);
    void onDeleteRhymesbtnPressed(engine::Object* currentItem);

    // Starts the remembered download; the parental gate calls it after a correct entry.
    void ShowDownloadingPercantage();
    // The library's completion event.
    void OnRhymesBundleDownloadCompleted(int CurrentId, bool isSuccessfullyDownload);

    // The row of a rhyme in the All tab.
    engine::Object* allRow(int id) const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    RhymesAssetBundleManager* library() const;
    bool isKeyboard() const;
    void closeGate(double seconds);
    void bindFixedControls();
    engine::Object* makeRow(engine::Object* parent, const PhotoDownloadAssetBundleDetails& record);
    void setAllData();
    void updateTopButton(bool isAllSelect);
    void showDataAsParTabClick();
    void checkAllDataInLise();
    void setFavoriteDataInLise();
    void showFavoriteNotice();
    void remember(engine::Object* row, int id);
    void DisplayDownloadingProgressTextForRhymesBundle();
    void SpawnRhymesGameplay();
    void StartGame();
    void onBackClick();
    void onDeleteClick();
    void AddSelectableInListForNavigation();
    bool playerRunsBelow() const;

    bool discarded_ = false;
    // The list closes for a tapped rhyme over the running player.
    bool closingToPlay_ = false;
};
