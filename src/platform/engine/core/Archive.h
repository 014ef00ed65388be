// Authored fields. Every component declares its authored fields once, in Fields(Archive&); the same
// declaration serves the scene loader (reading JSON), Instantiate (remapping references into the
// copy) and any dump of state.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/EnumNames.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Component;
class Element;

class Archive {
  public:
    virtual ~Archive() = default;

    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vector2& v) = 0;
    virtual void Value(std::string_view name, Vector3& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    // An enumeration, written by the name of its value. `names` lists every value's name in table
    // order; `index` is the current value's place in it (names.size() when the value has none).
    virtual void Enumeration(std::string_view name, size_t& index,
                             std::span<const std::string_view> names) = 0;

    // A reference to another element, or to a component accepted by `accepts`, written in the
    // scene as a path from the scene's root ("Screens/Main/Title"); null for none.
    // `assign` may be called later (the loader resolves paths once the whole tree exists).
    virtual void Reference(std::string_view name, Element* current,
                           std::function<void(Element*)> assign) = 0;
    // `assign` may be called later (the loader resolves paths once the whole tree exists).
    using ComponentFilter = bool (*)(const Component*);
    virtual void Reference(std::string_view name, Component* current, ComponentFilter accepts,
                           std::string_view typeName, std::function<void(Component*)> assign) = 0;

    // Nested records: BeginObject returns false when the field is absent (keep the defaults).
    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    // Lists: BeginArray returns the new length (currentSize when absent); each item is then
    // visited between BeginItem(i) and EndItem(), with an empty field name.
    virtual size_t BeginArray(std::string_view name, size_t currentSize) = 0;
    virtual void BeginItem(size_t index) = 0;
    virtual void EndItem() = 0;
    virtual void EndArray() = 0;
    // Records keyed by names the author chooses (a sprite's name, a font's): BeginMap returns the
    // keys as written (currentKeys when absent); each entry is then visited between
    // BeginEntry(key) and EndEntry(), with an empty field name.
    virtual std::vector<std::string> BeginMap(std::string_view name,
                                              std::vector<std::string> currentKeys) = 0;
    virtual void BeginEntry(std::string_view key) = 0;
    virtual void EndEntry() = 0;
    virtual void EndMap() = 0;

    // A component's own check of a value it has just read ("two positive numbers"): a scene
    // being loaded is refused with the loader's message naming the field; other archives
    // (copies, dumps) ignore it.
    virtual void Refuse(std::string_view /*name*/, std::string_view /*expected*/) {}
};

template <class T>
concept HasFields = requires(T& t, Archive& ar) {
    t.Fields(ar);
};

inline void Field(Archive& ar, std::string_view name, bool& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, int& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, float& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, double& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, std::string& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, Vector2& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, Vector3& v) {
    ar.Value(name, v);
}
inline void Field(Archive& ar, std::string_view name, Color& v) {
    ar.Value(name, v);
}

// Enumerations are written by name, through the one name table next to each enum.
template <class E>
requires std::is_enum_v<E>
void Field(Archive& ar, std::string_view name, E& v) {
    static_assert(NamedEnum<E>, "an authored enumeration needs an EnumNames table next to it");
    static constexpr auto names = EnumNameList<E>();
    size_t index = names.size();
    for (size_t i = 0; i < names.size(); ++i)
        if (EnumNames<E>::kNames[i].value == v) index = i;
    ar.Enumeration(name, index, names);
    if (index < names.size()) v = EnumNames<E>::kNames[index].value;
}

// Checked references: the way a component holds an element or component it does not own. They
// read as none once the target is destroyed, and Instantiate remaps them into the copy.
void Field(Archive& ar, std::string_view name, WeakRef<Element>& v);

template <class C>
requires(!std::is_same_v<C, Element> &&
         std::derived_from<C, Component>) void Field(Archive& ar, std::string_view name,
                                                     WeakRef<C>& v) {
    ar.Reference(
        name, v.Get(), [](const Component* x) { return dynamic_cast<const C*>(x) != nullptr; },
        C::kTypeName,
        [&v](Component* c) {
            C* typed = dynamic_cast<C*>(c);
            v = typed ? WeakRef<C>(typed, typed->Life()) : WeakRef<C>();
        });
}

template <class R>
requires HasFields<R>
void Field(Archive& ar, std::string_view name, R& record) {
    if (ar.BeginObject(name)) {
        record.Fields(ar);
        ar.EndObject();
    }
}

template <class T>
void Field(Archive& ar, std::string_view name, std::vector<T>& list) {
    const size_t n = ar.BeginArray(name, list.size());
    list.resize(n);
    for (size_t i = 0; i < n; ++i) {
        ar.BeginItem(i);
        if constexpr (std::is_same_v<T, bool>) {
            bool b = list[i];
            Field(ar, {}, b);
            list[i] = b;
        } else {
            Field(ar, {}, list[i]);
        }
        ar.EndItem();
    }
    ar.EndArray();
}

// A keyed list of records becomes exactly the keys read. Entries are visited in place, so a
// reference read into one may be assigned later.
template <class T, class Less>
void Field(Archive& ar, std::string_view name, std::map<std::string, T, Less>& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    keys = ar.BeginMap(name, std::move(keys));
    for (const std::string& key : keys) {
        ar.BeginEntry(key);
        Field(ar, {}, map[key]);
        ar.EndEntry();
    }
    ar.EndMap();
    std::erase_if(map, [&](const auto& entry) {
        return std::find(keys.begin(), keys.end(), entry.first) == keys.end();
    });
}

}  // namespace lexora
