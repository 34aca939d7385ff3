/*
 * Runs the endless spawn cycle behind the balloon and fruit games. Enabling reads the child's
 * speed row into the pause and rise bounds, and start launches the coroutine, which draws a
 * picture and a point, waits, and hands the picture number to the derived class's spawn(). That
 * class calls back into makeBalloon or makeAtPoint, which read the point from RandomSpawnPoint, so
 * the point must be set before spawn() runs. The cycle also schedules the mascots' cheers by
 * method name.
 */
#include "modes/balloons/BalloonSpawner.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "foundation/profiles/MultiUserController.h"
#include "modes/balloons/lionSpineForBalloonModeGameplay.h"
#include "modes/balloons/rabbitSpineForBalloonModeGameplay.h"
#include "shell/GamePlayUI.h"

namespace {
// Cheers come 20, 45, 70 s and so on after the first spawn.
constexpr double kFirstCheer = 20;
constexpr double kCheerPeriod = 25;
constexpr float kRiseTop = 1200;
constexpr float kWobbleDegrees = -5;
}  // namespace

// On any other value `out` is left untouched. A higher value means a faster game: 1 pauses about 2
// s between balloons that take 28 to 30 s to rise, 3 pauses about 0.6 s with rises of 9 to 11 s.
bool BalloonSpawner::speedRow(int value, Speed& out) {
    switch (value) {
        case 1:
            out = {1.8f, 2.1f, 28, 30};
            return true;
        case 2:
            out = {1.0f, 1.5f, 15, 18};
            return true;
        case 3:
            out = {0.5f, 0.7f, 9, 11};
            return true;
        default:
            return false;
    }
}

// The list is cleared first and filled part by part, so an error in the third part leaves the
// first two points in it. Empty text is valid and gives no points.
engine::Status BalloonSpawner::assignPoints(std::vector<engine::Vec3>& points,
                                            std::string_view text) {
    points.clear();
    if (text.empty()) return {};
    for (const std::string& part : engine::parse::splitList(text, ';')) {
        auto p = engine::parse::toVec3(part);
        if (!p) return p.error();
        points.push_back(*p);
    }
    return {};
}

void BalloonSpawner::awake() {
    // The repeating invoke and its cancellation use this name, so a derived awake() has to call
    // this one or the cheers have nothing bound to run.
    bindMethod(kSpineTransition, [this] { spineTransition(); });
}

void BalloonSpawner::onEnable() {
    CheckForSpeed();
}

void BalloonSpawner::CheckForSpeed() {
    Speed row{};
    // An unknown value leaves the bounds as they are, whether from the template or from an earlier
    // enable.
    if (!speedRow(MultiUserController::Instance()->GetCurrentChildValueInt(kSpeedKey), row)) return;
    SpawnminDelay = row.minDelay;
    SpawnmaxDelay = row.maxDelay;
    minSpeed = row.minRise;
    maxSpeed = row.maxRise;
}

void BalloonSpawner::start() {
    startCoroutine(spawnCycle());
}

void BalloonSpawner::onDisable() {
    cancelInvoke(kSpineTransition);
}

int BalloonSpawner::drawPicture() {
    return engine().random().range(0, pictureCount());
}

int BalloonSpawner::drawNextPoint() {
    const int count = static_cast<int>(spawnPoints.size());
    if (count == 0) return -1;
    // With a single point the draw for a different one could never end: that point is reused.
    if (count == 1) return 0;
    // Draws again until the point differs, which leaves the others equally likely: with four
    // points and 2 as the previous one, the result is 0, 1 or 3. The two early returns above keep
    // this loop from running forever.
    int point = PreviousSpawnPoint;
    while (point == PreviousSpawnPoint) point = engine().random().range(0, count);
    return point;
}

void BalloonSpawner::showCloseControl() {
    if (GamePlayUI* ui = GamePlayUI::Instance->get()) ui->EnableCloseButton();
}

engine::Co BalloonSpawner::spawnCycle() {
    int n = drawPicture();
    if (spawnPoints.empty()) {
        // Nothing can appear; the child can still leave.
        engine::Log::error(std::string(gameName()) + ": the spawner has no spawn points");
        showCloseControl();
        co_return;
    }
    // The first point has no predecessor to avoid, so it is drawn from all of them.
    RandomSpawnPoint = PreviousSpawnPoint =
        engine().random().range(0, static_cast<int>(spawnPoints.size()));
    spawn(n);
    showCloseControl();
    invokeRepeating(kSpineTransition, kFirstCheer, kCheerPeriod);
    for (;;) {
        n = drawPicture();
        // Chosen before the pause but used after it: makeAtPoint reads RandomSpawnPoint when
        // spawn() runs. Picture, point and pause are drawn in this order, and reordering them
        // would change what a given random sequence produces.
        RandomSpawnPoint = PreviousSpawnPoint = drawNextPoint();
        co_await engine::waitForSeconds(engine().random().range(SpawnminDelay, SpawnmaxDelay));
        spawn(n);
    }
}

engine::Object* BalloonSpawner::makeAtPoint(const std::string& templatePath) {
    auto made = engine().templates().instantiate(templatePath, object());
    if (!made) {
        engine::Log::error(std::string(gameName()) + ": " + made.error().message);
        return nullptr;
    }
    engine::Object* o = *made;
    std::string name = o->name();
    constexpr std::string_view kClone = "(Clone)";
    if (name.ends_with(kClone)) name.resize(name.size() - kClone.size());
    o->setName(name);
    o->setAsLastSibling();
    o->transform().localScale = {1, 1, 1};
    // RandomSpawnPoint has to be a valid index here; the cycle sets it before each spawn() and
    // does not start with an empty list.
    engine::setLocalPosition(o, spawnPoints[static_cast<size_t>(RandomSpawnPoint)]);
    return o;
}

void BalloonSpawner::spineTransition() {
    if (SpineCharacterCount % 2 == 0)
        lionTransistion();
    else
        rabbitTransistion();
    // Advances even when the mascot whose turn it was is absent, so the other one still gets the
    // next turn.
    ++SpineCharacterCount;
}

void BalloonSpawner::lionTransistion() {
    if (auto* lion = lionSpineForBalloonModeGameplay::Instance->get()) lion->lionGoodJob();
}

void BalloonSpawner::rabbitTransistion() {
    if (auto* rabbit = rabbitSpineForBalloonModeGameplay::Instance->get()) rabbit->rabbitWellDone();
}

std::string BalloonSpawner::pictureName(std::string_view spritePath) {
    const auto slash = spritePath.rfind('/');
    return std::string(slash == std::string_view::npos ? spritePath : spritePath.substr(slash + 1));
}

engine::Object* BalloonSpawner::makeBalloon(const std::string& templatePath,
                                            const std::string& picture) {
    engine::Object* balloon = makeAtPoint(templatePath);
    if (!balloon) return nullptr;
    if (engine::Object* img = balloon->find("Image")) {
        if (auto* graphic = img->getComponent<engine::Image>()) {
            // The path and the loaded sprite change together; keeping the old sprite would leave
            // the two disagreeing.
            graphic->spritePath = picture;
            graphic->sprite = nullptr;
        }
        balloon->transform().sizeDelta = {engine::localRect(img).width,
                                          engine::localRect(img).height};
    }
    return balloon;
}

void BalloonSpawner::StartAnimation(engine::Object& balloon) {
    // Despite their names, minSpeed and maxSpeed are durations in seconds, so larger values rise
    // more slowly. A balloon starting at y -600 with a drawn 15 s covers 1800 units, 120 per
    // second.
    const double rise = engine().random().range(minSpeed, maxSpeed);
    const double swing = engine().random().range(0.5f, 1.0f);
    engine::Ref<engine::Object> target(&balloon);
    engine::doLocalMoveY(balloon, kRiseTop, rise)
        .setEase(engine::Ease::Linear)
        .onStart([target, swing] {
            // The wobble loops back and forth without end, each swing taking 0.5 to 1 s, and lasts
            // until the balloon's tweens are killed. The Ref is checked because the balloon may be
            // gone when the rise starts.
            if (engine::Object* o = target.get())
                engine::doLocalRotate(*o, kWobbleDegrees, swing)
                    .setEase(engine::Ease::Linear)
                    .setLoops(-1, engine::LoopType::Yoyo);
        });
}
