/*
 * Checks when component hooks run as objects are built, shown, hidden, moved and destroyed, and
 * which objects look-ups and messages reach. Most tests put Recorder components on a small tree,
 * step the engine and compare the shared log with the exact order expected. The log is cleared
 * between steps, so each comparison covers just the change before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records every hook with its object's name, e.g. "A.awake".
struct Recorder : Component {
    // Not owned; the vector must live longer than the component, since onDisable and onDestroy
    // write to it as well.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void note(const char* hook) { log->push_back(objectName() + "." + hook); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    Stage& stage() { return engine.stage(); }
};

TEST_F(LifecycleTest, LoadedSubtreeWakesEverythingBeforeAnyStart) {
    // A detached root is not on the stage yet, so components can be added and children hidden
    // before any hook runs.
    Object* root = stage().createDetached("A");
    root->addComponent<Recorder>(&log);
    Object* b = stage().createObject("B", root);
    b->addComponent<Recorder>(&log);
    Object* hidden = stage().createObject("H", root);
    hidden->setActive(false);
    hidden->addComponent<Recorder>(&log);
    EXPECT_TRUE(log.empty()) << "no hook runs while the subtree is being built";

    // Attaching wakes the tree parent first, with each object's awake and onEnable side by side. H
    // is hidden, so not even its awake runs.
    stage().attach(root, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A.awake", "A.onEnable", "B.awake", "B.onEnable"}));

    log.clear();
    engine.step(1.0 / 60);
    // Each kind of hook goes through all objects before the next kind begins, so an update can
    // rely on every start of this batch having run.
    EXPECT_EQ(log, (std::vector<std::string>{"A.start", "B.start", "A.update", "B.update",
                                             "A.lateUpdate", "B.lateUpdate"}));

    log.clear();
    hidden->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"H.awake", "H.onEnable"}))
        << "a hidden object wakes when it is first shown";
}

TEST_F(LifecycleTest, HidingAndShowingRunsHooksOnlyOnChange) {
    Object* a = stage().createObject("A");
    Object* child = stage().createObject("C", a);
    child->addComponent<Recorder>(&log);
    // Gets awake, onEnable and the first frame out of the way, so that the log below holds only
    // what hiding and showing cause.
    engine.step(0.016);
    log.clear();

    a->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->setActive(false);  // already hidden through its parent: no hook
    a->setActive(true);       // child still hidden by itself: no hook
    EXPECT_EQ(log, (std::vector<std::string>{"C.onDisable"}));
    child->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C.onDisable", "C.onEnable"}));
}

TEST_F(LifecycleTest, DestroyMarksDeadAtOnceAndRemovesAtEndOfFrame) {
    Object* a = stage().createObject("A");
    auto* rec = a->addComponent<Recorder>(&log);
    Object* child = stage().createObject("C", a);
    // Refs are used for the checks after destroy, since they turn false once their target is dead,
    // while a plain pointer would tell nothing.
    Ref<Object> aRef(a), childRef(child);
    Ref<Recorder> recRef(rec);
    engine.step(0.016);
    log.clear();

    Object::destroy(a);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(childRef) << "children die with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_EQ(log, (std::vector<std::string>{"A.onDisable", "A.onDestroy"}));
    EXPECT_EQ(stage().find("A"), nullptr);
    // The one root is A, dead but not yet freed; C is its child and does not count. find() already
    // passes over it.
    EXPECT_EQ(stage().roots().size(), 1u) << "memory stays until the end of the frame";

    log.clear();
    engine.step(0.016);
    EXPECT_TRUE(log.empty()) << "a dead component gets no more hooks";
    EXPECT_TRUE(stage().roots().empty());
}

// A stage places its services first and its screens below them; at a stage change and at the
// end of a run the screens close first, so their closing steps (a save, say) still reach a live
// service.
TEST(StageTeardown, RootsGoLastPlacedFirst) {
    struct Closing : Component {
        Ref<Object> service;
        bool* serviceAliveAtClose;
        explicit Closing(bool* seen) : serviceAliveAtClose(seen) {}
        // The Ref is false once the service is destroyed, so this records which of the two went
        // first.
        void onDisable() override { *serviceAliveAtClose = static_cast<bool>(service); }
    };
    for (bool endOfRun : {false, true}) {
        SCOPED_TRACE(endOfRun ? "end of the run" : "stage change");
        bool serviceAliveAtClose = false;
        auto e = std::make_unique<Engine>();
        Object* service = e->stage().createObject("Service");
        auto* screen =
            e->stage().createObject("Screen")->addComponent<Closing>(&serviceAliveAtClose);
        // The service is placed first and the screen second, so the screen must close first in
        // both ways of ending.
        screen->service = Ref<Object>(service);
        e->step(0.016);
        if (endOfRun)
            e.reset();
        else
            e->stage().destroyRoots();
        EXPECT_TRUE(serviceAliveAtClose);
    }
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        bool done = false;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        void update() override {
            // Without this guard each frame would add another N, and the second log would hold
            // more than one object's hooks.
            if (done) return;
            done = true;
            object()->stage().createObject("N")->addComponent<Recorder>(log);
        }
    };
    stage().createObject("S")->addComponent<Spawner>(&log);
    engine.step(0.016);
    // Awake and onEnable run at once, inside the spawner's update; start and the updates wait,
    // even though this frame's lateUpdate is still to come.
    EXPECT_EQ(log, (std::vector<std::string>{"N.awake", "N.onEnable"}));
    log.clear();
    engine.step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"N.start", "N.update", "N.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStart) {
    Object* a = stage().createDetached("A");
    auto* rec = a->addComponent<Recorder>(&log);
    // Switched off while still detached, so onEnable has not run and no onDisable is logged
    // either.
    rec->setEnabled(false);
    stage().attach(a, nullptr);
    engine.step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"A.awake"}));
    log.clear();
    rec->setEnabled(true);
    engine.step(0.016);
    // The first start is only put off: it comes in the first frame after enabling, ahead of that
    // frame's update.
    EXPECT_EQ(log, (std::vector<std::string>{"A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, LookUpsSkipHiddenAndDeadObjects) {
    Object* screen = stage().createObject("Screen");
    Object* panel = stage().createObject("Panel", screen);
    Object* yes = stage().createObject("Btn_Yes", panel);
    Object* other = stage().createObject("Screen");  // second of the same name
    // The namesake is hidden, and the path look-up below must still go through the first Screen.
    other->setActive(false);
    yes->addComponent<Recorder>(&log);

    EXPECT_EQ(screen->find("Panel/Btn_Yes"), yes);
    EXPECT_EQ(screen->find("Panel/Missing"), nullptr);
    EXPECT_EQ(stage().findPath("Screen/Panel/Btn_Yes"), yes);
    EXPECT_EQ(stage().findFirstActive<Recorder>(), yes->getComponent<Recorder>());
    // The button's own flag is still on; hiding its parent is enough to keep it out of stage-wide
    // look-ups.
    panel->setActive(false);
    EXPECT_EQ(stage().findFirstActive<Recorder>(), nullptr);
    EXPECT_EQ(stage().find("Btn_Yes"), nullptr);
    EXPECT_EQ(screen->find("Panel/Btn_Yes"), yes) << "a path below reaches hidden children";
    // Unlike a hidden child, a dead one is not found by a path either, even before the frame ends.
    Object::destroy(panel);
    EXPECT_EQ(screen->find("Panel"), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderHiddenParentHidesTheSubtree) {
    Object* hiddenParent = stage().createObject("P");
    hiddenParent->setActive(false);
    Object* a = stage().createObject("A");
    a->addComponent<Recorder>(&log);
    // The object was live when the recorder was added, so awake and onEnable are already logged
    // and are dropped here.
    log.clear();
    a->setParent(hiddenParent);
    EXPECT_EQ(log, (std::vector<std::string>{"A.onDisable"}));
    // Without a parent the object is a root again. Its own active flag was on all along, so it
    // shows itself without a call to setActive.
    a->setParent(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A.onDisable", "A.onEnable"}));
}

TEST_F(LifecycleTest, MessagesReachHandlersOfActiveObjectsOnly) {
    struct Listener : Component {
        std::string got;
        void awake() override {
            // The handler is registered in awake, which runs within addComponent because Lion is
            // already active on the stage; the message can be sent right after.
            onMessage("Speak", [this](std::string_view arg) { got = std::string(arg); });
        }
    };
    Object* o = stage().createObject("Lion");
    auto* l = o->addComponent<Listener>();
    EXPECT_TRUE(o->sendMessage("Speak", "hello"));
    EXPECT_EQ(l->got, "hello");
    // The result tells whether a handler took the message: false for a name nobody registered, and
    // also for a known name while the object is hidden.
    EXPECT_FALSE(o->sendMessage("Unknown", "x"));
    o->setActive(false);
    EXPECT_FALSE(o->sendMessage("Speak", "again"));
    EXPECT_EQ(l->got, "hello");
}

}  // namespace
