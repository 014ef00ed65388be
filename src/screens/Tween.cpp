/*
 * Runs one animation per component, timed by the wall clock instead of the frame's delta. The
 * static makers find a live tween of the same kind on the element or add one, then fill in its
 * values; Start sets the clock, and Update writes the eased value until the end time is reached.
 * There the run ends, restarts or turns round by its loop type, and the callback follows.
 * Finishing marks the tween before the engine removes it, so lookups and removal stay in step.
 */
#include "screens/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace lexora {

Tween& Tween::PositionX(Element& element, TweenStyle tweenStyle, float fromValue, float toValue,
                        float duration, bool transformLocal, LoopType loopType) {
    return CreateTween(element, TweenType::PositionX, tweenStyle, fromValue, toValue, duration,
                       transformLocal, loopType);
}

Tween& Tween::PositionY(Element& element, TweenStyle tweenStyle, float fromValue, float toValue,
                        float duration, bool transformLocal, LoopType loopType) {
    return CreateTween(element, TweenType::PositionY, tweenStyle, fromValue, toValue, duration,
                       transformLocal, loopType);
}

Tween& Tween::Colour(Graphic& graphic, TweenStyle tweenStyle, Color fromColour, Color toColour,
                     float duration, LoopType loopType) {
    return CreateColourTween(graphic.GetElement(), TweenType::ColourGraphic, tweenStyle, fromColour,
                             toColour, duration, loopType);
}

Tween& Tween::CanvasGroupAlpha(CanvasGroup& canvasGroup, TweenStyle tweenStyle, float fromValue,
                               float toValue, float duration) {
    return CreateTween(canvasGroup.GetElement(), TweenType::CanvaGroup, tweenStyle, fromValue,
                       toValue, duration, false, LoopType::None);
}

Tween& Tween::CreateTween(Element& element, TweenType tweenType, TweenStyle tweenStyle,
                          float fromValue, float toValue, float duration, bool transformLocal,
                          LoopType loopType) {
    // Reuse keeps one live tween per kind on an element, so two of them do not write the same
    // coordinate in turn.
    Tween* tween = GetTween(element, tweenType);
    if (!tween) tween = &element.AddComponent<Tween>();
    // The clock is left alone: a reused tween reaches the new values at its old end time.
    tween->tweenType = tweenType;
    tween->tweenStyle = tweenStyle;
    tween->fromValue = fromValue;
    tween->toValue = toValue;
    // Progress is measured against this new length from the next update on, while endTime changes
    // only when a run begins. A reused tween also keeps its callback and its useRectTransform
    // flag, since neither is set here.
    tween->duration = duration;
    tween->useLocal = transformLocal;
    tween->loopType = loopType;
    return *tween;
}

Tween& Tween::CreateColourTween(Element& element, TweenType tweenType, TweenStyle tweenStyle,
                                Color fromColour, Color toColour, float duration,
                                LoopType loopType) {
    // Same reuse as in CreateTween. The position flags are not touched, because a colour has no
    // use for them.
    Tween* tween = GetTween(element, tweenType);
    if (!tween) tween = &element.AddComponent<Tween>();
    tween->tweenType = tweenType;
    tween->tweenStyle = tweenStyle;
    tween->fromColour = fromColour;
    tween->toColour = toColour;
    tween->duration = duration;
    tween->loopType = loopType;
    return *tween;
}

// Walks all components because an element can hold several tweens of different kinds, for example
// one for x and one for y. Components of other types fail the cast and are passed over.
Tween* Tween::GetTween(const Element& element, TweenType tweenType) {
    for (size_t i = 0; i < element.ComponentCount(); ++i) {
        auto* tween = dynamic_cast<Tween*>(element.ComponentAt(i));
        if (!tween || tween->tweenType != tweenType) continue;
        // The first of the kind decides; one being removed is not handed out again.
        if (tween->isDestroyed || tween->IsBeingDestroyed()) return nullptr;
        return tween;
    }
    return nullptr;
}

// The mark comes first and takes effect at once, so a finish callback that starts the same kind
// again gets a new tween, not this one.
void Tween::DestroyTween() {
    isDestroyed = true;
    GetEngine().Destroy(*this);
}

double Tween::Now() const {
    return GetEngine().Wall().NowMilliseconds();
}

// A run of 250 ms begun at 1000 ends at 1250. The times are doubles because a float cannot hold
// every whole millisecond above about 16.7 million, less than five hours.
void Tween::BeginRun(double now) {
    startTime = now;
    endTime = now + static_cast<double>(duration);
}

float Tween::GetLerpT() const {
    // A run of no length is over as soon as it starts.
    if (!(duration > 0)) return 1;
    // Subtracting in double first leaves a small number, which then fits a float without losing
    // milliseconds.
    const float t = static_cast<float>(Now() - startTime) / duration;
    // Halfway through, at t = 0.5, EaseIn gives 0.125, EaseOut gives 1 - 0.125 = 0.875 and Linear
    // gives 0.5.
    switch (tweenStyle) {
        case TweenStyle::EaseIn:
            return t * t * t;
        case TweenStyle::EaseOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case TweenStyle::Linear:
            break;
    }
    return t;
}

// Carries over the state that Fields does not list. The copied times hold only until Start sets
// the clock anew, and a tween already on its way out gives a copy that lookups do not find either.
void Tween::OnCopied(const Component& original,
                     const std::function<Component*(const Component*)>& /*copyOf*/) {
    const Tween& o = static_cast<const Tween&>(original);
    finishCallback = o.finishCallback;
    startTime = o.startTime;
    endTime = o.endTime;
    isDestroyed = o.isDestroyed;
}

// The clock starts here and not in the maker, so time between making the tween and its start does
// not shorten the run.
void Tween::Start() {
    BeginRun(Now());
}

void Tween::Update(float /*deltaTime*/) {
    const double now = Now();
    if (now >= endTime) {
        switch (loopType) {
            case LoopType::None:
                // Frames seldom land exactly on the end time, so the end value is written outright
                // before the tween goes.
                ApplyTo();
                DestroyTween();
                break;
            case LoopType::Reset:
                // The next run counts from now, not from the old end time, so a late frame delays
                // the loop instead of skipping part of it.
                BeginRun(now);
                ApplyFrom();
                break;
            case LoopType::Reverse:
                BeginRun(now);
                ApplyTo();
                // After the swap the next run starts from the value just written, so nothing
                // jumps: 0 to 10 is followed by 10 to 0.
                if (IsColourKind())
                    std::swap(fromColour, toColour);
                else
                    std::swap(fromValue, toValue);
                break;
        }
        // A copy: the callback may set another callback, or start this kind again.
        if (OnTweenFinished callback = finishCallback) callback(GetElement());
        return;
    }
    // Reduced motion: a move is at its end at once and waits out its time there.
    const bool still = !IsColourKind() && tweenType != TweenType::CanvaGroup &&
                       Tweens(GetEngine()).MotionReduced();
    // A reused tween given a shorter duration passes 1 before its old end time comes; the clamp
    // holds it at the end value until then.
    const float t = still ? 1 : Clamp01(GetLerpT());
    if (IsColourKind())
        ApplyColour(LerpColor(fromColour, toColour, t));
    else
        ApplyValue(Lerp(fromValue, toValue, t));
}

void Tween::ApplyFrom() {
    if (IsColourKind())
        ApplyColour(fromColour);
    else
        ApplyValue(fromValue);
}

void Tween::ApplyTo() {
    if (IsColourKind())
        ApplyColour(toColour);
    else
        ApplyValue(toValue);
}

void Tween::ApplyValue(float value) {
    Element& e = GetElement();
    switch (tweenType) {
        case TweenType::PositionX:
        case TweenType::PositionY: {
            const bool x = tweenType == TweenType::PositionX;
            // Starts from the current position and changes one coordinate, so tweens for x and y
            // can run on the same element together.
            auto replace = [&](Vector2 p) {
                (x ? p.x : p.y) = value;
                return p;
            };
            if (useLocal)
                e.SetLocalPosition(replace(e.LocalPosition()));
            else if (useRectTransform)
                e.SetAnchoredPosition(replace(e.AnchoredPosition()));
            else
                e.SetWorldPosition(replace(e.WorldPosition()));
            break;
        }
        case TweenType::CanvaGroup:
            // The group is looked up on each write, so if it has been taken off the element the
            // tween just runs out its time.
            if (auto* group = e.GetComponent<CanvasGroup>()) group->alpha = value;
            break;
        default:
            break;  // no part of the game makes the other kinds
    }
}

void Tween::ApplyColour(const Color& colour) {
    if (auto* graphic = GetElement().GetComponent<Graphic>()) graphic->color = colour;
}

}  // namespace lexora
