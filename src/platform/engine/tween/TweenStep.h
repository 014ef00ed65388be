// The common part of everything the tweening library runs: a tween of one property, a sequence,
// a delayed call. A step waits out its delay, calls on-start, runs until done, then calls
// on-complete. It is bound to a target; when that dies, the step ends silently.
//
// Steps are owned by the runner (or by the sequence they were appended to) through shared
// pointers, so a TweenHandle can tell whether one is still running without dangling.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/tween/TweenLink.h"

namespace lexora {

class Sequence;

class TweenStep : public std::enable_shared_from_this<TweenStep> {
  public:
    explicit TweenStep(TweenLink target) : target(std::move(target)) {}
    virtual ~TweenStep() = default;
    TweenStep(const TweenStep&) = delete;
    TweenStep& operator=(const TweenStep&) = delete;

    // Moves the step on by `deltaTime` game seconds. Once it has finished (this call or
    // before), returns the part of `deltaTime` it did not need; while it runs, none.
    std::optional<float> Advance(float deltaTime);

    // Ends it now, silently. Safe from inside any callback.
    void Kill() { killed = true; }
    bool IsDone() const { return done || killed; }
    bool HasBegun() const { return begun; }
    // The sequence that holds it, if any (non-owning: the sequence owns this step).
    const Sequence* Parent() const { return parent; }

    // Whether the step is bound to this element or to a component on it.
    bool Touches(const Element& element) const;
    bool Touches(const Component& component) const;
    // Kills this step, or inside a sequence the steps within it, where `match` holds.
    virtual void KillWhere(const std::function<bool(const TweenStep&)>& match);
    // Calls `see` with this step and, inside a sequence, every step within it.
    virtual void Visit(const std::function<void(const TweenStep&)>& see) const { see(*this); }

  protected:
    // Runs once, when the delay is over, after on-start.
    virtual void Begin() {}
    // Moves on by `deltaTime` after the delay; returns the unused time once done.
    virtual std::optional<float> Run(float deltaTime) = 0;

    void SetDelayTime(float seconds) { delay = seconds > 0 ? seconds : 0; }
    void SetOnStart(std::function<void()> fn) { onStart = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { onComplete = std::move(fn); }
    void AddLink(TweenLink link) { extra = std::move(link); }
    bool LinksAlive() const { return target.Alive() && extra.Alive(); }
    const TweenLink& Target() const { return target; }

  private:
    friend class Sequence;

    TweenLink target;
    TweenLink extra;  // a second owner, usually the component whose callbacks these are
    float delay = 0;
    float waited = 0;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    Sequence* parent = nullptr;  // non-owning
    bool begun = false;
    bool done = false;
    bool killed = false;
};

// Floating-point sums of frame times fall a hair short of round durations (three frames of 0.1 s
// must finish a 0.3 s tween): anything this close counts as there.
inline constexpr float kTweenTimeEpsilon = 1e-5f;

}  // namespace lexora
