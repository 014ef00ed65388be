/*
 * Saves a rendered frame to a PNG, reads it back to compare its size with the surface, and then
 * makes saving fail in two ways to see the error text and an empty directory. The fixture draws a
 * red image and renders it before a test body runs. Both tests write into a directory named after
 * the process id, which teardown removes.
 */
#include "platform/sdl/render/Screenshot.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "platform/engine/ui/Image.h"
#include "platform/sdl/render/RenderFixture.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        dir = fs::temp_directory_path() / ("lexora-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Place("Red", {0, 0, 400, 300}).AddComponent<Image>().color = {1, 0, 0, 1};
        Frame();
    }
    void TearDown() override {
        fs::remove_all(dir);
        RenderFixture::TearDown();
    }
    fs::path dir;
};

TEST_F(ScreenshotTest, ASavedShotReadsBackAsTheFrame) {
    const fs::path file = dir / "frame.png";
    std::string error;
    ASSERT_TRUE(Screenshot::Save(surface.Renderer(), file.string(), &error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kWidth);
    EXPECT_EQ(png->h, kHeight);
    SDL_FreeSurface(png);
}

// A disk that fills up mid-write must give an error, not "saved"; a NUL or other control byte in
// the name would otherwise write a different file than the one asked for.
TEST_F(ScreenshotTest, AFailedWriteAndABadNameAreReportedAndLeaveNoFile) {
    const fs::path file = dir / "frame.png";
    std::string error;
    {
        struct rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, SIG_IGN);  // a short write is the sign of a full disk we want
        struct rlimit tiny = old;
        // Lowers just the soft limit: an unprivileged process may raise that again up to the hard
        // limit, so the old value can be put back afterwards.
        tiny.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // The result is kept and checked after the limit and the signal are restored, because both
        // apply to the whole process, the test runner's own files included.
        const bool saved = Screenshot::Save(surface.Renderer(), file.string(), &error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, SIG_DFL);
        EXPECT_FALSE(saved);
    }
    EXPECT_TRUE(error.starts_with("cannot save " + file.string() + ": ")) << error;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0)
        << "no temporary file left behind";

    // The explicit length 7 keeps the NUL inside the string; without it the name would end after
    // "a".
    for (const std::string& name : {std::string("a\0b.png", 7), std::string("a\nb.png")}) {
        error.clear();
        EXPECT_FALSE(Screenshot::Save(surface.Renderer(), dir.string() + "/" + name, &error));
        EXPECT_NE(error.find("the file name is empty or holds control characters"),
                  std::string::npos)
            << error;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace lexora
