#include "platform/engine/scene/SceneLoader.h"

#include <string>

#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/scene/SceneBuilder.h"

namespace lexora {

Element* SceneLoader::Load(Engine& engine, const std::string& path, std::string* error) {
    const FileRead read = ReadRegularFile(path, kMaxSceneBytes);
    if (!read.Ok()) {
        if (error) *error = path + ": cannot be read" + Why(read);
        return nullptr;
    }
    return LoadFromString(engine, read.text, path, error);
}

Element* SceneLoader::LoadFromString(Engine& engine, const std::string& text,
                                     const std::string& file, std::string* error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Find where it broke, for a message a person can act on.
        std::string detail = "not a JSON object";
        try {
            const json again = json::parse(text);
            (void)again;
        } catch (const json::exception& e) {  // also a number too large to hold
            detail = e.what();
        }
        if (error) *error = file + ": (file): bad JSON: " + detail;
        return nullptr;
    }

    Element* top = nullptr;
    const size_t rootChildrenBefore = engine.Root().ChildCount();
    engine.BeginDeferredAwake();
    try {
        for (const auto& [key, value] : doc.items())
            if (key != "root" && key != "camera")
                throw SceneError{file + ": (file): " + key + ": unknown field"};
        if (auto cam = doc.find("camera"); cam != doc.end()) {
            if (!cam->is_object()) throw SceneError{file + ": (file): camera: expected an object"};
            auto size = cam->find("orthographicSize");
            float v = 0;
            if (size != cam->end() && (!SaneNumber(*size, v) || v <= 0))
                throw SceneError{
                    file +
                    ": (file): camera.orthographicSize: expected a positive number up to 1000000"};
            if (size != cam->end()) engine.MainCamera().orthographicSize = v;
        }
        auto rootJson = doc.find("root");
        if (rootJson == doc.end()) throw SceneError{file + ": (file): root: missing"};
        if (!rootJson->is_object()) throw SceneError{file + ": (file): root: expected an object"};
        SceneBuilder builder(engine, file);
        top = builder.BuildElement(*rootJson, engine.Root(), "");
        builder.ResolveReferences();
        builder.ResolveCalls();
        builder.CheckExpectedChildren();
    } catch (const SceneError& e) {
        if (error) *error = e.message;
        // Nothing of a broken scene may run: remove what was built before any creation hook.
        while (engine.Root().ChildCount() > rootChildrenBefore)
            engine.DestroyImmediate(*engine.Root().Child(engine.Root().ChildCount() - 1));
        engine.EndDeferredAwake();
        return nullptr;
    }
    engine.EndDeferredAwake();
    return top;
}

}  // namespace lexora
