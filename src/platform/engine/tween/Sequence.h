// A list of steps run one after another; each step is a group of tweens, sequences, intervals or
// callbacks that run together and is over when the last of them is. Time left over when a group
// ends flows into the next one, so a sequence keeps exact time at any frame rate.
//   Tweens(engine).CreateSequence(popup)
//       .Append(Tweens(engine).Fade(group, 1, 0.2f))
//       .Join(Tweens(engine).Scale(box, 1.0f, 0.2f).From(Vector3{0.8f, 0.8f, 1}))
//       .AppendInterval(1)
//       .AppendCallback([this] { Close(); });
// A step put into a sequence belongs to it: the runner no longer runs it on its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/tween/TweenStep.h"

namespace lexora {

class Sequence final : public TweenStep {
  public:
    explicit Sequence(TweenLink owner) : TweenStep(std::move(owner)) {}

    // A new group holding `step`. The step must be fresh: not yet begun and in no sequence.
    Sequence& Append(TweenStep& step);
    // Adds `step` to the last group, to run alongside it (a new group when there is none).
    Sequence& Join(TweenStep& step);
    // A group that only waits.
    Sequence& AppendInterval(float seconds);
    // A group that calls `fn` and goes straight on.
    Sequence& AppendCallback(std::function<void()> fn);

    Sequence& SetDelay(float seconds) {
        SetDelayTime(seconds);
        return *this;
    }
    Sequence& OnStart(std::function<void()> fn) {
        SetOnStart(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        SetOnComplete(std::move(fn));
        return *this;
    }
    Sequence& BindTo(Component& owner) {
        AddLink(TweenLink(owner));
        return *this;
    }
    Sequence& BindTo(Element& owner) {
        AddLink(TweenLink(owner));
        return *this;
    }

    size_t GroupCount() const { return groups.size(); }
    void KillWhere(const std::function<bool(const TweenStep&)>& match) override;
    void Visit(const std::function<void(const TweenStep&)>& see) const override;

  protected:
    std::optional<float> Run(float deltaTime) override;

  private:
    using Group = std::vector<std::shared_ptr<TweenStep>>;

    // Takes `step` in, or says why not; false when refused.
    bool Adopt(TweenStep& step);

    std::vector<Group> groups;
    size_t current = 0;  // the group running now
};

}  // namespace lexora
