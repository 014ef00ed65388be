/*
 * Pins down the order in which the engine calls component hooks. Recorder components write each
 * hook they get into a journal that points at the fixture's log, and tests clear the log between
 * steps so that a comparison covers one step only. Awake and OnEnable come when a component is
 * created and enabled, while Start waits for a later Tick and runs ahead of that frame's updates.
 * One test stands apart and checks which engine is current as engines come and go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneLoader.h"

namespace lexora {
namespace {

// The engine creates the recorders when it loads a scene, so they reach the log through this
// pointer. Note needs it set, which holds from SetUp to TearDown.
std::vector<std::string>* journal = nullptr;

// Writes every hook it gets into the journal, tagged with its element's name.
struct Recorder : Component {
    static constexpr std::string_view kTypeName = "Recorder";
    void Note(const char* hook) { journal->push_back(GetElement().Name() + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal = &log;
        // The loader can build a Recorder from the "type" in a scene's text only once the type is
        // registered.
        engine.Registry().Register<Recorder>();
    }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(LifecycleTest, ALoadedSceneIsCreatedWholeBeforeAnythingStarts) {
    std::string error;
    Element* top = SceneLoader::LoadFromString(engine, R"({"root": {"name": "A",
        "components": [{"type": "Recorder"}],
        "children": [{"name": "B", "components": [{"type": "Recorder"}]},
                     {"name": "C", "active": false, "components": [{"type": "Recorder"}]}]}})",
                                               "test.json", &error);
    ASSERT_NE(top, nullptr) << error;
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "B.Awake", "C.Awake", "A.OnEnable",
                                             "B.OnEnable"}))
        << "every component, even an inactive one's, is created before any is enabled";
    log.clear();
    engine.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update"}));
    log.clear();
    top->FindChild("C")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C.OnEnable"}));
    log.clear();
    engine.Tick(0.016f);
    // C.Start comes ahead of A.Update although C is last in the tree: waiting Starts run before
    // the first Update of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"C.Start", "A.Update", "B.Update", "C.Update"}));
}

// Adds a Recorder to its element during its own Update.
struct Spawner : Component {
    static constexpr std::string_view kTypeName = "Spawner";
    bool done = false;
    void Update(float) override {
        if (done) return;
        // Set before the add, so that later updates leave the element with a single Recorder.
        done = true;
        GetElement().AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, AComponentAddedAtRunTimeIsCreatedAtOnceAndStartsBeforeItsFirstTick) {
    Element& e = engine.CreateElement("X");
    e.AddComponent<Spawner>();
    engine.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"X.Awake", "X.OnEnable"}))
        << "no Start or Update in the frame it was added";
    log.clear();
    engine.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"X.Start", "X.Update"}));
}

TEST_F(LifecycleTest, DisablingAndDestroyingRunTheirHooksOnce) {
    Element& e = engine.CreateElement("X");
    Recorder& r = e.AddComponent<Recorder>();
    engine.Tick(0.016f);
    log.clear();
    r.SetEnabled(false);
    // The component is already disabled, so this call must not bring a second OnDisable.
    r.SetEnabled(false);
    engine.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"X.OnDisable"}))
        << "a disabled component is not ticked";
    log.clear();
    r.SetEnabled(true);
    engine.Destroy(e);
    // Destroying the same element again before the next Tick must add no further hooks.
    engine.Destroy(e);
    engine.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"X.OnEnable", "X.OnDisable", "X.OnDestroy"}))
        << "no Update once its element is being destroyed";
}

TEST(EngineTest, TheCurrentEngineIsTheNewestStillAliveWhateverOrderTheyDieIn) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), b.get());
    a.reset();
    EXPECT_EQ(Engine::Current(), b.get());
    // A newer engine that dies first hands the role back to b, the newest one left, instead of
    // leaving none.
    auto c = std::make_unique<Engine>();
    c.reset();
    EXPECT_EQ(Engine::Current(), b.get());
    b.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(LifecycleTest, UpdatesFollowTreeOrderAndFrameTimeIsCapped) {
    Element& a = engine.CreateElement("A");
    // The child gets its Recorder before the parent does, yet A.Update comes first below, so the
    // tree decides and not the order of adding.
    a.CreateChild("A1").AddComponent<Recorder>();
    a.AddComponent<Recorder>();
    engine.CreateElement("B").AddComponent<Recorder>();
    // Uses up the Start calls, so that the log of the next Tick holds updates only.
    engine.Tick(0.016f);
    log.clear();
    engine.Tick(5.0f);  // a stall
    EXPECT_EQ(log, (std::vector<std::string>{"A.Update", "A1.Update", "B.Update"}));
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, engine.Time().maxDeltaTime);
}

}  // namespace
}  // namespace lexora
