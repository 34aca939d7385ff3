/*
 * Builds object trees from XML text that the tests keep in a map and the fixture's loader serves
 * by path. Door has a field of each bindable kind used here and writes its awake and start calls
 * to a shared log, so tests can check the order of binding, waking and starting. A test stores
 * text under a path, then instantiates it or loads it as a stage, and inspects the resulting
 * objects. Other tests check the error text and what is left on the stage after a failed load.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Door : Component {
    int count = 0;
    float speed = 0;
    bool locked = false;
    std::string label;
    Color tint;
    Vec2 offset;
    Ref<Object> target;
    std::vector<Ref<Object>> items;
    std::vector<int> ids;
    std::vector<std::string>* log = nullptr;
    // Static because the template loader creates the components and wakes them at once, before a
    // test could hand a vector to an instance. SetUp points it at the fixture's log and TearDown
    // clears it, since that vector dies with the fixture.
    static inline std::vector<std::string>* sLog = nullptr;
    // Reads target while waking, so the logged text shows whether the reference was bound by then;
    // an unset one is logged as "none".
    void awake() override {
        if (sLog)
            sLog->push_back(objectName() +
                            ".awake sees target=" + (target ? target->name() : "none"));
    }
    void start() override {
        if (sLog) sLog->push_back(objectName() + ".start");
    }
};

struct Lock : Component {
    Ref<Door> door;
};

class TemplatesTest : public ::testing::Test {
  protected:
    // log and files are declared before engine and so outlive it, which matters because the loader
    // held by the engine reads files through this.
    std::vector<std::string> log;
    std::map<std::string, std::string> files;
    Engine engine;

    void SetUp() override {
        Door::sLog = &log;
        engine.registry().add<Door>("Door", [](Fields<Door>& f) {
            f.field("count", &Door::count)
                .field("speed", &Door::speed)
                .field("locked", &Door::locked)
                .field("label", &Door::label)
                .field("tint", &Door::tint)
                .field("offset", &Door::offset)
                .field("target", &Door::target)
                .field("items", &Door::items)
                .field("ids", &Door::ids);
        });
        // Refers to a component, while the XML gives an object path: the loader looks for a Door
        // on the object found there.
        engine.registry().add<Lock>("Lock", [](Fields<Lock>& f) { f.field("door", &Lock::door); });
        engine.templates().setTextLoader([this](std::string_view p) -> Result<std::string> {
            // Uses find rather than operator[], which would add an empty entry and turn a missing
            // template into an empty one.
            auto it = files.find(std::string(p));
            if (it == files.end()) return Error{"not found"};
            return it->second;
        });
    }
    void TearDown() override { Door::sLog = nullptr; }
};

TEST_F(TemplatesTest, InstantiateBindsFieldsAndReferencesAndNamesTheClone) {
    // Paths start at the template's root, not at the object that carries the component: door="."
    // on the nested Knob binds to the Door on Room.
    files["Prefabs/Room"] = R"(<Object name="Room" anchorMin="0,0" anchorMax="1,1" size="0,0">
  <Door count="3" speed="1.5" locked="true" label="Front door" tint="#FF000080" offset="2,-3"
        target="Panel/Knob" items="Panel;Panel/Knob" ids="1,2,3"/>
  <Object name="Panel" pos="10,20" active="false">
    <Object name="Knob"><Lock door="."/></Object>
  </Object>
</Object>)";
    auto r = engine.templates().instantiate("Prefabs/Room");
    ASSERT_TRUE(r) << r.error().message;
    Object* room = *r;
    EXPECT_EQ(room->name(), "Room(Clone)");
    EXPECT_TRUE(room->transform().isRect);
    auto* door = room->getComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->typeName(), "Door");
    EXPECT_EQ(door->count, 3);
    EXPECT_FLOAT_EQ(door->speed, 1.5f);
    EXPECT_TRUE(door->locked);
    EXPECT_EQ(door->label, "Front door");
    // The colour has its alpha last: hex 80 is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(door->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(door->offset, (Vec2{2, -3}));
    EXPECT_EQ(door->target.get(), room->find("Panel/Knob"));
    ASSERT_EQ(door->items.size(), 2u);
    EXPECT_EQ(door->ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(room->find("Panel")->transform().anchoredPosition, (Vec2{10, 20}));
    EXPECT_FALSE(room->find("Panel")->activeSelf());
    EXPECT_EQ(room->find("Panel/Knob")->getComponent<Lock>()->door.get(), door);
    EXPECT_EQ(log, (std::vector<std::string>{"Room(Clone).awake sees target=Knob"}))
        << "references are bound before the first creation step";
}

TEST_F(TemplatesTest, LoadErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"<Object name=\"A\">\n  <Nope/>\n</Object>",
         "Prefabs/Bad:2: unknown component type 'Nope'"},
        {"<Object name=\"A\">\n\n  <Door colour=\"1\"/>\n</Object>",
         "Prefabs/Bad:3: Door has no field 'colour'"},
        {"<Object>\n  <Door target=\"Missing\"/>\n</Object>",
         "Prefabs/Bad:2: target: no object at 'Missing'"},
        {"<Object>\n  <Door count=\"many\"/>\n</Object>",
         "Prefabs/Bad:2: count: 'many' is not an integer"},
        {"<Object>\n  <Object name=\"B\"><Lock door=\".\"/></Object>\n</Object>",
         "Prefabs/Bad:2: door: '.' has no component of the needed type"},
        {"<Object>\n<Door>\n</Object>", "Prefabs/Bad:3:"},
        {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Object/>", "Prefabs/Bad"},
    };
    for (const Case& c : cases) {
        // All cases reuse one path, so a parse kept from the previous case would hide the new
        // text.
        files["Prefabs/Bad"] = c.text;
        engine.templates().setTextLoader([this](std::string_view p) -> Result<std::string> {
            return files.at(std::string(p));
        });  // drops the parse cache
        LogCapture capture;
        auto r = engine.templates().instantiate("Prefabs/Bad");
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.error().message.find(c.expected), std::string::npos) << r.error().message;
        EXPECT_EQ(capture.errorCount(), 1);
        // The stage is checked after a whole frame, so cleanup may be deferred until then.
        engine.step(1.0 / 60);
        EXPECT_TRUE(engine.stage().roots().empty()) << "nothing of a failed load stays";
    }
}

TEST_F(TemplatesTest, StageLoadWakesAllRootsBeforeAnyStartAndResolvesAcrossRoots) {
    files["Stages/Main"] = R"(<Stage>
  <Object name="Services"><Door target="Screens/Menu"/></Object>
  <Object name="Screens"><Object name="Menu"><Door/></Object></Object>
</Stage>)";
    // Loading alone wakes both Doors; their start calls wait for the first step. Services can see
    // Menu although it belongs to a later root.
    ASSERT_TRUE(engine.templates().loadStage("Stages/Main"));
    EXPECT_EQ(log, (std::vector<std::string>{"Services.awake sees target=Menu",
                                             "Menu.awake sees target=none"}));
    engine.step(1.0 / 60);
    // Two awakes and two starts; the first start comes at index 2, after both awakes.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "Services.start");
    EXPECT_EQ(engine.stage().roots().size(), 2u);
    EXPECT_NE(engine.stage().findPath("Screens/Menu"), nullptr);
}

TEST_F(TemplatesTest, NestedTemplatesAndSelfInclusionIsBounded) {
    files["Prefabs/Knob"] = R"(<Object name="Knob"><Door label="knob"/></Object>)";
    files["Prefabs/Outer"] =
        R"(<Object name="Outer"><Instance template="Prefabs/Knob" name="K1" pos="5,5"/></Object>)";
    files["Prefabs/Loop"] = R"(<Object name="Loop"><Instance template="Prefabs/Loop"/></Object>)";
    auto r = engine.templates().instantiate("Prefabs/Outer");
    ASSERT_TRUE(r);
    // The Instance's own name replaces the template root's name, so the object is found as K1 and
    // not as Knob.
    ASSERT_NE((*r)->find("K1"), nullptr);
    EXPECT_EQ((*r)->find("K1")->getComponent<Door>()->label, "knob");
    LogCapture capture;
    EXPECT_FALSE(engine.templates().instantiate("Prefabs/Loop"));
}

}  // namespace

namespace {

// Asks for a stage from its update, as a screen's button does.
struct StageAsker : Component {
    std::string path;
    // The exchange empties path before the request is made, so the stage is asked for once
    // although update runs again in the next frame.
    void update() override {
        if (!path.empty()) engine().loadStage(std::exchange(path, {}));
    }
};

TEST_F(TemplatesTest, AStageThatCannotBeLoadedIsReportedInAndOutOfAFrame) {
    files["Stages/Main"] =
        R"(<Stage><Object name="Screens"><Object name="Menu"/></Object></Stage>)";
    ASSERT_TRUE(engine.templates().loadStage("Stages/Main"));
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "asked during a frame" : "asked between frames");
        LogCapture capture;
        if (inFrame)
            engine.stage().createObject("Asker")->addComponent<StageAsker>()->path =
                "Stages/Missing";
        else
            engine.loadStage("Stages/Missing");
        // The asker's update runs in the first frame; the second leaves room for a request that is
        // carried out later than it was made.
        engine.step(1.0 / 60);
        engine.step(1.0 / 60);
        EXPECT_TRUE(capture.contains("The stage Stages/Missing could not be loaded"))
            << capture.text();
        EXPECT_NE(engine.stage().findPath("Screens/Menu"), nullptr) << "the running stage stays";
    }
}

}  // namespace
