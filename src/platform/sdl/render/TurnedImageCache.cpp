/*
 * Draws a source raster through a turn or scale by sampling it once into a screen-sized texture
 * and copying that texture afterwards. Draw splits the position into whole pixels and a
 * quarter-pixel rest, looks the look up by a quantised key, lets Build make the image on a miss
 * and hands it to Copy. The tint is not in the key, so one image serves every tint. The frame
 * number, advanced by EndFrame, decides both when an upright image counts as steady and when an
 * entry is old, so EndFrame must run once per frame.
 */
#include "platform/sdl/render/TurnedImageCache.h"
#include "platform/sdl/render/CacheEviction.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lexora {
namespace {

constexpr int kSamples = 4;  // per axis
constexpr int64_t kKeepFrames = 120;
constexpr int64_t kBudgetBytes = 16 << 20;
// Limits either side of a built image; what lies further right or down is cut off.
constexpr int kMaxEdge = 4096;
// Below this many pixels a solid block is not worth the four extra copies around it.
constexpr int kMinSolidArea = 64 * 64;

// The texture coordinate at a local position, across three segments; false in a gap (an unfilled
// centre is handled by the caller).
bool Map(const float (&cuts)[4], const float (&coords)[4], float p, float& out, int& segment) {
    // With cuts 0, 10, 90, 100 and coordinates 0, 0.1, 0.9, 1, position 50 falls in segment 1 and
    // gives 0.1 + 40/80 * 0.8 = 0.5. Segments of no width are skipped, which is how a plain image
    // with repeated outer cuts ends up wholly in segment 1. A position on a shared cut goes to the
    // earlier segment.
    for (int i = 0; i < 3; ++i) {
        const float a = cuts[i], b = cuts[i + 1];
        if (p < a || p > b || b - a <= 0) continue;
        out = coords[i] + (p - a) / (b - a) * (coords[i + 1] - coords[i]);
        segment = i;
        return true;
    }
    return false;
}

// The largest rectangle of pixels equal to the opaque colour at the centre of the image (none when
// the centre is not opaque): row by row, the run of equal pixels above each column is a
// histogram, and the largest rectangle under it is found with a stack.
SDL_Rect SolidBlock(const std::vector<uint32_t>& pixels, int width, int height, uint32_t& color) {
    // The image must have at least one pixel, which Build makes sure of before calling.
    SDL_Rect best{0, 0, 0, 0};
    color = pixels[static_cast<size_t>(height / 2) * static_cast<size_t>(width) +
                   static_cast<size_t>(width / 2)];
    if (color >> 24 != 255) return best;
    std::vector<int> run(static_cast<size_t>(width) + 1, 0);  // a zero column ends every row
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            run[static_cast<size_t>(x)] = row[x] == color ? run[static_cast<size_t>(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = run[static_cast<size_t>(x)];
            // The stack holds columns of rising height. A column is popped once a lower or equal
            // one arrives, as its rectangle cannot reach further right, and it spans from just
            // after the column now on top. Runs 2, 3, 1 give 3 * 1, then 2 * 2, then, at the
            // closing zero, 1 * 3, so the 2 by 2 block wins.
            while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
                const int top = run[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (top * (x - left) > best.w * best.h) best = {left, y - top + 1, x - left, top};
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace

// As these textures belong to the renderer, it must outlive the cache.
TurnedImageCache::~TurnedImageCache() {
    for (auto& [key, e] : cache) SDL_DestroyTexture(e.texture);
}

size_t TurnedImageCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull ^ reinterpret_cast<uintptr_t>(k.source);
    // A collision only costs time, since the map still compares whole keys.
    for (int32_t v : k.values) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    return static_cast<size_t>(h);
}

void TurnedImageCache::Draw(const SDL_Surface& source, const ImageMapping& mapping,
                            const Affine2& localToScreen, SDL_Color tint) {
    // The result can be dropped: without the steady condition it is true on every path.
    Draw(source, mapping, localToScreen, tint, false);
}

bool TurnedImageCache::DrawIfSteady(const SDL_Surface& source, const ImageMapping& mapping,
                                    const Affine2& localToScreen, SDL_Color tint) {
    return Draw(source, mapping, localToScreen, tint, true);
}

bool TurnedImageCache::Draw(const SDL_Surface& source, const ImageMapping& mapping,
                            const Affine2& localToScreen, SDL_Color tint, bool onlyIfSteady) {
    // Whole pixels of the translation move the finished image; the quarter pixel left over is
    // part of what it looks like.
    const float ix = std::floor(localToScreen.tx), iy = std::floor(localToScreen.ty);
    // A translation of 12.3 gives 12 and 0.25; -0.3 gives -1 and 0.75. The rest can round up to a
    // full 1, as for 10.9, and the image is then built one pixel further along.
    const float fx = std::round((localToScreen.tx - ix) * 4) / 4;
    const float fy = std::round((localToScreen.ty - iy) * 4) / 4;
    Affine2 m = localToScreen;
    m.tx = fx, m.ty = fy;

    Key key;
    key.source = &source;
    int n = 0;
    auto add = [&](float v, float step) {
        // Looks that round to the same steps share the image built for the first of them. A step
        // of 1e-4 in the turn moves the far end of a 1000 unit image by 0.1 pixel. The calls below
        // fill 24 of the 26 values; the others stay zero.
        key.values[n++] = static_cast<int32_t>(std::lround(v / step));
    };
    for (int i = 0; i < 4; ++i) add(mapping.xs[i], 0.01f), add(mapping.ys[i], 0.01f);
    for (int i = 0; i < 4; ++i) add(mapping.us[i], 1e-4f), add(mapping.vs[i], 1e-4f);
    add(m.a, 1e-4f), add(m.b, 1e-4f), add(m.c, 1e-4f), add(m.d, 1e-4f);
    add(fx, 0.25f), add(fy, 0.25f);
    key.values[n++] = mapping.fillCenter ? 1 : 0;
    // Width and height packed in one number, 256 by 128 as 16777344; this fits while the width is
    // below 32768.
    key.values[n++] = source.w * 65536 + source.h;

    auto it = cache.find(key);
    if (it == cache.end()) {
        Entry seen;
        seen.firstSeen = frame;
        it = cache.emplace(key, seen).first;
    }
    Entry& e = it->second;
    // Set even when nothing is drawn yet, so a waiting entry ages like a built one.
    e.lastUsed = frame;
    if (!e.built) {
        // An upright image waits for a second frame that shows it the same.
        if (onlyIfSteady && e.firstSeen == frame) return false;
        // Build returns a fresh Entry, so the first frame has to be carried over by hand.
        const int64_t seen = e.firstSeen;
        e = Build(source, mapping, m);
        e.built = true;
        e.firstSeen = seen;
        e.lastUsed = frame;
    }
    // An image that came out empty or could not be made stays marked as built and is not tried
    // again while its entry is kept. DrawIfSteady reports it as not drawn.
    if (!e.texture) return !onlyIfSteady;
    Copy(e, static_cast<int>(ix) + e.x, static_cast<int>(iy) + e.y, tint);
    return true;
}

void TurnedImageCache::Copy(const Entry& e, int x, int y, SDL_Color tint) {
    // Set on each copy, because the texture still carries the tint of its last use.
    SDL_SetTextureColorMod(e.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e.texture, tint.a);
    const SDL_Rect& s = e.solid;
    if (!fillSolidBlocks || s.w <= 0 || tint.a != 255) {
        const SDL_Rect at{x, y, e.width, e.height};
        SDL_RenderCopy(renderer, e.texture, nullptr, &at);
        return;
    }
    // An opaque pixel blended with a tint lands as the tint times the pixel, rounded down,
    // whatever was below it: the block is that colour, filled. The rest is copied around it.
    auto part = [&](int px, int py, int w, int h) {
        if (w <= 0 || h <= 0) return;
        const SDL_Rect from{px, py, w, h}, to{x + px, y + py, w, h};
        SDL_RenderCopy(renderer, e.texture, &from, &to);
    };
    // Top and bottom strips take the full width, left and right ones just the block's height, so
    // no pixel is blended twice. For a 200 by 100 image with a block of 180 by 60 at (10, 20),
    // they are 200 by 20 twice and 10 by 60 twice.
    part(0, 0, e.width, s.y);
    part(0, s.y + s.h, e.width, e.height - s.y - s.h);
    part(0, s.y, s.x, s.h);
    part(s.x + s.w, s.y, e.width - s.x - s.w, s.h);
    auto times = [&](int shift, Uint8 k) {
        // A channel of 200 under a tint of 128 gives 25600 / 255, cut to 100.
        return static_cast<Uint8>(((e.solidColor >> shift) & 255u) * k / 255u);
    };
    // The renderer keeps this blend mode and draw colour afterwards, so later fills must set their
    // own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, times(16, tint.r), times(8, tint.g), times(0, tint.b), 255);
    const SDL_Rect block{x + s.x, y + s.y, s.w, s.h};
    SDL_RenderFillRect(renderer, &block);
    filledPixels += static_cast<int64_t>(s.w) * s.h;
}

TurnedImageCache::Entry TurnedImageCache::Build(const SDL_Surface& source, const ImageMapping& g,
                                                const Affine2& m) {
    Entry e;
    const Vector2 corners[4] = {m.Apply({g.xs[0], g.ys[0]}), m.Apply({g.xs[3], g.ys[0]}),
                                m.Apply({g.xs[0], g.ys[3]}), m.Apply({g.xs[3], g.ys[3]})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Rounding outwards keeps partly covered edge pixels: from -3.2 to 7.1 the image starts at -4
    // and is 12 wide.
    e.x = static_cast<int>(std::floor(x0));
    e.y = static_cast<int>(std::floor(y0));
    e.width = std::min(kMaxEdge, static_cast<int>(std::ceil(x1)) - e.x);
    e.height = std::min(kMaxEdge, static_cast<int>(std::ceil(y1)) - e.y);
    if (e.width <= 0 || e.height <= 0 || source.w <= 0 || source.h <= 0) return e;

    // Each screen pixel is traced back to the source, so a turn or an enlargement leaves no holes.
    const Affine2 toLocal = m.Inverse();
    const auto* src = static_cast<const uint8_t*>(source.pixels);
    std::vector<uint32_t> out(static_cast<size_t>(e.width) * static_cast<size_t>(e.height), 0);
    for (int py = 0; py < e.height; ++py)
        for (int px = 0; px < e.width; ++px) {
            float sa = 0, sr = 0, sg = 0, sb = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    const Vector2 local = toLocal.Apply(
                        {static_cast<float>(e.x + px) + (static_cast<float>(i) + 0.5f) / kSamples,
                         static_cast<float>(e.y + py) + (static_cast<float>(j) + 0.5f) / kSamples});
                    float u = 0, v = 0;
                    int col = 0, row = 0;
                    // A sample outside the mapping adds nothing but still counts in the 16 that
                    // alpha is divided by; that is what softens the edges.
                    if (!Map(g.xs, g.us, local.x, u, col) || !Map(g.ys, g.vs, local.y, v, row))
                        continue;
                    if (col == 1 && row == 1 && !g.fillCenter) continue;
                    // A coordinate of exactly 1 would land one past the last pixel without the
                    // clamp.
                    const int tx = std::clamp(static_cast<int>(u * static_cast<float>(source.w)), 0,
                                              source.w - 1);
                    const int ty = std::clamp(static_cast<int>(v * static_cast<float>(source.h)), 0,
                                              source.h - 1);
                    // Pitch is in bytes and may include padding, so the row is found before the
                    // cast to whole pixels.
                    const uint32_t p =
                        reinterpret_cast<const uint32_t*>(src + ty * source.pitch)[tx];
                    const float a = static_cast<float>(p >> 24);
                    sa += a;
                    sr += a * static_cast<float>((p >> 16) & 255);
                    sg += a * static_cast<float>((p >> 8) & 255);
                    sb += a * static_cast<float>(p & 255);
                }
            // Leaves the pixel transparent and avoids dividing by zero below.
            if (sa <= 0) continue;
            // Colours are averaged by coverage, so edges fade out without darkening.
            auto ch = [&](float s) { return static_cast<uint32_t>(std::lround(s / sa)); };
            // With 8 of 16 samples on opaque red, alpha is 2040 / 16, rounded to 128, while red
            // stays 255.
            const auto alpha = static_cast<uint32_t>(std::lround(sa / (kSamples * kSamples)));
            out[static_cast<size_t>(py) * static_cast<size_t>(e.width) + static_cast<size_t>(px)] =
                (alpha << 24) | (ch(sr) << 16) | (ch(sg) << 8) | ch(sb);
        }
    if (const SDL_Rect solid = SolidBlock(out, e.width, e.height, e.solidColor);
        solid.w * solid.h >= kMinSolidArea)
        e.solid = solid;
    // The surface borrows the pixels of `out`, which must live until the texture has its own copy.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        out.data(), e.width, e.height, 32, e.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        ++rasterizations;
        // Counted only with a texture, the same condition under which Forget and EndFrame subtract
        // it.
        bytes += int64_t{e.width} * e.height * 4;
    }
    return e;
}

// Compares the address without reading through it, and also drops entries still waiting to be
// built.
void TurnedImageCache::Forget(const SDL_Surface* source) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.source != source) {
            ++it;
            continue;
        }
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            bytes -= int64_t{it->second.width} * it->second.height * 4;
        }
        it = cache.erase(it);
    }
}

void TurnedImageCache::EndFrame() {
    auto release = [this](Entry& e) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            bytes -= int64_t{e.width} * e.height * 4;
        }
        // Entries without a texture may go too, so a failed image gets another try once its entry
        // has been dropped.
        return true;
    };
    EvictOverBudget(cache, frame, bytes, kBudgetBytes, release);
    EvictUnused(cache, ++frame, kKeepFrames, release);
}

}  // namespace lexora
