/*
 * Turns a JSON scene into elements and components under a parent, then links and checks them.
 * BuildElement descends the tree, and BuildComponent fills each component and notes what must
 * wait: references in elementRefs and componentRefs, components with calls in callers, and every
 * component in built. ResolveReferences, ResolveCalls and CheckExpectedChildren work through those
 * lists, so they need the whole tree to exist first. A fault ends the work with a SceneError that
 * says where in the scene it lies.
 */
#include "platform/engine/scene/SceneBuilder.h"

#include <functional>

#include "platform/engine/core/ChildList.h"

namespace lexora {

SceneBuilder::SceneBuilder(Engine& engine, std::string file)
    : engine(engine), file(std::move(file)) {
    // The parameter has been moved from, so the member is read. The top file counts as open from
    // the start, which lets BuildIncluded catch an include that leads back to it.
    open.push_back(this->file);
}

Element* SceneBuilder::BuildElement(const json& j, Element& parent, const std::string& parentPath,
                                    int depth) {
    if (!j.is_object())
        throw SceneError{file + ": " + parentPath + ": children: expected an object"};
    if (depth > kMaxDepth)
        throw SceneError{file + ": " + parentPath + ": children: nested deeper than " +
                         std::to_string(kMaxDepth) + " levels"};
    if (auto inc = j.find("include"); inc != j.end())
        return BuildIncluded(j, parent, parentPath, depth);
    std::string name = "(unnamed)";
    if (auto it = j.find("name"); it != j.end()) {
        // A slash separates the names in an element path, so a name holding one could not be told
        // from two levels.
        if (!it->is_string() || it->get<std::string>().empty() ||
            it->get<std::string>().find('/') != std::string::npos)
            throw SceneError{file + ": " + parentPath +
                             ": name: expected a non-empty string without '/'"};
        name = it->get<std::string>();
    } else {
        throw SceneError{file + ": " + parentPath + ": name: missing"};
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = file + ": " + path;
    Element& e = engine.CreateElement(name, &parent);

    static const std::set<std::string, std::less<>> known = {
        "name",      "active", "anchorMin", "anchorMax", "pivot",      "anchoredPosition",
        "sizeDelta", "scale",  "rotation",  "z",         "components", "children"};
    // A misspelt field stops the load instead of being passed over silently. "include" is not in
    // the list because objects that have it were handed to BuildIncluded above.
    for (const auto& [key, value] : j.items())
        if (!known.count(key)) throw SceneError{where + ": " + key + ": unknown field"};

    // An absent key calls no setter, so the element keeps the value CreateElement gave it.
    auto vec2 = [&](const char* key, auto set) {
        if (auto it = j.find(key); it != j.end()) {
            float f[2];
            if (!ParseFloats(*it, f))
                throw SceneError{where + ": " + key +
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
        // The array's length tells ParseFloats how many numbers to expect, so three are tried
        // before two: [2, 3] does not fit f, fits g and gives a scale of 2, 3, 1.
        if (ParseFloats(*it, f))
            e.SetLocalScale({f[0], f[1], f[2]});
        else if (ParseFloats(*it, g))
            e.SetLocalScale({g[0], g[1], 1});
        else
            throw SceneError{
                where + ": scale: expected an array of 2 or 3 numbers from -1000000 to 1000000"};
    }
    auto number = [&](const char* key, auto set) {
        if (auto it = j.find(key); it != j.end()) {
            float v = 0;
            if (!SaneNumber(*it, v))
                throw SceneError{where + ": " + key + ": expected " + kNumberRange};
            set(v);
        }
    };
    number("rotation", [&](float v) { e.SetRotation(v); });
    number("z", [&](float v) { e.SetLocalZ(v); });

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw SceneError{where + ": components: expected an array"};
        for (size_t i = 0; i < it->size(); ++i) BuildComponent((*it)[i], e, where, i);
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw SceneError{where + ": children: expected an array"};
        // The path grows by one name per level, so Play under Menu is reported as Menu/Play, and
        // the depth rises with it towards the limit checked at the top.
        for (const json& child : *it) BuildElement(child, e, path, depth + 1);
    }
    // Active last, so an inactive template's components are created like any other.
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) throw SceneError{where + ": active: expected a boolean"};
        e.SetActive(it->get<bool>());
    }
    return &e;
}

Element* SceneBuilder::BuildIncluded(const json& j, Element& parent, const std::string& parentPath,
                                     int depth) {
    const std::string where = file + ": " + (parentPath.empty() ? "(file)" : parentPath);
    const json& inc = j.at("include");
    if (j.size() != 1 || !inc.is_string() || inc.get<std::string>().empty())
        throw SceneError{where + ": include: expected the only field, a file name"};
    const std::filesystem::path rel(inc.get<std::string>());
    // Each part is compared, so a/../b.json is refused as well, although it would end up inside
    // the folder.
    for (const auto& part : rel)
        if (part == "..") throw SceneError{where + ": include: must stay inside the scene folder"};
    if (rel.is_absolute()) throw SceneError{where + ": include: must stay inside the scene folder"};
    // The name is relative to the file that holds the include, not to the top scene: from
    // scenes/menu.json, parts/row.json becomes scenes/parts/row.json, and an icon.json named in
    // there becomes scenes/parts/icon.json.
    const std::string path = (std::filesystem::path(file).parent_path() / rel).string();
    // open holds the chain of files being read at this moment, not every file seen, so one file
    // may be included twice side by side.
    if (std::find(open.begin(), open.end(), path) != open.end())
        throw SceneError{where + ": include: \"" + rel.string() + "\" includes itself"};
    const FileRead read = ReadRegularFile(path, kMaxSceneBytes);
    if (!read.Ok()) throw SceneError{where + ": include: " + path + ": cannot be read" + Why(read)};
    const json doc = json::parse(read.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || doc.size() != 1)
        throw SceneError{path + ": (file): expected a JSON object with only a root"};
    // Error texts and nested includes go by file, so it names the included file while that file's
    // root is built and is then put back.
    const std::string outer = std::exchange(file, path);
    open.push_back(path);
    // The root takes the place of the include object: parent, path and depth are the same, so
    // element paths do not show the file boundary.
    Element* e = BuildElement(doc.at("root"), parent, parentPath, depth);
    open.pop_back();
    file = outer;
    return e;
}

void SceneBuilder::BuildComponent(const json& j, Element& e, const std::string& where,
                                  size_t index) {
    const std::string slot = "components[" + std::to_string(index) + "]";
    if (!j.is_object()) throw SceneError{where + ": " + slot + ": expected an object"};
    auto t = j.find("type");
    if (t == j.end() || !t->is_string())
        throw SceneError{where + ": " + slot + ".type: expected a component type name"};
    const std::string typeName = t->get<std::string>();
    const ComponentType* type = engine.Registry().FindByName(typeName);
    if (!type)
        throw SceneError{where + ": " + slot + ".type: unknown component \"" + typeName + "\""};
    std::unique_ptr<Component> c = type->create();
    // The archive gets both pending lists because a path may name an element that is not built
    // yet; ResolveReferences settles them later.
    JsonArchive ar(j, where, typeName, elementRefs, componentRefs);
    c->Fields(ar);
    if (!ar.error.empty()) throw SceneError{ar.error};
    // Asked only after Fields has run, since until then the archive cannot know which names the
    // component reads.
    if (const std::string unknown = ar.UnknownField(); !unknown.empty())
        throw SceneError{where + ": " + typeName + "." + unknown + ": unknown field"};
    Component& attached = e.Attach(std::move(c));
    // Attach took over the component, so the lists keep a plain pointer to it, which is good only
    // while the component lives.
    built.push_back({&attached, where, typeName});
    if (!attached.Calls().calls.empty()) callers.push_back({&attached, where, typeName});
}

void SceneBuilder::ResolveReferences() {
    for (const PendingElementRef& r : elementRefs) {
        Element* target = engine.Root().Find(r.path);
        if (!target)
            throw SceneError{r.where + ": " + r.field + ": no element at \"" + r.path + "\""};
        r.assign(target);
    }
    for (const PendingComponentRef& r : componentRefs) {
        Element* target = engine.Root().Find(r.path);
        if (!target)
            throw SceneError{r.where + ": " + r.field + ": no element at \"" + r.path + "\""};
        Component* found = nullptr;
        // The first component that fits is taken, in the element's own order; further matches are
        // ignored.
        for (size_t i = 0; i < target->ComponentCount() && !found; ++i)
            if (r.accepts(target->ComponentAt(i))) found = target->ComponentAt(i);
        if (!found)
            throw SceneError{r.where + ": " + r.field + ": no " + r.typeName + " on \"" + r.path +
                             "\""};
        r.assign(found);
    }
}

void SceneBuilder::ResolveCalls() {
    for (const Caller& caller : callers) {
        const AuthoredCalls calls = caller.component->Calls();
        const std::string& where = caller.where;
        for (size_t i = 0; i < calls.calls.size(); ++i) {
            const HandlerBinding& b = calls.calls[i];
            const std::string field =
                caller.typeName + "." + std::string(calls.field) + "[" + std::to_string(i) + "]";
            const ComponentType* type = engine.Registry().FindByName(b.component);
            if (!type)
                throw SceneError{where + ": " + field + ".component: unknown component \"" +
                                 b.component + "\""};
            // A call without a target searches the whole scene from the root, while one with a
            // target looks at that element alone, without its children.
            Element* scope = &engine.Root();
            if (!b.target.empty()) {
                scope = engine.Root().Find(b.target);
                if (!scope)
                    throw SceneError{where + ": " + field + ".target: no element at \"" + b.target +
                                     "\""};
            }
            Component* target = FindOfType(*scope, type->type, !b.target.empty());
            if (!target)
                throw SceneError{where + ": " + field + ".component: no " + b.component +
                                 " in the scene"};
            // BindCall reports a problem as text and success as an empty string. The text is
            // joined on after a dot, so it should begin with the name of the field at fault.
            if (const std::string problem = caller.component->BindCall(i, *target);
                !problem.empty())
                throw SceneError{where + ": " + field + "." + problem};
        }
    }
}

void SceneBuilder::CheckExpectedChildren() const {
    // A std::function, because the lambda has to call itself by name. Each child is compared
    // before its own descendants, and those before the next sibling; the starting element itself
    // is not compared.
    const std::function<const Element*(const Element&, std::string_view)> below =
        [&](const Element& from, std::string_view name) -> const Element* {
        for (size_t i = 0; i < from.ChildCount(); ++i) {
            const Element* c = from.Child(i);
            if (c->Name() == name) return c;
            if (const Element* d = below(*c, name)) return d;
        }
        return nullptr;
    };
    for (const Caller& c : built) {
        ChildList list;
        c.component->ExpectedChildren(list);
        for (const ChildList::Expected& x : list.Items()) {
            // With anyDepth the path is a single name sought at every level below x.from;
            // otherwise Find follows it from there.
            const Element* found = x.anyDepth ? below(*x.from, x.path) : x.from->Find(x.path);
            if (!found)
                throw SceneError{c.where + ": " + c.typeName + " looks for \"" + x.path + "\"" +
                                 (x.anyDepth ? " inside \"" : " below \"") + x.from->Path() +
                                 "\", which has no such child"};
        }
    }
}

Component* SceneBuilder::FindOfType(Element& scope, std::type_index type, bool onlyHere) {
    for (size_t i = 0; i < scope.ComponentCount(); ++i) {
        Component& component = *scope.ComponentAt(i);
        // typeid on the reference gives the object's real class and the comparison is exact, so a
        // class derived from the wanted one does not match.
        if (std::type_index(typeid(component)) == type) return &component;
    }
    if (onlyHere) return nullptr;
    // The search goes depth first in child order, so of several matches the one that comes first
    // in the tree wins.
    for (size_t i = 0; i < scope.ChildCount(); ++i)
        if (Component* c = FindOfType(*scope.Child(i), type, false)) return c;
    return nullptr;
}

}  // namespace lexora
