// A copy of every registered component, engine's and game's, against its original: each authored
// field is given a value other than its default, the type's copier copies it, and both are read
// back through their fields and compared entry by entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Printable.h"

namespace lexora {
namespace {

// Gives every field a value unlike its default (and unlike the field before it), lists two more
// items than it had and two more keys; references point at elements and components of a pool.
class FillArchive final : public Archive {
  public:
    // The target that every Element reference is given. The test sets it, and fills the component
    // list below, before the first Fields call; with both left empty, a reference would end up no
    // different from an unset one.
    Element* element = nullptr;
    std::vector<Component*> components;

    // Flipping is the one change that differs from either default; a fixed true would leave a
    // field that starts true as it was.
    void Value(std::string_view, bool& v) override { v = !v; }
    void Value(std::string_view, int& v) override { v += Next(); }
    // The fraction shows up a copier that passes the number through an int. With the counter at 3
    // a field of 1 becomes 5.5, and halves and quarters are exact in binary.
    void Value(std::string_view, float& v) override { v += Next() + 0.5f; }
    void Value(std::string_view, double& v) override { v += Next() + 0.25; }
    void Value(std::string_view, std::string& v) override { v += "~" + std::to_string(Next()); }
    // The order in which the two arguments are evaluated is unspecified, so x may get the higher
    // number. That does no harm, because the expected text is dumped from the filled original and
    // not written by hand.
    void Value(std::string_view, Vector2& v) override { v = v + Vector2(Next(), Next()); }
    void Value(std::string_view, Vector3& v) override {
        v = {v.x + Next(), v.y + Next(), v.z + Next()};
    }
    // Different divisors pull equal channels apart, so swapped channels show. A channel at zero
    // stays zero.
    void Value(std::string_view, Color& v) override { v = {v.r / 2, v.g / 3, v.b / 4, v.a / 5}; }
    void Enumeration(std::string_view, size_t& index,
                     std::span<const std::string_view> names) override {
        // Wraps after the last name: with three names, index 2 becomes 0. The list must not be
        // empty, and a list of one name leaves the index as it was.
        index = (index + 1) % names.size();
    }
    void Reference(std::string_view, Element*, std::function<void(Element*)> assign) override {
        assign(element);
    }
    void Reference(std::string_view, Component*, ComponentFilter accepts, std::string_view,
                   std::function<void(Component*)> assign) override {
        // Takes the first pool component that the field's filter accepts. If none does, assign is
        // not called and the reference keeps its default.
        for (Component* c : components)
            if (accepts(c)) return assign(c);
    }
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override {}
    // Growing the list matters most for one that is empty by default, which would otherwise have
    // no items to compare: 0 becomes 2.
    size_t BeginArray(std::string_view, size_t currentSize) override { return currentSize + 2; }
    void BeginItem(size_t) override {}
    void EndItem() override {}
    void EndArray() override {}
    std::vector<std::string> BeginMap(std::string_view, std::vector<std::string> keys) override {
        // The counter in the key keeps the two new keys apart, as in k7 and k8; the keys already
        // there stay in front.
        keys.push_back("k" + std::to_string(Next()));
        keys.push_back("k" + std::to_string(Next()));
        return keys;
    }
    void BeginEntry(std::string_view) override {}
    void EndEntry() override {}
    void EndMap() override {}

  private:
    // Counts before returning, so the first number is 1 and adding it to a field is never adding
    // zero. The test uses one archive for all types, so the numbers keep rising from one component
    // to the next.
    int Next() { return ++counter; }
    int counter = 0;
};

// Every field as one line "path = value", references by what they point at.
class DumpArchive final : public Archive {
  public:
    // In the order the fields are visited. The test compares whole vectors, so a missing, extra or
    // reordered line fails as well as a changed value.
    std::vector<std::string> lines;

    void Value(std::string_view n, bool& v) override { Add(n, v ? "true" : "false"); }
    void Value(std::string_view n, int& v) override { Add(n, std::to_string(v)); }
    // Written with six decimals, so the halves added by the fill show in full.
    void Value(std::string_view n, float& v) override { Add(n, std::to_string(v)); }
    void Value(std::string_view n, double& v) override { Add(n, std::to_string(v)); }
    void Value(std::string_view n, std::string& v) override { Add(n, Printable(v)); }
    void Value(std::string_view n, Vector2& v) override {
        Add(n, std::to_string(v.x) + "," + std::to_string(v.y));
    }
    void Value(std::string_view n, Vector3& v) override {
        Add(n, std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z));
    }
    void Value(std::string_view n, Color& v) override {
        Add(n, std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b) + "," +
                   std::to_string(v.a));
    }
    void Enumeration(std::string_view n, size_t& index,
                     std::span<const std::string_view> names) override {
        // An index outside the names is written as a question mark instead of being used to read
        // past the end.
        Add(n, index < names.size() ? std::string(names[index]) : "?");
    }
    // The assign callback goes unused, as this archive only reads. Elements are told apart by
    // their path, not their address.
    void Reference(std::string_view n, Element* current, std::function<void(Element*)>) override {
        Add(n, current ? "element " + current->Path() : "none");
    }
    void Reference(std::string_view n, Component* current, ComponentFilter, std::string_view type,
                   std::function<void(Component*)>) override {
        // The same component, by its address: a copy points where its original points.
        Add(n, current ? std::string(type) + " at " +
                             std::to_string(reinterpret_cast<std::uintptr_t>(current))
                       : "none");
    }
    bool BeginObject(std::string_view n) override {
        path.emplace_back(n);
        return true;
    }
    void EndObject() override { path.pop_back(); }
    size_t BeginArray(std::string_view n, size_t currentSize) override {
        // The size gets a line of its own, before the name is pushed, so an empty list still shows
        // and two lists of different length differ here first.
        Add(n, "[" + std::to_string(currentSize) + "]");
        path.emplace_back(n);
        return currentSize;
    }
    void BeginItem(size_t i) override { path.push_back("[" + std::to_string(i) + "]"); }
    void EndItem() override { path.pop_back(); }
    void EndArray() override { path.pop_back(); }
    std::vector<std::string> BeginMap(std::string_view n, std::vector<std::string> keys) override {
        // Unlike a list, a map gets no size line; its keys show only in the paths of the fields
        // inside its entries.
        path.emplace_back(n);
        return keys;
    }
    void BeginEntry(std::string_view key) override { path.emplace_back(key); }
    void EndEntry() override { path.pop_back(); }
    void EndMap() override { path.pop_back(); }

  private:
    // Joins the open scopes in front of the name: inside item 0 of a list called items, a field x
    // of 3 gives "items.[0].x = 3".
    void Add(std::string_view name, const std::string& value) {
        std::string where;
        for (const std::string& p : path) where += p + ".";
        lines.push_back(where + std::string(name) + " = " + value);
    }
    // The scopes now open, outermost first. Each Begin call pushes one name and its End call pops
    // it, so an unbalanced pair would shift the path of every later line.
    std::vector<std::string> path;
};

std::vector<std::string> Dump(Component& c) {
    DumpArchive dump;
    c.Fields(dump);
    // Added by hand because the test changes this flag through SetEnabled and not through the
    // archive.
    dump.lines.push_back(std::string("enabled = ") + (c.Enabled() ? "true" : "false"));
    return dump.lines;
}

TEST(ComponentCopy, EveryRegisteredComponentCopiesEveryAuthoredField) {
    Engine engine;
    RegisterDesktopComponents(engine.Registry());
    // One of each type, unattached (none wakes up), for references to point at.
    std::vector<std::unique_ptr<Component>> pool;
    FillArchive fill;
    fill.element = &engine.CreateElement("Target");
    // The pool has to be complete before anything is filled, so that a reference can find a
    // component whose type is registered later than its owner's. The pool owns the components; the
    // archive holds bare pointers.
    for (const ComponentType& type : engine.Registry().Types()) {
        pool.push_back(type.create());
        fill.components.push_back(pool.back().get());
    }

    // A floor on the count, since with an empty registry the loop below would pass without
    // checking anything.
    ASSERT_GT(engine.Registry().Types().size(), 30u);
    for (const ComponentType& type : engine.Registry().Types()) {
        SCOPED_TRACE(type.name);
        ASSERT_TRUE(type.clone) << "every registered component can be copied";
        std::unique_ptr<Component> original = type.create();
        const std::vector<std::string> defaults = Dump(*original);
        original->Fields(fill);
        original->SetEnabled(false);
        const std::vector<std::string> filled = Dump(*original);
        // Since the filled text differs from the defaults, a copier that merely returned a fresh
        // component would fail the last comparison.
        ASSERT_NE(filled, defaults);
        const std::unique_ptr<Component> copy = type.clone(*original);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Dump(*copy), filled);
    }
}

}  // namespace
}  // namespace lexora
