/*
 * Builds one row per rhyme of the CSV table and turns a press on a row into a start of the
 * learn-rhymes mode. The row's object name carries the id: buildRows writes it, and
 * onClickRhymesbtn parses it back and stores it in the CSV controller before anything starts.
 * Control then splits on whether a mode is already running: a running one is restarted at once,
 * otherwise a delayed call opens the gameplay screen. Rows must exist before wireKeyboard runs,
 * since it reads the references that buildRows collects.
 */
#include "music/rhymes/SelectLearnRhymes.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "foundation/keyboard/TwoColumnGrid.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/Gameplay_LearnRhymes.h"
#include "music/rhymes/RhymesCSVController.h"
#include "shell/GameUIController.h"

namespace {
// Each name joins a bindMethod in awake to the invoke that fires it later, so both sides must use
// the same constant.
constexpr const char* kStartMode = "StartLearnRhymes";
constexpr const char* kClose = "CloseLearnRhymes";

// The id after the row name's "-"; none when the name has no number there.
int idOf(const std::string& name) {
    const size_t dash = name.find('-');
    if (dash == std::string::npos) return -1;
    int id = -1;
    const char* first = name.data() + dash + 1;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, id);
    // The whole rest of the name must be the number: "obj-12" gives 12, while "obj-12x" and "obj-"
    // give -1. A second minus is read as a sign, so "obj--3" gives -3 and the caller's range check
    // has to refuse it.
    return ec == std::errc() && end == last ? id : -1;
}

// A mode whose object is inactive counts as not running, so a press then takes the path of a fresh
// start.
Gameplay_LearnRhymes* runningMode() {
    Gameplay_LearnRhymes* mode = Gameplay_LearnRhymes::Instance->get();
    return mode && mode->object()->activeInHierarchy() ? mode : nullptr;
}
}  // namespace

void SelectLearnRhymes::awake() {
    bindMethod(kStartMode, [this] { startMode(); });
    bindMethod(kClose, [this] { closeAfterPress(); });
    if (engine::Button* close = btnClose.get())
        close->onClick.join([this, close] { onCloseBtnPressed(close->object()); }, this);
}

// The button callbacks capture a raw this, so they are removed by owner before the picker goes
// away.
void SelectLearnRhymes::onDestroy() {
    if (engine::Button* close = btnClose.get()) close->onClick.leaveAll(this);
    for (const auto& ref : arrOfObjects)
        if (engine::Object* row = ref.get())
            if (auto* b = row->getComponent<engine::Button>()) b->onClick.leaveAll(this);
}

void SelectLearnRhymes::start() {
    buildRows();
    wireKeyboard();
}

void SelectLearnRhymes::buildRows() {
    engine::Object* content = ScrollContent.get();
    if (!content) {
        engine::Log::error("SelectLearnRhymes: the list is missing");
        return;
    }
    RhymesCSVController* csv = RhymesCSVController::Instance();
    for (int id = 1; id <= csv->learnRhymesListLength(); ++id) {
        auto made = engine().templates().instantiate(defaultItem, content);
        // Stopping here instead of skipping keeps arrOfObjects free of gaps: index i belongs to id
        // i + 1.
        if (!made) return;  // the loader logged why
        engine::Object* row = *made;
        row->setActive(true);
        engine::Transform& t = row->transform();
        t.localPosition = {0, 0, 0};
        t.anchoredPosition = {1, 1};
        t.sizeDelta = {0, 0};
        t.localScale = {1, 1, 1};
        if (engine::Object* icon = row->find("Image_noteIcon"))
            if (auto* image = icon->getComponent<engine::Image>()) {
                image->spritePath = kIconFolder + csv->getRhymesFileName(id);
                image->sprite.reset();
            }
        row->setName(kRowPrefix + std::to_string(id));
        if (engine::Object* name = row->find("txt_name"))
            if (auto* text = name->getComponent<engine::Text>())
                text->text = csv->getRhymesNameById(id);
        if (auto* button = row->getComponent<engine::Button>()) {
            // The callback holds a Ref, not the raw row; if the row is gone, onClickRhymesbtn gets
            // null and returns.
            engine::Ref<engine::Object> weak(row);
            button->onClick.join([this, weak] { onClickRhymesbtn(weak.get()); }, this);
        }
        arrOfObjects.emplace_back(row);
    }
}

void SelectLearnRhymes::wireKeyboard() {
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    if (!navigation) return;
    std::vector<engine::Selectable*> entries;
    for (const auto& ref : arrOfObjects)
        if (engine::Object* row = ref.get())
            if (auto* b = row->getComponent<engine::Button>()) entries.push_back(b);
    TwoColumnGrid grid;
    grid.leading = btnClose.get();
    grid.right = btnClose.get();
    grid.scrollView = ScrollView.get();
    grid.scrollContent = ScrollContent.get();
    if (!grid.apply(*navigation, entries)) return;
    // This list counts its lines from 0: line i / 2 scrolls to 1 - line / 12.
    for (size_t i = 0; i < arrOfObjects.size(); ++i)
        if (engine::Object* row = arrOfObjects[i].get())
            if (auto* scroll = row->getComponent<SelectScrollObject>())
                scroll->Row_ID = static_cast<float>(i / 2);
}

void SelectLearnRhymes::onClickRhymesbtn(engine::Object* obj) {
    // pendingStart_ stays set from the first accepted fresh start, so a second tap can't queue
    // another startMode.
    if (!obj || pendingStart_ || !InputController::canInput()) return;
    const int id = idOf(obj->name());
    RhymesCSVController* csv = RhymesCSVController::Instance();
    if (id < 1 || id > csv->learnRhymesListLength()) {
        engine::Log::error("SelectLearnRhymes: the row " + obj->name() + " names no rhyme");
        return;
    }
    AudioManager::Instance()->PlayButtonClickSound();
    // Neither restartLearnRhymes nor the screen spawn takes an id, so it is stored before the two
    // paths part.
    csv->currentPlayedRhymesNumber = id;
    if (Gameplay_LearnRhymes* mode = runningMode()) {
        StackManager::Instance()->OnBackButtonPressed(true);
        mode->restartLearnRhymes();
        return;
    }
    pendingStart_ = true;
    GameUIController* ui = GameUIController::Instance();
    ui->GamePlayBG = kLearnRhymesBackground;
    ui->gameModeName = "LearnRhymes";
    ui->ShowBalloonAnimation(true);
    // The 2.5 s gate outlasts the 0.8 s start delay by 1.7 s, so input stays closed while the
    // gameplay screen opens.
    InputController::Instance()->DisableInputForDelay(kStartGate);
    invoke(kStartMode, kStartDelay);
}

void SelectLearnRhymes::startMode() {
    StackManager* stack = StackManager::Instance();
    // The picker is popped first, so "GamePlay" takes its place on the stack instead of lying on
    // top of it.
    stack->OnBackButtonPressed(true);
    stack->SpawnUIScreen("GamePlay");
}

void SelectLearnRhymes::onCloseBtnPressed(engine::Object* currentItem) {
    // A close during the start delay is refused; otherwise startMode and closeAfterPress would
    // each pop a screen.
    if (pendingStart_ || !InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(kCloseGate);
    if (currentItem) CommonAnimationController::Instance()->Object_Scale_Animation(currentItem, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    invoke(kClose, kCloseDelay);
}

void SelectLearnRhymes::closeAfterPress() {
    // Read before the pop, so that closing the picker can't change the answer.
    Gameplay_LearnRhymes* mode = runningMode();
    StackManager::Instance()->OnBackButtonPressed(true);
    if (mode) mode->restartLearnRhymes();
}
