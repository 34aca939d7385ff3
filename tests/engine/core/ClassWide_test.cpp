#include "engine/core/ClassWide.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "foundation/screens/Singleton.h"

using namespace engine;

namespace {

ClassWide<int> gCounter{5};

struct Service : Singleton<Service> {
    int created = 0;
    void awake() override {
        if (singletonAwake()) ++created;
    }
};

TEST(ClassWideTest, ANewEngineStartsFromInitialValues) {
    {
        Engine first;
        gCounter = 9;
        EXPECT_EQ(&currentEngine(), &first);
    }
    Engine second;
    EXPECT_EQ(gCounter.get(), 5) << "one run never sees another's class-wide state";
    EXPECT_EQ(&currentEngine(), &second);
}

TEST(SingletonTest, LookUpFindsPlacedCreatesMissingAndDiscardsDuplicates) {
    Engine e;
    // A placed service found before its own creation step keeps its place.
    Object* placed = e.stage().createDetached("Placed");
    auto* service = placed->addComponent<Service>();
    e.stage().attach(placed, nullptr);
    EXPECT_EQ(Service::Instance(), service);
    EXPECT_EQ(placed->name(), "Service");

    // A second copy is discarded at its creation step.
    Object* dup = e.stage().createObject("Dup");
    dup->addComponent<Service>();
    EXPECT_TRUE(dup->isDestroyed());
    EXPECT_EQ(Service::Instance(), service);

    // Once the instance is destroyed the look-up makes a new object with the service.
    Object::destroy(placed);
    e.step(1.0 / 60);
    Service* made = Service::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, service);
    EXPECT_EQ(made->object()->name(), "Service");
    EXPECT_EQ(made->created, 1);
}

}  // namespace

namespace {
struct Thing {
    int n = 3;
};
}  // namespace

TEST(ServicesTest, AnEmptyServiceRemovesTheOneInPlace) {
    Services services;
    EXPECT_EQ(services.set(std::make_shared<Thing>())->n, 3);
    EXPECT_TRUE(services.has<Thing>());
    EXPECT_EQ(services.set(std::shared_ptr<Thing>()), nullptr);
    EXPECT_FALSE(services.has<Thing>()) << "a test that takes a service away must not crash";
}
