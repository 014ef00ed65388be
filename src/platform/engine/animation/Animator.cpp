#include "platform/engine/animation/Animator.h"

#include <cmath>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Log.h"

namespace lexora {

void Animator::Start() {
    // A state played before the first frame wins over the default.
    if (!defaultState.empty() && current.empty()) Play(defaultState);
}

void Animator::Play(std::string_view stateName) {
    size_t found = kNone;
    for (size_t i = 0; i < states.size() && found == kNone; ++i)
        if (states[i].name == stateName) found = i;
    if (found == kNone) {
        Log::Warning("[Animator] No state named " + std::string(stateName));
        return;
    }
    currentIndex = found;
    current = states[found].name;
    time = 0;
    playing = true;
    // Sorted here rather than once on load, so states built in code work the same.
    states[found].clip.Prepare();
    states[found].clip.Sample(0, GetElement());
}

void Animator::Update(float deltaTime) {
    if (!playing) return;
    if (currentIndex >= states.size()) {  // the list was changed under it
        playing = false;
        return;
    }
    const AnimationClip& clip = states[currentIndex].clip;
    const float length = clip.Length();
    time += deltaTime;
    if (length <= 0) {
        clip.Sample(0, GetElement());
        playing = clip.loop;
        time = 0;
        return;
    }
    if (time >= length) {
        if (clip.loop) {
            time = std::fmod(time, length);
        } else {
            time = length;
            playing = false;
        }
    }
    clip.Sample(time, GetElement());
}

}  // namespace lexora
