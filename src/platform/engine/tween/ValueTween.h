// A tween of one property of one target, from its value when the tween starts (or a given from
// value) to an end value, over a duration in game seconds, bent by an easing. Made by the runner's
// builder (TweenRunner::MoveAnchored, Fade ...); the setters chain:
//   Tweens(engine).MoveAnchored(panel, {0, 100}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f);
#pragma once

#include <functional>

#include "platform/engine/core/Math.h"
#include "platform/engine/tween/Easing.h"
#include "platform/engine/tween/TweenStep.h"

namespace lexora {

class TweenRunner;

// What a tween animates; two tweens of one property on one target fight over it.
enum class TweenProperty {
    LocalPositionX,
    LocalPositionY,
    AnchoredPosition,
    LocalScale,
    CanvasGroupAlpha,
    GraphicColor,
    SizeDelta,
};

// T is float, Vector2, Vector3 or Color.
template <class T>
class ValueTween final : public TweenStep {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // `get` and `set` may use the target freely: they only run while `target` is alive.
    ValueTween(TweenRunner& runner, TweenLink target, TweenProperty property, Getter get,
               Setter set, T to, float duration);

    ValueTween& SetEase(Ease value) {
        ease = value;
        return *this;
    }
    ValueTween& SetDelay(float seconds) {
        SetDelayTime(seconds);
        return *this;
    }
    // Starts from this value instead of the one the property has when the tween starts.
    ValueTween& From(const T& value) {
        from = value;
        hasFrom = true;
        return *this;
    }
    ValueTween& OnStart(std::function<void()> fn) {
        SetOnStart(std::move(fn));
        return *this;
    }
    ValueTween& OnComplete(std::function<void()> fn) {
        SetOnComplete(std::move(fn));
        return *this;
    }
    // Also ends silently when this component (or element) dies: the owner of the callbacks.
    ValueTween& BindTo(Component& owner) {
        AddLink(TweenLink(owner));
        return *this;
    }
    ValueTween& BindTo(Element& owner) {
        AddLink(TweenLink(owner));
        return *this;
    }
    // Kills every other running tween of the same property on the same target. Without this,
    // both run and the later one wins each frame.
    ValueTween& KillOthers();

    TweenProperty Property() const { return property; }
    // Same property of the same target as `other`.
    bool SameTargetAs(const TweenStep& other) const;
    float Duration() const { return duration; }
    const T& EndValue() const { return to; }

  protected:
    void Begin() override;
    std::optional<float> Run(float deltaTime) override;

  private:
    TweenRunner* runner;  // non-owning: the runner outlives its tweens
    TweenProperty property;
    Getter get;
    Setter set;
    T from{};
    T to;
    float duration;
    float elapsed = 0;
    Ease ease = kDefaultEase;
    bool hasFrom = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

}  // namespace lexora
