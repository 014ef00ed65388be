#include "platform/engine/scene/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <typeindex>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/ui/Button.h"

namespace lexora {
namespace {

using nlohmann::json;

// Reports the first problem only: one clear message beats a cascade.
struct LoadError {
    std::string message;
};

bool ParseColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned int parts[4] = {0, 0, 0, 255};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned int x = 0;
            for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
                const char c = s[k];
                x *= 16;
                if (c >= '0' && c <= '9')
                    x += static_cast<unsigned>(c - '0');
                else if (c >= 'a' && c <= 'f')
                    x += static_cast<unsigned>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F')
                    x += static_cast<unsigned>(c - 'A' + 10);
                else
                    return false;
            }
            parts[i] = x;
        }
        out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

// Authored numbers stay in a range the layout can compute with: no size or rotation of 1e39
// that turns into infinity, no padding that overflows an integer once added to another.
constexpr double kMaxAuthored = 1e6;
constexpr const char* kNumberRange = "a number from -1000000 to 1000000";
constexpr const char* kWholeRange = "a whole number from -1000000 to 1000000";
// A scene nested deeper than any screen needs is a mistake, and recursing into it would overflow
// the stack.
constexpr int kMaxDepth = 256;
// A scene file is a few hundred kilobytes at most; never read a device or a FIFO as one.
constexpr size_t kMaxSceneBytes = 16 << 20;

// Why a file could not be read, when it is more than its absence.
std::string Why(const FileRead& read) {
    return read.status == FileRead::Status::Missing ? "" : " (" + read.error + ")";
}

bool SaneNumber(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > kMaxAuthored) return false;
    out = static_cast<float>(d);
    return true;
}

template <size_t N>
bool ParseFloats(const json& v, float (&out)[N]) {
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

// Reads a component's declared fields from its JSON object.
class JsonReadArchive final : public Archive {
  public:
    JsonReadArchive(const json& object, std::string where, std::string prefix,
                    std::vector<PendingElementRef>& elementRefs,
                    std::vector<PendingComponentRef>& componentRefs)
        : where(std::move(where)), elementRefs(elementRefs), componentRefs(componentRefs) {
        stack.push_back({&object, std::move(prefix), {}});
    }

    std::string error;  // first problem, empty when fine

    // Names in the outermost object that no declared field read.
    std::string UnknownField() const { return UnknownIn(stack.front()); }

    void Value(std::string_view name, bool& v) override {
        Read(name, "a boolean",
             [&](const json& j) { return j.is_boolean() && (v = j.get<bool>(), true); });
    }
    void Value(std::string_view name, int& v) override {
        Read(name, "an integer", [&](const json& j) { return j.is_number_integer(); });
        Read(name, kWholeRange, [&](const json& j) {
            const auto x = j.get<long long>();
            if (x < -kMaxAuthored || x > kMaxAuthored) return false;
            v = static_cast<int>(x);
            return true;
        });
    }
    void Value(std::string_view name, float& v) override {
        Read(name, kNumberRange, [&](const json& j) { return SaneNumber(j, v); });
    }
    void Value(std::string_view name, double& v) override {
        Read(name, kNumberRange, [&](const json& j) {
            float f = 0;
            return SaneNumber(j, f) && (v = j.get<double>(), true);
        });
    }
    void Value(std::string_view name, std::string& v) override {
        Read(name, "a string",
             [&](const json& j) { return j.is_string() && (v = j.get<std::string>(), true); });
    }
    void Value(std::string_view name, Vector2& v) override {
        Read(name, "an array of 2 numbers from -1000000 to 1000000", [&](const json& j) {
            float f[2];
            return ParseFloats(j, f) && (v = {f[0], f[1]}, true);
        });
    }
    void Value(std::string_view name, Vector3& v) override {
        Read(name, "an array of 3 numbers from -1000000 to 1000000", [&](const json& j) {
            float f[3];
            return ParseFloats(j, f) && (v = {f[0], f[1], f[2]}, true);
        });
    }
    void Value(std::string_view name, Color& v) override {
        Read(name, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r,g,b(,a)] from 0 to 1)",
             [&](const json& j) { return ParseColor(j, v); });
    }
    void Enumeration(std::string_view name, size_t& index,
                     std::span<const std::string_view> names) override {
        if (!error.empty()) return;
        const json* j = Lookup(name);
        if (!j) return;
        std::string choices;
        for (std::string_view n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
        if (!j->is_string()) {
            error = where + ": " + FieldPath(name) + ": expected a name, one of " + choices;
            return;
        }
        const std::string given = j->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == given) {
                index = i;
                return;
            }
        error = where + ": " + FieldPath(name) + ": unknown name \"" + given + "\", expected one of " +
                choices;
    }
    void Refuse(std::string_view name, std::string_view expected) override {
        if (error.empty()) error = where + ": " + FieldPath(name) + ": expected " + std::string(expected);
    }
    void Reference(std::string_view name, Element*, std::function<void(Element*)> assign) override {
        Read(name, "an element path or null", [&](const json& j) {
            if (j.is_null()) return assign(nullptr), true;
            // An empty path would name the root itself; none is written null.
            if (!j.is_string() || j.get_ref<const std::string&>().empty()) return false;
            elementRefs.push_back({assign, j.get<std::string>(), where, FieldPath(name)});
            return true;
        });
    }
    void Reference(std::string_view name, Component*, ComponentFilter accepts,
                   std::string_view typeName, std::function<void(Component*)> assign) override {
        Read(name, "an element path or null", [&](const json& j) {
            if (j.is_null()) return assign(nullptr), true;
            if (!j.is_string() || j.get_ref<const std::string&>().empty()) return false;
            componentRefs.push_back({assign, accepts, std::string(typeName), j.get<std::string>(),
                                     where, FieldPath(name)});
            return true;
        });
    }
    bool BeginObject(std::string_view name) override {
        const json* j = Lookup(name);
        if (!j || !error.empty()) {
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
        if (error.empty()) {
            const std::string unknown = UnknownIn(stack.back());
            if (!unknown.empty())
                error = where + ": " + JoinPath(stack.back().path, unknown) + ": unknown field";
        }
        stack.pop_back();
    }
    size_t BeginArray(std::string_view name, size_t currentSize) override {
        const json* j = Lookup(name);
        if (!j || !error.empty()) {
            arrays.push_back({nullptr, {}});
            return j && error.empty() ? currentSize : (error.empty() ? currentSize : 0);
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

  private:
    struct Level {
        const json* node;
        std::string path;
        std::set<std::string, std::less<>> seen;
    };
    struct ArrayLevel {
        const json* node;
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
    const json* Lookup(std::string_view name) {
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
        if (!error.empty()) return;
        const json* j = Lookup(name);
        if (j && !parse(*j)) Fail(name, expected);
    }

    void Fail(std::string_view name, const char* expected) {
        if (error.empty()) error = where + ": " + FieldPath(name) + ": expected " + expected;
    }

    std::string where;
    std::vector<Level> stack;
    std::vector<ArrayLevel> arrays;
    std::vector<bool> skipped;
    std::vector<PendingElementRef>& elementRefs;
    std::vector<PendingComponentRef>& componentRefs;
};

class Builder {
  public:
    Builder(Engine& engine, std::string file) : engine(engine), file(std::move(file)) {
        open.push_back(this->file);
    }

    Element* BuildElement(const json& j, Element& parent, const std::string& parentPath,
                          int depth = 1) {
        if (!j.is_object())
            throw LoadError{file + ": " + parentPath + ": children: expected an object"};
        if (depth > kMaxDepth)
            throw LoadError{file + ": " + parentPath + ": children: nested deeper than " +
                            std::to_string(kMaxDepth) + " levels"};
        if (auto inc = j.find("include"); inc != j.end())
            return BuildIncluded(j, parent, parentPath, depth);
        std::string name = "(unnamed)";
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string() || it->get<std::string>().empty() ||
                it->get<std::string>().find('/') != std::string::npos)
                throw LoadError{file + ": " + parentPath +
                                ": name: expected a non-empty string without '/'"};
            name = it->get<std::string>();
        } else {
            throw LoadError{file + ": " + parentPath + ": name: missing"};
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = file + ": " + path;
        Element& e = engine.CreateElement(name, &parent);

        static const std::set<std::string, std::less<>> known = {
            "name",      "active", "anchorMin", "anchorMax", "pivot",      "anchoredPosition",
            "sizeDelta", "scale",  "rotation",  "z",         "components", "children"};
        for (const auto& [key, value] : j.items())
            if (!known.count(key)) throw LoadError{where + ": " + key + ": unknown field"};

        auto vec2 = [&](const char* key, auto set) {
            if (auto it = j.find(key); it != j.end()) {
                float f[2];
                if (!ParseFloats(*it, f))
                    throw LoadError{where + ": " + key +
                                    ": expected an array of 2 numbers from -1000000 to 1000000"};
                set(Vector2{f[0], f[1]});
            }
        };
        vec2("anchorMin", [&](Vector2 v) { e.SetAnchorMin(v); });
        vec2("anchorMax", [&](Vector2 v) { e.SetAnchorMax(v); });
        vec2("pivot", [&](Vector2 v) { e.SetPivot(v); });
        vec2("anchoredPosition", [&](Vector2 v) { e.SetAnchoredPosition(v); });
        vec2("sizeDelta", [&](Vector2 v) { e.SetSizeDelta(v); });
        if (auto it = j.find("scale"); it != j.end()) {
            float f[3];
            float g[2];
            if (ParseFloats(*it, f))
                e.SetLocalScale({f[0], f[1], f[2]});
            else if (ParseFloats(*it, g))
                e.SetLocalScale({g[0], g[1], 1});
            else
                throw LoadError{where +
                                ": scale: expected an array of 2 or 3 numbers from -1000000 to 1000000"};
        }
        auto number = [&](const char* key, auto set) {
            if (auto it = j.find(key); it != j.end()) {
                float v = 0;
                if (!SaneNumber(*it, v))
                    throw LoadError{where + ": " + key + ": expected " + kNumberRange};
                set(v);
            }
        };
        number("rotation", [&](float v) { e.SetRotation(v); });
        number("z", [&](float v) { e.SetLocalZ(v); });

        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) throw LoadError{where + ": components: expected an array"};
            for (size_t i = 0; i < it->size(); ++i) BuildComponent((*it)[i], e, where, i);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) throw LoadError{where + ": children: expected an array"};
            for (const json& child : *it) BuildElement(child, e, path, depth + 1);
        }
        // Active last, so an inactive template's components are created like any other.
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) throw LoadError{where + ": active: expected a boolean"};
            e.SetActive(it->get<bool>());
        }
        return &e;
    }

    // `{"include": "game/main.json"}` stands for the root element of that scene file, named
    // relative to the including file's folder, so each screen can be authored in a file of its own.
    Element* BuildIncluded(const json& j, Element& parent, const std::string& parentPath,
                           int depth) {
        const std::string where = file + ": " + (parentPath.empty() ? "(file)" : parentPath);
        const json& inc = j.at("include");
        if (j.size() != 1 || !inc.is_string() || inc.get<std::string>().empty())
            throw LoadError{where + ": include: expected the only field, a file name"};
        const std::filesystem::path rel(inc.get<std::string>());
        for (const auto& part : rel)
            if (part == "..") throw LoadError{where + ": include: must stay inside the scene folder"};
        if (rel.is_absolute())
            throw LoadError{where + ": include: must stay inside the scene folder"};
        const std::string path = (std::filesystem::path(file).parent_path() / rel).string();
        if (std::find(open.begin(), open.end(), path) != open.end())
            throw LoadError{where + ": include: \"" + rel.string() + "\" includes itself"};
        const FileRead read = ReadRegularFile(path, kMaxSceneBytes);
        if (!read.Ok())
            throw LoadError{where + ": include: " + path + ": cannot be read" + Why(read)};
        const json doc = json::parse(read.text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || doc.size() != 1)
            throw LoadError{path + ": (file): expected a JSON object with only a root"};
        const std::string outer = std::exchange(file, path);
        open.push_back(path);
        Element* e = BuildElement(doc.at("root"), parent, parentPath, depth);
        open.pop_back();
        file = outer;
        return e;
    }

    void BuildComponent(const json& j, Element& e, const std::string& where, size_t index) {
        const std::string slot = "components[" + std::to_string(index) + "]";
        if (!j.is_object()) throw LoadError{where + ": " + slot + ": expected an object"};
        auto t = j.find("type");
        if (t == j.end() || !t->is_string())
            throw LoadError{where + ": " + slot + ".type: expected a component type name"};
        const std::string typeName = t->get<std::string>();
        const ComponentType* type = engine.Registry().FindByName(typeName);
        if (!type)
            throw LoadError{where + ": " + slot + ".type: unknown component \"" + typeName + "\""};
        std::unique_ptr<Component> c = type->create();
        JsonReadArchive ar(j, where, typeName, elementRefs, componentRefs);
        c->Fields(ar);
        if (!ar.error.empty()) throw LoadError{ar.error};
        if (const std::string unknown = ar.UnknownField(); !unknown.empty())
            throw LoadError{where + ": " + typeName + "." + unknown + ": unknown field"};
        Component& attached = e.Attach(std::move(c));
        if (!attached.Calls().calls.empty()) callers.push_back({&attached, where, typeName});
    }

    void ResolveReferences() {
        for (const PendingElementRef& r : elementRefs) {
            Element* target = engine.Root().Find(r.path);
            if (!target)
                throw LoadError{r.where + ": " + r.field + ": no element at \"" + r.path + "\""};
            r.assign(target);
        }
        for (const PendingComponentRef& r : componentRefs) {
            Element* target = engine.Root().Find(r.path);
            if (!target)
                throw LoadError{r.where + ": " + r.field + ": no element at \"" + r.path + "\""};
            Component* found = nullptr;
            for (size_t i = 0; i < target->ComponentCount() && !found; ++i)
                if (r.accepts(target->ComponentAt(i))) found = target->ComponentAt(i);
            if (!found)
                throw LoadError{r.where + ": " + r.field + ": no " + r.typeName + " on \"" +
                                r.path + "\""};
            r.assign(found);
        }
    }

    // Every authored call (a button's clicks) is bound to the component it calls.
    void ResolveCalls() {
        for (const Caller& caller : callers) {
            const AuthoredCalls calls = caller.component->Calls();
            const std::string& where = caller.where;
            for (size_t i = 0; i < calls.calls.size(); ++i) {
                const HandlerBinding& b = calls.calls[i];
                const std::string field =
                    caller.typeName + "." + std::string(calls.field) + "[" + std::to_string(i) + "]";
                const ComponentType* type = engine.Registry().FindByName(b.component);
                if (!type)
                    throw LoadError{where + ": " + field + ".component: unknown component \"" +
                                    b.component + "\""};
                Element* scope = &engine.Root();
                if (!b.target.empty()) {
                    scope = engine.Root().Find(b.target);
                    if (!scope)
                        throw LoadError{where + ": " + field + ".target: no element at \"" +
                                        b.target + "\""};
                }
                Component* target = FindOfType(*scope, type->type, !b.target.empty());
                if (!target)
                    throw LoadError{where + ": " + field + ".component: no " + b.component +
                                    " in the scene"};
                if (const std::string problem = caller.component->BindCall(i, *target);
                    !problem.empty())
                    throw LoadError{where + ": " + field + "." + problem};
            }
        }
    }

  private:
    // On `scope` itself when a target is named, else the first in the whole tree (tree order).
    static Component* FindOfType(Element& scope, std::type_index type, bool onlyHere) {
        for (size_t i = 0; i < scope.ComponentCount(); ++i)
            if (std::type_index(typeid(*scope.ComponentAt(i))) == type) return scope.ComponentAt(i);
        if (onlyHere) return nullptr;
        for (size_t i = 0; i < scope.ChildCount(); ++i)
            if (Component* c = FindOfType(*scope.Child(i), type, false)) return c;
        return nullptr;
    }

    Engine& engine;
    std::string file;
    std::vector<PendingElementRef> elementRefs;
    std::vector<PendingComponentRef> componentRefs;
    struct Caller {
        Component* component;
        std::string where, typeName;
    };
    std::vector<Caller> callers;
    std::vector<std::string> open;  // included files being built, to catch a cycle
};

}  // namespace

Element* SceneLoader::Load(Engine& engine, const std::string& path, std::string* error) {
    const FileRead read = ReadRegularFile(path, kMaxSceneBytes);
    if (!read.Ok()) {
        if (error) *error = path + ": cannot be read" + Why(read);
        return nullptr;
    }
    return LoadFromString(engine, read.text, path, error);
}

Element* SceneLoader::LoadFromString(Engine& engine, const std::string& text,
                                     const std::string& file, std::string* error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Find where it broke, for a message a person can act on.
        std::string detail = "not a JSON object";
        try {
            const json again = json::parse(text);
            (void)again;
        } catch (const json::exception& e) {  // also a number too large to hold
            detail = e.what();
        }
        if (error) *error = file + ": (file): bad JSON: " + detail;
        return nullptr;
    }

    Element* top = nullptr;
    const size_t rootChildrenBefore = engine.Root().ChildCount();
    engine.BeginDeferredAwake();
    try {
        for (const auto& [key, value] : doc.items())
            if (key != "root" && key != "camera")
                throw LoadError{file + ": (file): " + key + ": unknown field"};
        if (auto cam = doc.find("camera"); cam != doc.end()) {
            if (!cam->is_object()) throw LoadError{file + ": (file): camera: expected an object"};
            auto size = cam->find("orthographicSize");
            float v = 0;
            if (size != cam->end() && (!SaneNumber(*size, v) || v <= 0))
                throw LoadError{file + ": (file): camera.orthographicSize: expected a positive number up to 1000000"};
            if (size != cam->end()) engine.MainCamera().orthographicSize = v;
        }
        auto rootJson = doc.find("root");
        if (rootJson == doc.end()) throw LoadError{file + ": (file): root: missing"};
        if (!rootJson->is_object()) throw LoadError{file + ": (file): root: expected an object"};
        Builder builder(engine, file);
        top = builder.BuildElement(*rootJson, engine.Root(), "");
        builder.ResolveReferences();
        builder.ResolveCalls();
    } catch (const LoadError& e) {
        if (error) *error = e.message;
        // Nothing of a broken scene may run: remove what was built before any creation hook.
        while (engine.Root().ChildCount() > rootChildrenBefore)
            engine.DestroyImmediate(*engine.Root().Child(engine.Root().ChildCount() - 1));
        engine.EndDeferredAwake();
        return nullptr;
    }
    engine.EndDeferredAwake();
    return top;
}

}  // namespace lexora
