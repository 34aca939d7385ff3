/*
 * Checks that a service looked up while the stage is still being created is the placed component
 * and not a second one made on demand. EarlyCaller stores what it gets in its own creation step,
 * and the test compares those pointers with the components found in the loaded stage and with
 * later lookups.
 */
#include "foundation/screens/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "foundation/FoundationTypes.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"

namespace {

// A component that looks both services up during its own creation step, before theirs.
struct EarlyCaller : engine::Component {
    // Static, so the test can read the results without finding the component. They outlast the
    // engine, and each new EarlyCaller overwrites them.
    static inline InputController* input = nullptr;
    static inline StackManager* stack = nullptr;
    void awake() override {
        input = InputController::Instance();
        stack = StackManager::Instance();
    }
};

TEST(SingletonFoundEarly, KeepsThePlacedObjects) {
    engine::Engine e;
    registerFoundationTypes(e.registry());
    // Registered before loading, because the stage text refers to the type by this name.
    e.registry().add<EarlyCaller>("EarlyCaller");
    e.templates().setTextLoader([](std::string_view) -> engine::Result<std::string> {
        // The caller stands first so that its creation step runs before those of the two services.
        // The loader gives this text for any path.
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
    EXPECT_EQ(InputController::Instance(), EarlyCaller::input) << "still the instance";

    engine::Object* placedStack = e.stage().find("PlacedStack");
    ASSERT_NE(placedStack, nullptr) << "a service with its own creation step keeps its name";
    EXPECT_EQ(EarlyCaller::stack, placedStack->getComponent<StackManager>());
    EXPECT_EQ(StackManager::Instance(), EarlyCaller::stack);

    // Counted after a full frame, so an extra object made or removed during it would show. The
    // three roots are the caller and the two placed services.
    e.step(1.0 / 60);
    EXPECT_EQ(e.stage().roots().size(), 3u) << "nothing was created or discarded";
}

}  // namespace
