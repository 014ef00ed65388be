// Plays named states on its element, each a keyframed clip authored in the scene:
//   {"type": "Animator", "defaultState": "Idle", "states": [
//     {"name": "Idle", "duration": 1, "loop": true,
//      "localScale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.1, 1.1, 1]}]},
//     {"name": "Point", "anchoredPosition": [{"time": 0, "value": [0, 0]}, ...],
//      "rotation": [{"time": 0, "value": 0}, ...]}]}
// Time is the game's frame time. A state that does not loop holds its last pose when it ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/Component.h"

namespace lexora {

class Animator final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Animator";

    struct State {
        std::string name;
        AnimationClip clip;
        void Fields(Archive& ar) {
            Field(ar, "name", name);
            clip.Fields(ar);
        }
    };

    std::vector<State> states;
    std::string defaultState;  // played on start; empty for none

    // Starts the state from its beginning, posing the element at once. An unknown name logs a
    // warning and changes nothing.
    void Play(std::string_view stateName);
    // Stops where it is; the pose stays.
    void Stop() { playing = false; }

    bool IsPlaying() const { return playing; }
    // The state last played, or empty.
    const std::string& CurrentState() const { return current; }
    // Seconds into the current state's clip (wrapped for a loop).
    float StateTime() const { return time; }

    void Start() override;
    void Update(float deltaTime) override;
    void Fields(Archive& ar) override {
        Field(ar, "states", states);
        Field(ar, "defaultState", defaultState);
    }

  private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    std::string current;
    size_t currentIndex = kNone;  // into states; resolved once in Play
    float time = 0;
    bool playing = false;
};

}  // namespace lexora
