// Loads a scene file (assets/scene/*.json) under the engine's world root.
//
// A scene file:
//   { "camera": { "orthographicSize": 5 },
//     "root": { "name": "Canvas", "active": true, "anchorMin": [0,0], "anchorMax": [1,1],
//               "pivot": [0.5,0.5], "anchoredPosition": [0,0], "sizeDelta": [0,0],
//               "scale": [1,1,1], "rotation": 0,
//               "components": [ { "type": "Image", "color": "#ffffffff" }, ... ],
//               "children": [ ... ] } }
// Component fields are the ones each component declares; a reference is a path from the world
// root ("Canvas/Screens/Main") or null. Every reference and button binding is resolved before
// the first creation hook. Anything wrong stops the load with one message naming the file, the
// element path and the field.
#pragma once

#include <string>

namespace lexora {

class Element;
class Engine;

class SceneLoader {
  public:
    // The scene's top element, or null with `error` set (nothing of the scene is left behind).
    static Element* Load(Engine& engine, const std::string& path, std::string* error);
    // The same from text already in memory; `fileName` only names the source in messages.
    static Element* LoadFromString(Engine& engine, const std::string& json,
                                   const std::string& fileName, std::string* error);
};

}  // namespace lexora
