/*
 * Copies a component by running Fields() twice, first on the original with a recorder that appends
 * typed values to a tape, then on the copy with a player that takes them back in the same order.
 * Field names are ignored, so order and kind alone pair a value with its field. The first mismatch
 * stops the player for good, and CopyComponent reports it.
 */
#include "platform/engine/core/CopyArchive.h"

#include <variant>

namespace lexora {
namespace {

using Entry = std::variant<bool, int, float, double, std::string, Vector2, Vector3, Color, size_t,
                           Element*, Component*, std::vector<std::string>>;

// Reads the original's fields, leaving them as they are.
class TapeRecorder final : public Archive {
  public:
    std::vector<Entry> tape;

    void Value(std::string_view, bool& v) override { tape.emplace_back(v); }
    void Value(std::string_view, int& v) override { tape.emplace_back(v); }
    void Value(std::string_view, float& v) override { tape.emplace_back(v); }
    void Value(std::string_view, double& v) override { tape.emplace_back(v); }
    void Value(std::string_view, std::string& v) override { tape.emplace_back(v); }
    void Value(std::string_view, Vector2& v) override { tape.emplace_back(v); }
    void Value(std::string_view, Vector3& v) override { tape.emplace_back(v); }
    void Value(std::string_view, Color& v) override { tape.emplace_back(v); }
    // Enumeration indexes and array sizes are both stored as size_t, so only their order on the
    // tape tells them apart.
    void Enumeration(std::string_view, size_t& index, std::span<const std::string_view>) override {
        tape.emplace_back(index);
    }
    void Reference(std::string_view, Element* current, std::function<void(Element*)>) override {
        tape.emplace_back(current);
    }
    void Reference(std::string_view, Component* current, ComponentFilter, std::string_view,
                   std::function<void(Component*)>) override {
        tape.emplace_back(current);
    }
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override {}
    // The size goes on the tape ahead of the items, so the player can give the copy's array the
    // same length before its items are visited.
    size_t BeginArray(std::string_view, size_t currentSize) override {
        tape.emplace_back(currentSize);
        return currentSize;
    }
    void BeginItem(size_t) override {}
    void EndItem() override {}
    void EndArray() override {}
    std::vector<std::string> BeginMap(std::string_view, std::vector<std::string> keys) override {
        // Copied, not moved, because the same keys are returned to drive the walk over the
        // entries.
        tape.emplace_back(keys);
        return keys;
    }
    void BeginEntry(std::string_view) override {}
    void EndEntry() override {}
    void EndMap() override {}
};

// Writes the copy's fields from the tape, in the order they were read.
class TapePlayer final : public Archive {
  public:
    // The tape is held by reference and emptied as it is read, so it must outlive the player and
    // can be played only once.
    explicit TapePlayer(std::vector<Entry>& tape) : tape(tape) {}
    bool followed = true;
    size_t Taken() const { return next; }

    void Value(std::string_view, bool& v) override { Take(v); }
    void Value(std::string_view, int& v) override { Take(v); }
    void Value(std::string_view, float& v) override { Take(v); }
    void Value(std::string_view, double& v) override { Take(v); }
    void Value(std::string_view, std::string& v) override { Take(v); }
    void Value(std::string_view, Vector2& v) override { Take(v); }
    void Value(std::string_view, Vector3& v) override { Take(v); }
    void Value(std::string_view, Color& v) override { Take(v); }
    void Enumeration(std::string_view, size_t& index, std::span<const std::string_view>) override {
        Take(index);
    }
    void Reference(std::string_view, Element*, std::function<void(Element*)> assign) override {
        Element* target = nullptr;
        // A recorded null is still assigned; assign is skipped only when the tape no longer
        // matches.
        if (Take(target)) assign(target);
    }
    void Reference(std::string_view, Component*, ComponentFilter, std::string_view,
                   std::function<void(Component*)> assign) override {
        Component* target = nullptr;
        if (Take(target)) assign(target);
    }
    // Once the walks have parted, nested objects are reported as absent.
    bool BeginObject(std::string_view) override { return followed; }
    void EndObject() override {}
    size_t BeginArray(std::string_view, size_t currentSize) override {
        // If nothing can be taken, the copy's own size is returned and its array keeps its length.
        size_t n = currentSize;
        Take(n);
        return n;
    }
    void BeginItem(size_t) override {}
    void EndItem() override {}
    void EndArray() override {}
    std::vector<std::string> BeginMap(std::string_view, std::vector<std::string> keys) override {
        Take(keys);
        return keys;
    }
    void BeginEntry(std::string_view) override {}
    void EndEntry() override {}
    void EndMap() override {}

  private:
    // The next entry into `v` if it is of v's kind; otherwise the walks differ and the rest of
    // the copy keeps its defaults.
    template <class T>
    bool Take(T& v) {
        // Once cleared, followed is never set again, so later fields stay untouched even if their
        // kinds would fit. With an int and a float on the tape, a copy asking for an int and then
        // a bool takes the first, fails on the second and ends with Taken() at 1.
        if (!followed || next >= tape.size()) return followed = false;
        T* entry = std::get_if<T>(&tape[next]);
        if (!entry) return followed = false;
        v = std::move(*entry);
        ++next;
        return true;
    }

    std::vector<Entry>& tape;
    size_t next = 0;
};

}  // namespace

// The enabled flag is not on the tape, so it is carried over separately. On a copy with no element
// yet, SetEnabled only stores the flag.
bool CopyComponent(Component& from, Component& to) {
    to.SetEnabled(from.Enabled());
    TapeRecorder recorder;
    from.Fields(recorder);
    TapePlayer player(recorder.tape);
    to.Fields(player);
    // The count catches a copy that asks for too little: with five entries recorded and three
    // taken, followed is still true but the copy is incomplete.
    return player.followed && player.Taken() == recorder.tape.size();
}

}  // namespace lexora
