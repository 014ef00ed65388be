// Reads authored fields from JSON: a component's declared fields out of its object in a scene
// file, or the records of a catalog file (sprites.json, fonts.json, sounds.json), with the one
// message naming file, path and field for the first problem. References are collected as paths,
// for the scene builder to resolve once the whole tree exists.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Archive.h"
#include "platform/engine/core/Printable.h"

namespace lexora {

using nlohmann::json;
using nlohmann::ordered_json;

// Authored numbers stay in a range the layout can compute with: no size or rotation of 1e39
// that turns into infinity, no padding that overflows an integer once added to another.
inline constexpr double kMaxAuthored = 1e6;
inline constexpr const char* kNumberRange = "a number from -1000000 to 1000000";
inline constexpr const char* kWholeRange = "a whole number from -1000000 to 1000000";

// A colour as "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1.
template <class Json>
bool ParseColor(const Json& v, Color& out);
// A finite number within the authored range.
template <class Json>
bool SaneNumber(const Json& v, float& out);
template <class Json, size_t N>
bool ParseFloats(const Json& v, float (&out)[N]) {
    if (!v.is_array() || v.size() != N) return false;
    for (size_t i = 0; i < N; ++i)
        if (!SaneNumber(v[i], out[i])) return false;
    return true;
}

struct PendingElementRef {
    std::function<void(Element*)> assign;
    std::string path, where, field;
};
struct PendingComponentRef {
    std::function<void(Component*)> assign;
    Archive::ComponentFilter accepts;
    std::string typeName, path, where, field;
};

// How a read treats faults. A scene stops at the first and refuses a field no one declared. A
// catalog file may carry notes of its own ("when" a sound plays), and one the game can draw
// without (sprite borders) reads on past a bad field, which keeps its default.
struct JsonReadRules {
    bool stopAtFirstFault = true;
    bool refuseUnknownFields = true;
};

// Reads declared fields from a JSON object: `Json` is nlohmann::json, or ordered_json where the
// order of a catalog's keys matters.
template <class Json>
class BasicJsonArchive final : public Archive {
  public:
    // A component in a scene: references are collected for the builder.
    BasicJsonArchive(const Json& object, std::string where, std::string prefix,
                     std::vector<PendingElementRef>& elementRefs,
                     std::vector<PendingComponentRef>& componentRefs)
        : where(std::move(where)), elementRefs(&elementRefs), componentRefs(&componentRefs) {
        stack.push_back({&object, std::move(prefix), {}});
    }
    // A file of records that hold no references (a reference field is refused).
    BasicJsonArchive(const Json& object, std::string where, JsonReadRules rules)
        : where(std::move(where)), rules(rules) {
        stack.push_back({&object, {}, {}});
    }

    std::string error;                // first problem, empty when fine
    std::vector<std::string> faults;  // every problem, when the rules read past them

    // Names in the outermost object that no declared field read.
    std::string UnknownField() const { return UnknownIn(stack.front()); }

    void Value(std::string_view name, bool& v) override {
        Read(name, "a boolean",
             [&](const Json& j) { return j.is_boolean() && (v = j.template get<bool>(), true); });
    }
    void Value(std::string_view name, int& v) override {
        Read(name, "an integer", [&](const Json& j) { return j.is_number_integer(); });
        Read(name, kWholeRange, [&](const Json& j) {
            const auto x = j.template get<long long>();
            if (x < -kMaxAuthored || x > kMaxAuthored) return false;
            v = static_cast<int>(x);
            return true;
        });
    }
    void Value(std::string_view name, float& v) override {
        Read(name, kNumberRange, [&](const Json& j) { return SaneNumber(j, v); });
    }
    void Value(std::string_view name, double& v) override {
        Read(name, kNumberRange, [&](const Json& j) {
            float f = 0;
            return SaneNumber(j, f) && (v = j.template get<double>(), true);
        });
    }
    void Value(std::string_view name, std::string& v) override {
        Read(name, "a string", [&](const Json& j) {
            return j.is_string() && (v = j.template get<std::string>(), true);
        });
    }
    void Value(std::string_view name, Vector2& v) override {
        Read(name, "an array of 2 numbers from -1000000 to 1000000", [&](const Json& j) {
            float f[2];
            return ParseFloats(j, f) && (v = {f[0], f[1]}, true);
        });
    }
    void Value(std::string_view name, Vector3& v) override {
        Read(name, "an array of 3 numbers from -1000000 to 1000000", [&](const Json& j) {
            float f[3];
            return ParseFloats(j, f) && (v = {f[0], f[1], f[2]}, true);
        });
    }
    void Value(std::string_view name, Color& v) override {
        Read(name, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r,g,b(,a)] from 0 to 1)",
             [&](const Json& j) { return ParseColor(j, v); });
    }
    void Enumeration(std::string_view name, size_t& index,
                     std::span<const std::string_view> names) override {
        if (Halted()) return;
        const Json* j = Lookup(name);
        if (!j) return;
        std::string choices;
        for (std::string_view n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
        if (!j->is_string()) {
            Fault(FieldPath(name) + ": expected a name, one of " + choices);
            return;
        }
        const std::string given = j->template get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == given) {
                index = i;
                return;
            }
        Fault(FieldPath(name) + ": unknown name \"" + given + "\", expected one of " + choices);
    }
    void Refuse(std::string_view name, std::string_view expected) override {
        if (!Halted()) Fault(FieldPath(name) + ": expected " + std::string(expected));
    }
    void Reference(std::string_view name, Element*, std::function<void(Element*)> assign) override {
        Read(name, "an element path or null", [&](const Json& j) {
            if (j.is_null()) return assign(nullptr), true;
            // An empty path would name the root itself; none is written null.
            if (!elementRefs || !j.is_string() || j.template get_ref<const std::string&>().empty())
                return false;
            elementRefs->push_back({assign, j.template get<std::string>(), where, FieldPath(name)});
            return true;
        });
    }
    void Reference(std::string_view name, Component*, ComponentFilter accepts,
                   std::string_view typeName, std::function<void(Component*)> assign) override {
        Read(name, "an element path or null", [&](const Json& j) {
            if (j.is_null()) return assign(nullptr), true;
            if (!componentRefs || !j.is_string() ||
                j.template get_ref<const std::string&>().empty())
                return false;
            componentRefs->push_back({assign, accepts, std::string(typeName),
                                      j.template get<std::string>(), where, FieldPath(name)});
            return true;
        });
    }
    bool BeginObject(std::string_view name) override {
        const Json* j = Lookup(name);
        if (!j || Halted()) {
            skipped.push_back(true);
            return false;
        }
        if (!j->is_object()) {
            Fail(name, "an object");
            skipped.push_back(true);
            return false;
        }
        skipped.push_back(false);
        stack.push_back({j, FieldPath(name), {}});
        return true;
    }
    void EndObject() override {
        if (skipped.back()) {
            skipped.pop_back();
            return;
        }
        skipped.pop_back();
        if (!Halted() && rules.refuseUnknownFields) {
            const std::string unknown = UnknownIn(stack.back());
            if (!unknown.empty()) Fault(JoinPath(stack.back().path, unknown) + ": unknown field");
        }
        stack.pop_back();
    }
    size_t BeginArray(std::string_view name, size_t currentSize) override {
        const Json* j = Lookup(name);
        if (!j || Halted()) {
            arrays.push_back({nullptr, {}});
            return Halted() ? 0 : currentSize;
        }
        if (!j->is_array()) {
            Fail(name, "an array");
            arrays.push_back({nullptr, {}});
            return 0;
        }
        arrays.push_back({j, FieldPath(name)});
        return j->size();
    }
    void BeginItem(size_t index) override {
        const auto& a = arrays.back();
        if (!a.node) {
            stack.push_back({nullptr, a.path, {}});
            return;
        }
        stack.push_back({&(*a.node)[index], a.path + "[" + std::to_string(index) + "]", {}});
    }
    // A record item checks its own keys in EndObject.
    void EndItem() override { stack.pop_back(); }
    void EndArray() override { arrays.pop_back(); }
    std::vector<std::string> BeginMap(std::string_view name,
                                      std::vector<std::string> currentKeys) override {
        const Json* j = Lookup(name);
        if (!j || Halted()) {
            maps.push_back({nullptr, {}});
            return Halted() ? std::vector<std::string>() : currentKeys;
        }
        if (!j->is_object()) {
            Fail(name, "an object");
            maps.push_back({nullptr, {}});
            return {};
        }
        maps.push_back({j, FieldPath(name)});
        std::vector<std::string> keys;
        for (const auto& item : j->items()) keys.push_back(item.key());
        return keys;
    }
    void BeginEntry(std::string_view key) override {
        const auto& m = maps.back();
        // Keys are the author's own text: escaped in the path, so a message stays one line.
        const std::string path = JoinPath(m.path, Printable(key));
        const Json* node = nullptr;
        if (m.node)
            if (auto it = m.node->find(std::string(key)); it != m.node->end()) node = &*it;
        stack.push_back({node, path, {}});
    }
    void EndEntry() override { stack.pop_back(); }
    void EndMap() override { maps.pop_back(); }

  private:
    struct Level {
        const Json* node;
        std::string path;
        std::set<std::string, std::less<>> seen;
    };
    struct ArrayLevel {
        const Json* node;
        std::string path;
    };

    static std::string JoinPath(const std::string& a, std::string_view b) {
        if (a.empty()) return std::string(b);
        if (b.empty()) return a;
        return a + "." + std::string(b);
    }
    std::string FieldPath(std::string_view name) const { return JoinPath(stack.back().path, name); }

    static std::string UnknownIn(const Level& level) {
        if (!level.node || !level.node->is_object()) return {};
        for (const auto& [key, value] : level.node->items())
            if (key != "type" && !level.seen.count(key)) return key;
        return {};
    }

    // The JSON value of a field: the current node itself for an unnamed list item.
    const Json* Lookup(std::string_view name) {
        Level& top = stack.back();
        if (!top.node) return nullptr;
        if (name.empty()) return top.node;
        top.seen.insert(std::string(name));
        if (!top.node->is_object()) return nullptr;
        auto it = top.node->find(std::string(name));
        return it == top.node->end() ? nullptr : &*it;
    }

    template <class F>
    void Read(std::string_view name, const char* expected, F parse) {
        if (Halted()) return;
        const Json* j = Lookup(name);
        if (j && !parse(*j)) Fail(name, expected);
    }

    void Fail(std::string_view name, const char* expected) {
        if (!Halted()) Fault(FieldPath(name) + ": expected " + expected);
    }

    // `what` is "path: problem"; the message puts the file in front.
    void Fault(const std::string& what) {
        std::string message = where + ": " + what;
        if (error.empty()) error = message;
        faults.push_back(std::move(message));
    }
    bool Halted() const { return rules.stopAtFirstFault && !error.empty(); }

    std::string where;
    JsonReadRules rules;
    std::vector<Level> stack;
    std::vector<ArrayLevel> arrays;
    std::vector<ArrayLevel> maps;
    std::vector<bool> skipped;
    std::vector<PendingElementRef>* elementRefs = nullptr;
    std::vector<PendingComponentRef>* componentRefs = nullptr;
};

// The scene's archive.
using JsonArchive = BasicJsonArchive<json>;

}  // namespace lexora
