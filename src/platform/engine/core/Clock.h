// Time sources. Game time comes from the engine's frame ticks; the wall clock is milliseconds since
// 1970-01-01 UTC and keeps running while the game is paused. Tests swap in manual clocks.
#pragma once

#include <chrono>
#include <cstdint>

namespace lexora {

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual double NowMilliseconds() const = 0;
};

class SystemWallClock final : public WallClock {
  public:
    double NowMilliseconds() const override {
        using namespace std::chrono;
        return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    }
};

class ManualWallClock final : public WallClock {
  public:
    explicit ManualWallClock(double startMs = 1.7e12) : now(startMs) {}
    double NowMilliseconds() const override { return now; }
    void Set(double ms) { now = ms; }
    void Advance(double ms) { now += ms; }

  private:
    double now;
};

// What the game sees of frame time.
struct FrameTime {
    float deltaTime = 0;        // seconds of game time in this frame, capped
    double time = 0;            // game seconds since the engine started
    int64_t frameCount = 0;     // frames ticked so far
    float maxDeltaTime = 0.1f;  // a stall never moves game time by more than this in one frame
};

}  // namespace lexora
