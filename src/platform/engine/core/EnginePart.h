// Something the engine owns for its whole life beside the tree (the tweening library's runner,
// the sprite catalog): made on first use by whoever needs it, so the engine itself names none.
#pragma once

#include <filesystem>

namespace lexora {

class EnginePart {
  public:
    EnginePart() = default;
    EnginePart(const EnginePart&) = default;
    EnginePart& operator=(const EnginePart&) = default;
    virtual ~EnginePart() = default;

    // Once a frame, after the components' updates and before layout, in the order the parts
    // were made; in game seconds.
    virtual void Update(float /*deltaSeconds*/) {}
    // The engine's assets folder has changed.
    virtual void OnAssetRootChanged(const std::filesystem::path& /*folder*/) {}
};

}  // namespace lexora
