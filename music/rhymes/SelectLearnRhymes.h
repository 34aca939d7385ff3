#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class ScrollRect;
}  // namespace engine

// The learn-rhymes picker "SelectLearnRhymes": the 25 learnable rhymes in two columns, each
// with its icon and title. A tap starts the learn-rhymes mode on that rhyme, or, over a running
// mode, rebuilds its strip for it; the close button returns to the running mode with its rhyme
// started again. On keyboard devices the rows have explicit neighbours.
class SelectLearnRhymes : public engine::Component {
  public:
    static constexpr const char* kIconFolder = "Sprites/Gameplay/selectRhymes/";
    static constexpr const char* kRowPrefix = "obj-";
    static constexpr double kStartDelay = 0.8;
    static constexpr double kStartGate = 2.5;
    static constexpr double kCloseGate = 0.5;
    static constexpr double kCloseDelay = 0.4;
    static constexpr int kLearnRhymesBackground = 3;

    // --- template settings ---
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::Object> ScrollContent;
    engine::Ref<engine::Button> btnClose;
    // The row template, with a child image "Image_noteIcon" and a child text "txt_name".
    std::string defaultItem;

    std::vector<engine::Ref<engine::Object>> arrOfObjects;

    void onClickRhymesbtn(engine::Object* obj);
    void onCloseBtnPressed(engine::Object* currentItem);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void buildRows();
    void wireKeyboard();
    void startMode();
    void closeAfterPress();
    bool pendingStart_ = false;
};
