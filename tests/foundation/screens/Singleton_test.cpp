/*
 * Checks the life of a single-instance service: found before its own creation step, reported when
 * missing, registered again after a loss, and kept when a second one appears. Counted takes the
 * route through the Singleton base and Reached the one through claimInstance, and one shared check
 * holds both to the same result. Each run has its own engine and log capture, while the static
 * fields of the test types outlast them.
 */
#include "foundation/screens/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/FoundationTypes.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/InstanceClaim.h"
#include "foundation/screens/StackManager.h"

namespace {

// A component that looks both services up during its own creation step, before theirs.
struct EarlyCaller : engine::Component {
    // Static, so the test can read what the look-ups returned during the stage load without
    // reaching the caller object.
    static inline InputController* input = nullptr;
    static inline StackManager* stack = nullptr;
    void awake() override {
        input = InputController::Instance();
        stack = StackManager::Instance();
    }
};

// The stage places every object before the first creation step runs, so a service placed
// below the one that asks for it is found, registered and keeps its place.
TEST(SingletonFoundEarly, KeepsThePlacedObjects) {
    engine::Engine e;
    engine::LogCapture log;
    // The element names in the stage text are component types, so they are registered before the
    // stage is loaded.
    registerFoundationTypes(e.registry());
    e.registry().add<EarlyCaller>("EarlyCaller");
    // The loader ignores the path it is given, so any stage name yields this text. The caller
    // stands first, ahead of both services it asks for.
    e.templates().setTextLoader([](std::string_view) -> engine::Result<std::string> {
        return std::string(R"(<Stage>
            <Object name="Caller"><EarlyCaller/></Object>
            <Object name="PlacedInput"><InputController/></Object>
            <Object name="PlacedStack"><StackManager/></Object>
        </Stage>)");
    });
    ASSERT_TRUE(e.templates().loadStage("Stages/Early"));

    engine::Object* placedInput = e.stage().find("InputController");
    ASSERT_NE(placedInput, nullptr) << "the placed input controller took its service's name";
    EXPECT_EQ(EarlyCaller::input, placedInput->getComponent<InputController>());
    // Asked again after the services' own creation steps, which must not have registered anything
    // else.
    EXPECT_EQ(InputController::Instance(), EarlyCaller::input) << "still the instance";

    engine::Object* placedStack = e.stage().find("PlacedStack");
    ASSERT_NE(placedStack, nullptr) << "a service with its own creation step keeps its name";
    EXPECT_EQ(EarlyCaller::stack, placedStack->getComponent<StackManager>());
    EXPECT_EQ(StackManager::Instance(), EarlyCaller::stack);

    // A frame passes before the count, so that an object discarded during the load would be gone
    // from the three roots by then.
    e.step(1.0 / 60);
    EXPECT_EQ(e.stage().roots().size(), 3u) << "nothing was created or discarded";
    EXPECT_EQ(log.errorCount(), 0) << log.text();
}

// A service with a creation step of its own that counts how often it ran.
struct Counted : Singleton<Counted> {
    // Shared by all engines in the process, so a check that counts steps sets it back to 0 first.
    static inline int creationSteps = 0;
    void serviceAwake() override { ++creationSteps; }
};

TEST(SingletonMissing, IsAnErrorLineOncePerRunAndNoObject) {
    // The second pass shows that the note of having reported a service ends with its engine: the
    // same two lines must appear again. Within a pass, the second request for Counted adds none.
    for (int run = 0; run < 2; ++run) {
        engine::Engine e;
        engine::LogCapture log;
        EXPECT_EQ(Counted::Instance(), nullptr);
        EXPECT_EQ(Counted::Instance(), nullptr);
        EXPECT_EQ(InputController::Instance(), nullptr);
        EXPECT_EQ(log.text(),
                  "error: service Counted asked for before it exists\n"
                  "error: service InputController asked for before it exists\n")
            << "run " << run << ": one line per service and run";
        EXPECT_TRUE(e.stage().roots().empty()) << "the look-up makes nothing";
        EXPECT_EQ(Counted::cached(), nullptr);
    }
}

TEST(SingletonMissing, ADestroyedInstanceIsNotReplacedUntilOneIsPlaced) {
    engine::Engine e;
    engine::LogCapture log;
    engine::Object* first = e.stage().createObject("first");
    first->addComponent<InputController>();
    engine::Object::destroy(first);
    // The step lets the destruction finish before the service is asked for.
    e.step(1.0 / 60);
    EXPECT_EQ(InputController::Instance(), nullptr);
    EXPECT_TRUE(log.contains("service InputController asked for before it exists"));
    EXPECT_TRUE(e.stage().roots().empty());

    auto* placed = e.stage().createObject("again")->addComponent<InputController>();
    EXPECT_EQ(InputController::Instance(), placed) << "a newly placed one registers";
}

// A component reached through a class-wide field, under the same rule as the services.
struct Reached : engine::Component {
    static inline engine::ClassWide<engine::Ref<Reached>> Instance;
    static inline int creationSteps = 0;
    void awake() override {
        // The claim comes before any other work, because a refused component must leave no trace
        // of a creation step.
        if (!claimInstance(Instance, this)) return;
        ++creationSteps;
    }
};

// Reached keeps its instance in a field and has no cached function, so the branch is chosen at
// compile time; an ordinary if would have to compile both for each type.
template <class T>
T* registered() {
    if constexpr (std::is_same_v<T, Reached>)
        return Reached::Instance->get();
    else
        return T::cached();
}

// T needs a static creationSteps that its creation step raises, and the name must be the one the
// log line uses.
template <class T>
void expectSecondRefused(const char* name) {
    engine::Engine e;
    engine::LogCapture log;
    T::creationSteps = 0;
    engine::Object* first = e.stage().createObject("first");
    T* kept = first->addComponent<T>();
    engine::Object* second = e.stage().createObject("second");
    second->addComponent<T>();

    EXPECT_EQ(registered<T>(), kept) << name << ": the first one keeps the place";
    EXPECT_TRUE(second->isDestroyed()) << name << ": the second one's object is discarded";
    EXPECT_FALSE(first->isDestroyed());
    EXPECT_EQ(T::creationSteps, 1) << name << ": the refused one runs no creation step";
    // Compares the whole log, so a further line of any kind fails too.
    EXPECT_EQ(log.text(),
              std::string("error: a second ") + name + " refused; the first one stays\n");
    // The refused object is already marked destroyed above; after a frame it must also have left
    // the stage.
    e.step(1.0 / 60);
    EXPECT_EQ(e.stage().roots().size(), 1u);
}

TEST(SingleInstanceRule, ASecondLiveOneIsRefusedTheSameWayEverywhere) {
    expectSecondRefused<Counted>("Counted");
    expectSecondRefused<Reached>("Reached");
}

}  // namespace
