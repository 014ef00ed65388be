/*
 * Loads small JSON scenes, from strings or temporary files, into a live Engine and checks either
 * the element tree that results or the text of the refusal. The fixture registers the engine's
 * components and then Menu, a component whose fields cover references, lists, an enumeration and a
 * colour. A load returns the root element, or null with a message in the fixture's error string,
 * so success tests print that string and refusal tests compare it. The table tests also check that
 * the engine root stays childless after each refusal, which lets many bad scenes run in turn
 * through one engine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

// A game-side component with authored fields, references and click handlers.
struct Menu final : Component {
    // Scenes use this string both as a component's "type" and as the "component" of a click
    // binding, and error paths start with it, as in Menu.panel.
    static constexpr std::string_view kTypeName = "Menu";
    enum class Kind { Plain = 0, Fancy = 1 };
    // A list entry that describes its own fields, which is how a problem inside the list can be
    // reported down to one value, as in Menu.rows[1].size.
    struct Row {
        std::string name;
        int size = 0;
        void Fields(Archive& ar) {
            Field(ar, "name", name);
            Field(ar, "size", size);
        }
    };
    // Both references are written in JSON as a path from the root, such as Canvas/Title. This one
    // also needs a Text component on the element it names, while panel accepts the element itself.
    WeakRef<Text> title;
    WeakRef<Element> panel;
    std::vector<Row> rows;
    std::vector<std::string> words;
    Kind kind = Kind::Plain;
    Color tint;
    // No scene here passes -1 as an argument, so another value in lastArg shows that the handler
    // taking an argument really ran.
    int starts = 0, lastArg = -1;
    bool sawTitleInAwake = false;

    // Records what was true at the moment of the hook, since a check made after loading could not
    // tell when the reference was filled in. Comparing the text also requires the Text's own
    // fields to be set by then. A Menu without a title is allowed and leaves the flag false.
    void Awake() override { sawTitleInAwake = title && title->text == "Hello"; }
    // The strings are the JSON keys and also turn up in the expected error messages, so renaming
    // one means changing the scenes and those messages together.
    void Fields(Archive& ar) override {
        Field(ar, "title", title);
        Field(ar, "panel", panel);
        Field(ar, "rows", rows);
        Field(ar, "words", words);
        Field(ar, "kind", kind);
        Field(ar, "tint", tint);
    }
    // Each lambda captures its own Menu, so a binding acts on the instance it was resolved to; the
    // copied button test depends on this. A handler that takes an int makes "arg" compulsory in
    // the binding, as the missing argument case shows.
    void Handlers(HandlerList& h) override {
        h.Add("OnClick_Start", [this] { ++starts; });
        h.Add("OnClick_Mode", [this](int arg) { lastArg = arg; });
    }
};
}  // namespace

// A specialisation has to sit in a namespace enclosing its template, so the unnamed namespace is
// closed before it and opened again afterwards. Menu remains visible here because both blocks
// belong to the same lexora namespace.
template <>
struct EnumNames<Menu::Kind> {
    static constexpr EnumName<Menu::Kind> kNames[] = {{Menu::Kind::Plain, "Plain"},
                                                      {Menu::Kind::Fancy, "Fancy"}};
};

namespace {

// The Menu comes before the Panel it refers to, so its reference cannot be resolved by looking
// only at elements already read. The bindings name no "target", so the Menu is looked up in the
// scene by its type. The Panel starts inactive, with the Button beneath it.
constexpr const char* kGoodScene = R"({
  "camera": {"orthographicSize": 6},
  "root": {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [720, 1280]}],
    "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Hello", "color": "#ff000080"}]},
      {"name": "Menu", "components": [{"type": "Menu", "title": "Canvas/Title", "panel": "Canvas/Panel",
          "rows": [{"name": "easy", "size": 6}, {"name": "hard", "size": 12}],
          "words": ["cat", "dog"], "kind": "Fancy", "tint": [0, 0.5, 1]}]},
      {"name": "Panel", "active": false, "children": [
        {"name": "Start", "components": [{"type": "Image", "raycastTarget": true},
          {"type": "Button", "onClick": [{"component": "Menu", "handler": "OnClick_Start"},
                                         {"component": "Menu", "handler": "OnClick_Mode", "arg": 2}]}]}]}
    ]}})";

class SceneLoaderTest : public ::testing::Test {
  protected:
    // Registration has to come before any load, because a type the registry doesn't know is
    // refused as an unknown component.
    void SetUp() override {
        RegisterEngineComponents(engine.Registry());
        engine.Registry().Register<Menu>();
    }
    // The name menu.json is just the label that opens each message; the scene itself comes from
    // the text. Tests that need real files call SceneLoader::Load instead.
    Element* Load(const std::string& text) {
        return SceneLoader::LoadFromString(engine, text, "menu.json", &error);
    }
    Engine engine;
    std::string error;
};

TEST_F(SceneLoaderTest, BuildsTheTreeWithFieldsReferencesAndBindingsResolvedBeforeCreation) {
    Element* top = Load(kGoodScene);
    ASSERT_NE(top, nullptr) << error;
    EXPECT_FLOAT_EQ(engine.MainCamera().orthographicSize, 6);
    Menu* menu = top->Find("Menu")->GetComponent<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->sawTitleInAwake) << "references are resolved before the first creation hook";
    EXPECT_EQ(menu->panel.Get(), top->FindChild("Panel"));
    ASSERT_EQ(menu->rows.size(), 2u);
    EXPECT_EQ(menu->rows[1].name, "hard");
    EXPECT_EQ(menu->rows[1].size, 12);
    EXPECT_EQ(menu->words, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(menu->kind, Menu::Kind::Fancy);
    // The scene gives three numbers for the tint, and the alpha left out becomes 1.
    EXPECT_EQ(menu->tint, Color(0, 0.5f, 1, 1));
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(top->Find("Title")->GetComponent<Text>()->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(top->FindChild("Panel")->ActiveSelf());

    top->FindChild("Panel")->SetActive(true);
    Button* start = top->Find("Panel/Start")->GetComponent<Button>();
    // One click runs both bindings of the list: starts goes from 0 to 1, and lastArg from -1 to
    // the 2 written as "arg" in the scene.
    start->Click();
    EXPECT_EQ(menu->starts, 1);
    EXPECT_EQ(menu->lastArg, 2);
}

// A message reads as file, element path, field path, then reason. The element path starts with the
// root's name, and "(file)" takes its place when the trouble belongs to no element, as with text
// that isn't valid JSON.
TEST_F(SceneLoaderTest, ABadSceneStopsWithOneMessageNamingFilePathAndField) {
    struct Case {
        const char* what;
        std::string scene;
        std::string expected;
    };
    // The head opens the Canvas root and its child list, and the tail closes the list and both
    // objects. A case therefore supplies only the children, and its elements are reported as
    // Canvas/A, Canvas/M and so on.
    const std::string head = R"({"root": {"name": "Canvas", "children": [)";
    const std::string tail = "]}}";
    // Several cases put something valid beside the mistake so that the message has to be precise.
    // The first row's size is good and the second's is not, which must give rows[1]. Canvas/T
    // exists but carries no Text, which must read differently from a path that leads to no element
    // at all.
    const Case cases[] = {
        {"bad JSON", R"({"root": {"name": "Canvas",})", "menu.json: (file): bad JSON"},
        {"unknown component", head + R"({"name": "A", "components": [{"type": "Nope"}]})" + tail,
         "menu.json: Canvas/A: components[0].type: unknown component \"Nope\""},
        {"missing reference",
         head + R"({"name": "M", "components": [{"type": "Menu", "panel": "Canvas/Gone"}]})" + tail,
         "menu.json: Canvas/M: Menu.panel: no element at \"Canvas/Gone\""},
        {"reference to the wrong component",
         head +
             R"({"name": "T"}, {"name": "M", "components": [{"type": "Menu", "title": "Canvas/T"}]})" +
             tail,
         "menu.json: Canvas/M: Menu.title: no Text on \"Canvas/T\""},
        {"wrong field type",
         head + R"({"name": "T", "components": [{"type": "Text", "fontSize": "big"}]})" + tail,
         "menu.json: Canvas/T: Text.fontSize: expected an integer"},
        {"wrong type in a nested list",
         head +
             R"({"name": "M", "components": [{"type": "Menu", "rows": [{"size": 1}, {"size": true}]}]})" +
             tail,
         "menu.json: Canvas/M: Menu.rows[1].size: expected an integer"},
        {"unknown field",
         head + R"({"name": "T", "components": [{"type": "Text", "colour": "#fff"}]})" + tail,
         "menu.json: Canvas/T: Text.colour: unknown field"},
        {"bad colour",
         head + R"({"name": "T", "components": [{"type": "Image", "color": "#12"}]})" + tail,
         "menu.json: Canvas/T: Image.color: expected a colour"},
        {"unknown handler",
         head +
             R"({"name": "M", "components": [{"type": "Menu"}]}, {"name": "B", "components": [{"type": "Button", "onClick": [{"component": "Menu", "handler": "Nope"}]}]})" +
             tail,
         "menu.json: Canvas/B: Button.onClick[0].handler: Menu has no handler \"Nope\""},
        {"missing argument",
         head +
             R"({"name": "M", "components": [{"type": "Menu"}]}, {"name": "B", "components": [{"type": "Button", "onClick": [{"component": "Menu", "handler": "OnClick_Mode"}]}]})" +
             tail,
         "menu.json: Canvas/B: Button.onClick[0].arg: OnClick_Mode needs an integer argument"},
        {"no such component in the scene",
         head +
             R"({"name": "B", "components": [{"type": "Button", "onClick": [{"component": "Menu", "handler": "OnClick_Start"}]}]})" +
             tail,
         "menu.json: Canvas/B: Button.onClick[0].component: no Menu in the scene"},
        {"unknown enumeration name",
         head + R"({"name": "T", "components": [{"type": "Text", "alignment": "Middle"}]})" + tail,
         "menu.json: Canvas/T: Text.alignment: unknown name \"Middle\", expected one of UpperLeft, "
         "UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
         "LowerRight"},
        {"enumeration given as a number",
         head + R"({"name": "I", "components": [{"type": "Image", "imageType": 1}]})" + tail,
         "menu.json: Canvas/I: Image.imageType: expected a name, one of Simple, Sliced"},
        {"element field of the wrong type", head + R"({"name": "A", "active": 1})" + tail,
         "menu.json: Canvas/A: active: expected a boolean"},
    };
    for (const Case& c : cases) {
        // The string is shared by all the rounds, so it is emptied first; otherwise a message left
        // by the previous case could be mistaken for this one's.
        error.clear();
        EXPECT_EQ(Load(c.scene), nullptr) << c.what;
        // Only the beginning is compared, because the bad JSON case leaves open what follows its
        // fixed words. A message shorter than expected still fails, since substr then returns just
        // what there is.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.what << "\n  got: " << error;
        EXPECT_EQ(engine.Root().ChildCount(), 0u) << c.what << ": nothing of a broken scene stays";
    }
}

// Values a hand-edited or hostile scene may hold: each is refused with the one message naming
// the field it is in, before anything of the scene runs.
TEST_F(SceneLoaderTest, HostileValuesAreRefusedNamingTheirField) {
    const std::string head = R"({"root": {"name": "Canvas", "children": [)", tail = "]}}";
    std::string deep = R"({"name": "A"})";
    // Wraps the innermost element 300 times, giving 301 nested elements below the Canvas, well
    // past the limit of 256. The expected text for this case leaves out the very long element path
    // in front.
    for (int i = 0; i < 300; ++i) deep = R"({"name": "A", "children": [)" + deep + "]}";
    struct Case {
        const char* what;
        std::string scene;
        std::string expected;  // the message holds this
    };
    // Numbers are held to plus or minus 1000000, well inside what the types can store. 2147483647
    // is the largest 32-bit int, and 1e39 fits a double but not a float, whose maximum is about
    // 3.4e38. 1e99999 fits neither, so it fails earlier, in parsing, and is reported as bad JSON.
    const Case cases[] = {
        {"nesting beyond 256 levels", head + deep + tail,
         ": children: nested deeper than 256 levels"},
        {"an integer that would overflow once added to",
         head + R"({"name": "M", "components": [{"type": "Menu", "rows": [{"size": 2147483647}]}]})" +
             tail,
         "menu.json: Canvas/M: Menu.rows[0].size: expected a whole number from -1000000 to 1000000"},
        {"a size beyond float range", head + R"({"name": "A", "sizeDelta": [1e39, 10]})" + tail,
         "menu.json: Canvas/A: sizeDelta: expected an array of 2 numbers from -1000000 to 1000000"},
        {"a huge rotation", head + R"({"name": "A", "rotation": 1e300})" + tail,
         "menu.json: Canvas/A: rotation: expected a number from -1000000 to 1000000"},
        {"a huge number in a component",
         head + R"({"name": "T", "components": [{"type": "Canvas", "matchWidthOrHeight": 1e300}]})" +
             tail,
         "menu.json: Canvas/T: Canvas.matchWidthOrHeight: expected a number from -1000000 to 1000000"},
        {"a zero reference resolution",
         head + R"({"name": "C", "components": [{"type": "Canvas", "referenceResolution": [0, 1280]}]})" +
             tail,
         "menu.json: Canvas/C: Canvas.referenceResolution: expected two positive numbers"},
        {"a negative reference resolution",
         head + R"({"name": "C", "components": [{"type": "Canvas", "referenceResolution": [720, -5]}]})" +
             tail,
         "menu.json: Canvas/C: Canvas.referenceResolution: expected two positive numbers"},
        {"a name with a slash", head + R"({"name": "A/B"})" + tail,
         "menu.json: Canvas: name: expected a non-empty string without '/'"},
        {"an empty reference path",
         head + R"({"name": "M", "components": [{"type": "Menu", "title": ""}]})" + tail,
         "menu.json: Canvas/M: Menu.title: expected an element path or null"},
        {"a number for the root", R"({"root": 5})", "menu.json: (file): root: expected an object"},
        // Found by fuzzing: a number too large to hold once threw past the loader.
        {"a number too large to parse", R"({"root": {"name": "A", "z": 1e99999}})",
         "menu.json: (file): bad JSON: "},
        {"a one-element camera", R"({"camera": [1], "root": {"name": "A"}})",
         "menu.json: (file): camera: expected an object"},
        {"a negative camera size", R"({"camera": {"orthographicSize": -1}, "root": {"name": "A"}})",
         "menu.json: (file): camera.orthographicSize: expected a positive number"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(Load(c.scene), nullptr) << c.what;
        // Searches anywhere in the message rather than at its start, because the nesting case
        // expects only the part after the element path.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << "\n  got: " << error;
        EXPECT_EQ(engine.Root().ChildCount(), 0u) << c.what << ": nothing of a broken scene stays";
    }
    // The range includes its ends, so exactly 1000000 and -1000000 must load. A rotation of 720 is
    // two full turns and is accepted as well. This also shows that the same engine can still load
    // a scene after all the refusals.
    EXPECT_NE(Load(head + R"({"name": "A", "sizeDelta": [1000000, -1000000], "rotation": 720})" +
                   tail),
              nullptr)
        << "the limits themselves are fine: " << error;
}

// A FIFO or a device where a scene file should be is refused at once instead of blocking start-up.
TEST_F(SceneLoaderTest, AFifoInPlaceOfASceneIsRefusedAtOnce) {
    // The process id keeps test programs running at the same time from using the same path.
    const std::string fifo = ::testing::TempDir() + "lexora_scene_fifo_" + std::to_string(::getpid());
    // mkfifo fails if the path already exists, so anything left by an interrupted run is removed
    // first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A loader
    // that opened it that way would hang this test instead of failing it.
    EXPECT_EQ(SceneLoader::Load(engine, fifo, &error), nullptr);
    EXPECT_EQ(error, fifo + ": cannot be read (not a regular file)");
    std::filesystem::remove(fifo);
}

TEST_F(SceneLoaderTest, ACopiedButtonCallsItsOwnCopyAndStillCallsOutsideTargets) {
    // Two Menus exist, so each binding names its "target". The first points at the Item that holds
    // the button, inside the part that gets copied; the second points at an element outside it.
    Element* top = Load(R"({"root": {"name": "Canvas", "children": [
        {"name": "Outside", "components": [{"type": "Menu"}]},
        {"name": "Item", "active": false, "components": [{"type": "Menu"},
          {"type": "Button", "onClick": [
            {"target": "Canvas/Item", "component": "Menu", "handler": "OnClick_Start"},
            {"target": "Canvas/Outside", "component": "Menu", "handler": "OnClick_Mode", "arg": 4}]}]}]}})");
    ASSERT_NE(top, nullptr) << error;
    Element& tmpl = *top->FindChild("Item");
    // The copy's first binding has to move from the template to the copy, while the second keeps
    // its target. One click on the copy thus leaves starts at 1 on the copy and 0 on the template,
    // and lastArg at 4 on Outside.
    Element& copy = engine.Instantiate(tmpl, top);
    copy.SetActive(true);
    copy.GetComponent<Button>()->Click();
    EXPECT_EQ(copy.GetComponent<Menu>()->starts, 1) << "the copy's own Menu";
    EXPECT_EQ(tmpl.GetComponent<Menu>()->starts, 0) << "not the template's";
    EXPECT_EQ(top->FindChild("Outside")->GetComponent<Menu>()->lastArg, 4);
}

TEST_F(SceneLoaderTest, AMissingFileIsAnErrorNotACrash) {
    EXPECT_EQ(SceneLoader::Load(engine, "/nonexistent/scene.json", &error), nullptr);
    EXPECT_EQ(error, "/nonexistent/scene.json: cannot be read");
}

TEST_F(SceneLoaderTest, ABindingsTargetThatDiedIsNeverCalled) {
    Element* top = Load(kGoodScene);
    ASSERT_NE(top, nullptr) << error;
    Button* start = top->Find("Panel/Start")->GetComponent<Button>();
    top->FindChild("Panel")->SetActive(true);
    int clicks = 0;
    // This listener doesn't depend on the Menu, so it can show that the click was still delivered
    // after the bindings lost their target.
    Subscription s = start->OnClick().Subscribe([&] { ++clicks; });
    // The Menu must be gone by the very next statement, so it is destroyed at once, without
    // running a frame in between.
    engine.DestroyImmediate(*top->FindChild("Menu"));
    start->Click();  // must not touch the dead Menu (the sanitizer build would catch it)
    EXPECT_EQ(clicks, 1) << "the click itself still happens";
}

}  // namespace
}  // namespace lexora

namespace lexora {
namespace {

// Screens live in files of their own; an include stands for the root of the named file, and
// references cross the files as if they were one.
TEST_F(SceneLoaderTest, AnIncludedFileBuildsInPlaceAndBadIncludesNameTheirFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lexora_include_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "parts");
    // The stream is a temporary that ends with the statement, so the text is flushed and the file
    // closed before the loader opens it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    };
    write("parts/title.json", R"({"root": {"name": "Title", "components": [{"type": "Text", "text": "Hello"}]}})");
    // Includes are given relative to the scene's folder. The included root takes the place of the
    // include entry, so the Menu reaches it as Canvas/Title, just as if it were written in the
    // main file.
    write("main.json", R"({"root": {"name": "Canvas", "children": [{"include": "parts/title.json"},
        {"name": "Menu", "components": [{"type": "Menu", "title": "Canvas/Title"}]}]}})");
    Element* top = SceneLoader::Load(engine, (dir / "main.json").string(), &error);
    ASSERT_NE(top, nullptr) << error;
    // The flag is true only if the reference into the other file was resolved, and that file's
    // text filled in, before Awake.
    EXPECT_TRUE(top->Find("Menu")->GetComponent<Menu>()->sawTitleInAwake);

    const std::string self = (dir / "loop.json").string();
    // Following this include would never end, so it has to be recognised as a loop. The message
    // names the element whose child list holds the include, here A.
    write("loop.json", R"({"root": {"name": "A", "children": [{"include": "loop.json"}]}})");
    EXPECT_EQ(SceneLoader::Load(engine, self, &error), nullptr);
    EXPECT_EQ(error, self + ": A: include: \"loop.json\" includes itself");

    // No x.json is ever written, so a loader that tried to open it would report an unreadable
    // file. The message expected below shows that the path itself is refused first.
    write("up.json", R"({"root": {"name": "A", "children": [{"include": "../x.json"}]}})");
    EXPECT_EQ(SceneLoader::Load(engine, (dir / "up.json").string(), &error), nullptr);
    EXPECT_EQ(error, (dir / "up.json").string() + ": A: include: must stay inside the scene folder");

    write("gone.json", R"({"root": {"name": "A", "children": [{"include": "none.json"}]}})");
    EXPECT_EQ(SceneLoader::Load(engine, (dir / "gone.json").string(), &error), nullptr);
    // Two files appear in the message: the one that contains the include, then the one that could
    // not be read.
    EXPECT_EQ(error, (dir / "gone.json").string() + ": A: include: " + (dir / "none.json").string() +
                         ": cannot be read");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lexora
