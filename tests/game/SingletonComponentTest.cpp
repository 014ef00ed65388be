/*
 * Checks the rule of one registered instance per component type: how creating a component
 * registers it, how a second one is refused, and how the two look-ups differ. The look-ups are
 * static and take no engine, so the registration is shared between tests, and each test counts on
 * the components of the one before having gone with their engine.
 */
#include <gtest/gtest.h>

#include "game/SingletonComponent.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// The warnings quote kTypeName, which is why they say WordSearchController and not Controller.
struct Controller final : SingletonComponent<Controller> {
    static constexpr std::string_view kTypeName = "WordSearchController";
};

TEST(SingletonComponentTest, ASecondInstanceIsRefusedWithTheWarningAndTheFirstStays) {
    Engine engine;
    LogCapture log;
    Controller& first = engine.CreateElement("a").AddComponent<Controller>();
    EXPECT_TRUE(Controller::Exists());
    Controller& second = engine.CreateElement("b").AddComponent<Controller>();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "[SingletonComponent] Instance already set for type WordSearchController"});
    // The refusal holds for later attempts too, and the false is how a caller learns of it.
    EXPECT_FALSE(second.SetInstance());
    EXPECT_TRUE(first.SetInstance()) << "registering itself again is fine";
    EXPECT_EQ(Controller::Instance(), &first);
}

TEST(SingletonComponentTest, InstanceSearchesTheTreeAndWarnsWhenThereIsNone) {
    LogCapture log;
    {
        Engine engine;
        EXPECT_FALSE(Controller::Exists());
        EXPECT_EQ(Controller::Instance(), nullptr);
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  std::vector<std::string>{"[SingletonComponent] Returning null instance for "
                                           "component of type WordSearchController."});
    }
    Engine engine;
    Element& e = engine.CreateElement("e");
    e.SetActive(false);  // even on an inactive element the creation hook registers it
    Controller& c = e.AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), &c);
    engine.DestroyImmediate(e);
    EXPECT_FALSE(Controller::Exists()) << "a dead instance is forgotten";
}

TEST(SingletonComponentTest, TryInstanceIsQuietAndGivesOnlyTheRegisteredInstance) {
    LogCapture log;
    Engine engine;
    EXPECT_EQ(Controller::TryInstance(), nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "a scene may lack it";

    // Not yet awake (its creation hook waits for the scene's references): the quiet look-up does
    // not go searching the tree, the loud one does.
    engine.BeginDeferredAwake();
    Controller& c = engine.CreateElement("e").AddComponent<Controller>();
    EXPECT_EQ(Controller::TryInstance(), nullptr);
    EXPECT_EQ(Controller::Instance(), &c);
    // The loud look-up registered what it found, so the quiet one now has it before the deferred
    // creation hooks are released.
    EXPECT_EQ(Controller::TryInstance(), &c);
    engine.EndDeferredAwake();
    engine.DestroyImmediate(c.GetElement());
    EXPECT_EQ(Controller::TryInstance(), nullptr);
}

}  // namespace
}  // namespace lexora
