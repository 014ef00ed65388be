/*
 * Takes a pool of element copies through a large board, a full return and a smaller board. Copies
 * are made from a template, wait under an inactive parent, and are activated and moved by the
 * caller. Returning them brings them back under that parent, and the next board reuses them
 * instead of making more.
 */
#include <gtest/gtest.h>

#include "grid/ObjectPool.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

TEST(ObjectPoolTest, GrowsOneCopyAtATimeToTheLargestUseAndNeverShrinks) {
    Engine engine;
    RegisterEngineComponents(engine.Registry());
    Element& grid = engine.CreateElement("grid");
    Element& tmpl = grid.CreateChild("template_character_grid_item");
    tmpl.SetSizeDelta({40, 40});
    tmpl.AddComponent<Text>().text = "A";
    tmpl.SetActive(false);
    Element& poolParent = grid.CreateChild("character_pool");
    poolParent.SetActive(false);
    Element& container = grid.CreateChild("grid_container");

    ObjectPool pool(tmpl, 25, poolParent);
    ASSERT_EQ(pool.InstantiatedObjects().size(), 25u);
    for (Element* e : pool.InstantiatedObjects()) {
        EXPECT_FALSE(e->ActiveSelf());
        EXPECT_EQ(e->Parent(), &poolParent);
        EXPECT_EQ(e->SizeDelta(), Vector2(40, 40)) << "copies keep the template's layout values";
        EXPECT_EQ(e->GetComponent<Text>()->text, "A");
    }

    // A 6 x 6 board takes 36 cells: the pool grows to exactly 36.
    std::vector<Element*> taken;
    // The first 25 calls use up the copies made at the start; each of the other 11 adds one.
    for (int i = 0; i < 36; ++i) {
        Element& cell = pool.GetObject();
        EXPECT_FALSE(cell.ActiveSelf()) << "the caller activates it";
        cell.SetActive(true);
        cell.SetParent(container);
        taken.push_back(&cell);
    }
    EXPECT_EQ(pool.InstantiatedObjects().size(), 36u);
    EXPECT_EQ(taken.front(), pool.InstantiatedObjects().front())
        << "free copies in order of creation";

    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(container.ChildCount(), 0u);
    EXPECT_EQ(poolParent.ChildCount(), 36u) << "every copy is back under the pool";
    // A smaller board afterwards leaves the extra cells inactive in the pool.
    for (int i = 0; i < 9; ++i) pool.GetObject().SetActive(true);
    // Nine requests fit within the 36 copies, so none is created.
    EXPECT_EQ(pool.InstantiatedObjects().size(), 36u);
    int active = 0;
    for (Element* e : pool.InstantiatedObjects()) active += e->ActiveSelf();
    // Exactly nine also shows that the return switched off the 36 cells activated earlier.
    EXPECT_EQ(active, 9);
}

}  // namespace
}  // namespace lexora
