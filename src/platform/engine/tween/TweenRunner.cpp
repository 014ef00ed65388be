#include "platform/engine/tween/TweenRunner.h"

#include <algorithm>

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace lexora {

template <class S, class... Args>
S& TweenRunner::Add(Args&&... args) {
    auto step = std::make_shared<S>(std::forward<Args>(args)...);
    S& ref = *step;
    arriving.push_back(std::move(step));
    return ref;
}

ValueTween<float>& TweenRunner::MoveLocalX(Element& element, float x, float duration) {
    Element* e = &element;
    return Add<ValueTween<float>>(
        *this, TweenLink(element), TweenProperty::LocalPositionX,
        [e] { return e->LocalPosition().x; },
        [e](const float& v) {
            e->SetLocalPosition({v, e->LocalPosition().y});
        },
        x, duration);
}

ValueTween<float>& TweenRunner::MoveLocalY(Element& element, float y, float duration) {
    Element* e = &element;
    return Add<ValueTween<float>>(
        *this, TweenLink(element), TweenProperty::LocalPositionY,
        [e] { return e->LocalPosition().y; },
        [e](const float& v) {
            e->SetLocalPosition({e->LocalPosition().x, v});
        },
        y, duration);
}

ValueTween<Vector2>& TweenRunner::MoveAnchored(Element& element, Vector2 anchoredPosition,
                                               float duration) {
    Element* e = &element;
    return Add<ValueTween<Vector2>>(
        *this, TweenLink(element), TweenProperty::AnchoredPosition,
        [e] { return e->AnchoredPosition(); }, [e](const Vector2& v) { e->SetAnchoredPosition(v); },
        anchoredPosition, duration);
}

ValueTween<Vector3>& TweenRunner::Scale(Element& element, Vector3 localScale, float duration) {
    Element* e = &element;
    return Add<ValueTween<Vector3>>(
        *this, TweenLink(element), TweenProperty::LocalScale, [e] { return e->LocalScale(); },
        [e](const Vector3& v) { e->SetLocalScale(v); }, localScale, duration);
}

ValueTween<float>& TweenRunner::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Add<ValueTween<float>>(
        *this, TweenLink(group), TweenProperty::CanvasGroupAlpha, [g] { return g->alpha; },
        [g](const float& v) { g->alpha = v; }, alpha, duration);
}

ValueTween<Color>& TweenRunner::Blend(Graphic& graphic, Color color, float duration) {
    Graphic* g = &graphic;
    return Add<ValueTween<Color>>(
        *this, TweenLink(graphic), TweenProperty::GraphicColor, [g] { return g->color; },
        [g](const Color& v) { g->color = v; }, color, duration);
}

ValueTween<Vector2>& TweenRunner::Resize(Element& element, Vector2 sizeDelta, float duration) {
    Element* e = &element;
    return Add<ValueTween<Vector2>>(
        *this, TweenLink(element), TweenProperty::SizeDelta, [e] { return e->SizeDelta(); },
        [e](const Vector2& v) { e->SetSizeDelta(v); }, sizeDelta, duration);
}

Sequence& TweenRunner::CreateSequence(Element& owner) {
    return Add<Sequence>(TweenLink(owner));
}

Sequence& TweenRunner::CreateSequence(Component& owner) {
    return Add<Sequence>(TweenLink(owner));
}

DelayedCall& TweenRunner::CallAfter(Element& owner, float seconds, std::function<void()> call) {
    return Add<DelayedCall>(TweenLink(owner), seconds, std::move(call));
}

DelayedCall& TweenRunner::CallAfter(Component& owner, float seconds, std::function<void()> call) {
    return Add<DelayedCall>(TweenLink(owner), seconds, std::move(call));
}

void TweenRunner::KillWhere(const std::function<bool(const TweenStep&)>& match) {
    for (auto& s : active) s->KillWhere(match);
    for (auto& s : arriving) s->KillWhere(match);
}

void TweenRunner::Kill(const Element& element) {
    KillWhere([&element](const TweenStep& s) { return s.Touches(element); });
}

void TweenRunner::Kill(const Component& component) {
    KillWhere([&component](const TweenStep& s) { return s.Touches(component); });
}

void TweenRunner::KillAll() {
    KillWhere([](const TweenStep&) { return true; });
}

bool TweenRunner::IsTweening(const Element& element) const {
    bool found = false;
    const std::function<void(const TweenStep&)> look = [&](const TweenStep& s) {
        if (!s.IsDone() && s.Touches(element)) found = true;
    };
    for (const auto& s : active)
        if (!s->IsDone()) s->Visit(look);
    for (const auto& s : arriving)
        if (!s->IsDone()) s->Visit(look);
    return found;
}

size_t TweenRunner::ActiveCount() const {
    auto running = [](const std::shared_ptr<TweenStep>& s) { return !s->IsDone() && !s->Parent(); };
    return static_cast<size_t>(std::count_if(active.begin(), active.end(), running) +
                               std::count_if(arriving.begin(), arriving.end(), running));
}

void TweenRunner::Update(float deltaTime) {
    // Steps made during this frame's updates move in this frame; those made from a callback
    // below wait for the next one, so this list never changes under the loop.
    for (auto& s : arriving) active.push_back(std::move(s));
    arriving.clear();
    for (size_t i = 0; i < active.size(); ++i) {
        TweenStep& s = *active[i];
        if (!s.Parent() && !s.IsDone()) s.Advance(deltaTime);
    }
    // A step taken into a sequence is the sequence's to run.
    std::erase_if(active,
                  [](const std::shared_ptr<TweenStep>& s) { return s->IsDone() || s->Parent(); });
}

}  // namespace lexora
