// The tweening library's runner: makes tweens, sequences and delayed calls, and advances them once
// a frame (after the components' updates, before layout) in game seconds.
//
// Everything it runs is bound to an element or a component and ends silently when that dies.
// Steps made during a frame's updates first move in that frame; steps made from a tween's own
// callback first move in the next one. The builder's references are for chaining at once; keep a
// TweenHandle to look at a step later.
//
//   Tweens(engine).MoveAnchored(panel, {0, 100}, 0.3f).SetEase(Ease::OutBack).OnComplete(fn);
//   Tweens(GetEngine()).CallAfter(*this, 0.5f, [this] { StartTutorial(); });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EnginePart.h"
#include "platform/engine/tween/DelayedCall.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/ValueTween.h"

namespace lexora {

class CanvasGroup;
class Graphic;

class TweenRunner : public EnginePart {
  public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // --- Tweens: target, end value, duration in seconds ---
    // One axis of the element's position in its parent (the pivot's place).
    ValueTween<float>& MoveLocalX(Element& element, float x, float duration);
    ValueTween<float>& MoveLocalY(Element& element, float y, float duration);
    ValueTween<Vector2>& MoveAnchored(Element& element, Vector2 anchoredPosition, float duration);
    ValueTween<Vector3>& Scale(Element& element, Vector3 localScale, float duration);
    ValueTween<Vector3>& Scale(Element& element, float uniform, float duration) {
        return Scale(element, Vector3{uniform, uniform, uniform}, duration);
    }
    ValueTween<float>& Fade(CanvasGroup& group, float alpha, float duration);
    ValueTween<Color>& Blend(Graphic& graphic, Color color, float duration);
    ValueTween<Vector2>& Resize(Element& element, Vector2 sizeDelta, float duration);

    // --- Sequences and delayed calls, bound to their owner ---
    Sequence& CreateSequence(Element& owner);
    Sequence& CreateSequence(Component& owner);
    DelayedCall& CallAfter(Element& owner, float seconds, std::function<void()> call);
    DelayedCall& CallAfter(Component& owner, float seconds, std::function<void()> call);

    // --- Control ---
    // Ends, silently, every step bound to the element or to a component on it, also inside
    // sequences bound elsewhere.
    void Kill(const Element& element);
    void Kill(const Component& component);
    void KillAll();
    // Kills every step, inside sequences too, where `match` holds.
    void KillWhere(const std::function<bool(const TweenStep&)>& match);
    // Whether anything bound to the element (or a component on it) is waiting or running.
    bool IsTweening(const Element& element) const;
    // Steps waiting or running on their own (those inside a sequence count as the sequence).
    size_t ActiveCount() const;

    // Reduced motion: what moves, scales or resizes takes its end value at once and then waits
    // out its duration (so every callback and whatever waits on it keeps its time); fades and
    // colour blends still run, as the gentle change that replaces the motion.
    void SetMotionReduced(bool reduced) { motionReduced = reduced; }
    bool MotionReduced() const { return motionReduced; }

    // Once a frame, from the engine.
    void Update(float deltaTime) override;

  private:
    template <class S, class... Args>
    S& Add(Args&&... args);

    std::vector<std::shared_ptr<TweenStep>> active;
    std::vector<std::shared_ptr<TweenStep>> arriving;  // made since the last Update began
    bool motionReduced = false;
};

// The engine's runner, registered with its frame loop on first use.
inline TweenRunner& Tweens(Engine& engine) {
    return engine.Part<TweenRunner>();
}

}  // namespace lexora
