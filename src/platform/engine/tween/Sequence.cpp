#include "platform/engine/tween/Sequence.h"

#include <algorithm>

#include "platform/engine/tween/DelayedCall.h"
#include "platform/engine/core/Log.h"

namespace lexora {

bool Sequence::Adopt(TweenStep& step) {
    if (step.parent || step.HasBegun() || step.IsDone()) {
        Log::Warning("[Tweens] A step joins a sequence only before it has begun, and only one");
        return false;
    }
    // A sequence inside itself would run forever.
    for (const TweenStep* s = this; s; s = s->parent) {
        if (s == &step) {
            Log::Warning("[Tweens] A sequence cannot hold itself");
            return false;
        }
    }
    step.parent = this;
    step.waited = 0;  // its delay counts from when its group starts
    return true;
}

Sequence& Sequence::Append(TweenStep& step) {
    if (Adopt(step)) groups.push_back({step.shared_from_this()});
    return *this;
}

Sequence& Sequence::Join(TweenStep& step) {
    // Joining a group that is already over would never run the step: start a new one instead.
    if (groups.empty() || current >= groups.size()) return Append(step);
    if (Adopt(step)) groups.back().push_back(step.shared_from_this());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto wait = std::make_shared<DelayedCall>(Target(), seconds, nullptr);
    if (Adopt(*wait)) groups.push_back({std::move(wait)});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto call = std::make_shared<DelayedCall>(Target(), 0.0f, std::move(fn));
    if (Adopt(*call)) groups.push_back({std::move(call)});
    return *this;
}

void Sequence::KillWhere(const std::function<bool(const TweenStep&)>& match) {
    TweenStep::KillWhere(match);
    for (Group& g : groups)
        for (auto& step : g) step->KillWhere(match);
}

void Sequence::Visit(const std::function<void(const TweenStep&)>& see) const {
    TweenStep::Visit(see);
    for (const Group& g : groups)
        for (const auto& step : g) step->Visit(see);
}

std::optional<float> Sequence::Run(float deltaTime) {
    while (current < groups.size()) {
        // Index, not reference: a callback may append to this sequence while it runs.
        bool running = false;
        float left = deltaTime;
        for (size_t i = 0; i < groups[current].size(); ++i) {
            const std::shared_ptr<TweenStep> step = groups[current][i];
            if (step->IsDone()) continue;
            const std::optional<float> rest = step->Advance(deltaTime);
            if (!rest)
                running = true;
            else
                left = std::min(left, *rest);
            if (IsDone() || !LinksAlive()) return deltaTime;
        }
        if (running) return std::nullopt;
        deltaTime = left;
        ++current;
    }
    return deltaTime;
}

}  // namespace lexora
