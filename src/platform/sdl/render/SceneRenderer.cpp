#include "platform/sdl/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

SDL_Color ToSdl(const Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// World (y up) to screen pixels (y down).
Affine2 FlipY(float screenHeight) {
    return {1, 0, 0, -1, 0, screenHeight};
}

bool AxisAligned(const Affine2& m) {
    return std::abs(m.b) < 1e-5f && std::abs(m.c) < 1e-5f && m.a > 0 && m.d < 0;
}

// Appends a quad from local corners (x0,y0)-(x1,y1) with texture corners (u0,v0)-(u1,v1); the
// v coordinate runs down the texture while y runs up.
void AddQuad(std::vector<SDL_Vertex>& vs, std::vector<int>& is, const Affine2& m, float x0,
             float y0, float x1, float y1, float u0, float v0, float u1, float v1, SDL_Color c) {
    const int base = static_cast<int>(vs.size());
    // Upright quads land on whole pixels, so the pieces of a nine-slice meet without a seam.
    const bool snap = AxisAligned(m);
    auto put = [&](float x, float y, float u, float v) {
        Vector2 p = m.Apply({x, y});
        if (snap) p = {std::round(p.x), std::round(p.y)};
        vs.push_back({{p.x, p.y}, c, {u, v}});
    };
    put(x0, y1, u0, v0);
    put(x1, y1, u1, v0);
    put(x1, y0, u1, v1);
    put(x0, y0, u0, v1);
    for (int k : {0, 1, 2, 0, 2, 3}) is.push_back(base + k);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SdlTextMeasurer& measurer,
                             SpriteCatalog& spriteCatalog)
    : renderer(renderer),
      measurer(measurer),
      texts(renderer, measurer),
      sprites(renderer, spriteCatalog),
      turned(renderer) {
    sprites.onRelease = [this](const SDL_Surface* raster) { turned.Forget(raster); };
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    solidWhite = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (solidWhite) *static_cast<uint32_t*>(solidWhite->pixels) = 0xFFFFFFFFu;
}

SceneRenderer::~SceneRenderer() {
    SDL_FreeSurface(solidWhite);
}

void SceneRenderer::Render(Engine& engine) {
    const int64_t textBefore = texts.Rasterizations();
    const int64_t spriteBefore = sprites.Rasterizations();
    const int64_t turnedBefore = turned.Rasterizations();
    stats = {};
    screenHeight = engine.ScreenSize().y;
    // The theme the player chose, from the display settings (the scene as authored without).
    const DisplaySettings* display = engine.Service<DisplaySettings>();
    palette = ThemePalette::For(display ? display->Values().theme : Theme::Light);
    readable = display != nullptr;
    frameClear = palette.Which() == Theme::Light ? clearColor : palette.Background();
    backdrops.clear();
    const SDL_Color bg = ToSdl(frameClear, 1);
    SDL_RenderSetClipRect(renderer, nullptr);
    clip.reset();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer);
    DrawElement(engine.Root(), FlipY(screenHeight), 1);
    SDL_RenderSetClipRect(renderer, nullptr);
    texts.EndFrame();
    sprites.EndFrame();
    turned.EndFrame();
    stats.textRasterizations = static_cast<int>(texts.Rasterizations() - textBefore);
    stats.spriteRasterizations = static_cast<int>(sprites.Rasterizations() - spriteBefore +
                                                  turned.Rasterizations() - turnedBefore);
}

void SceneRenderer::DrawElement(const Element& e, const Affine2& parentToScreen, float alpha) {
    if (!e.ActiveInHierarchy() || e.IsBeingDestroyed()) return;
    const Affine2 m = parentToScreen * e.LocalToParent();
    bool clips = false;
    for (size_t i = 0; i < e.ComponentCount(); ++i) {
        const Component* c = e.ComponentAt(i);
        if (!c->Enabled()) continue;
        alpha *= c->SubtreeAlpha();
        clips = clips || c->ClipsChildren();
    }
    if (alpha <= 0) return;  // nothing below an invisible group shows
    at = {&e, m, alpha};
    for (size_t i = 0; i < e.ComponentCount(); ++i) {
        const Component* c = e.ComponentAt(i);
        if (!c->Enabled()) continue;
        if (const Drawable* d = c->AsDrawable()) d->PaintWith(*this);
    }
    if (e.ChildCount() == 0) return;

    const std::optional<SDL_Rect> outer = clip;
    if (clips) {
        const Rect r = e.GetRect();
        const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}),
                              m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()})};
        float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
        for (const Vector2& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        box.w = static_cast<int>(std::ceil(x1)) - box.x;
        box.h = static_cast<int>(std::ceil(y1)) - box.y;
        SDL_Rect inside = box;
        if (outer && !SDL_IntersectRect(&box, &*outer, &inside)) return;
        if (inside.w <= 0 || inside.h <= 0) return;
        clip = inside;
        SDL_RenderSetClipRect(renderer, &inside);
    }
    for (size_t i = 0; i < e.ChildCount(); ++i) DrawElement(*e.Child(i), m, alpha);
    if (clips) {
        clip = outer;
        SDL_RenderSetClipRect(renderer, outer ? &*outer : nullptr);
    }
}

void SceneRenderer::DrawQuads(SDL_Texture* texture, const std::vector<SDL_Vertex>& vs,
                              const std::vector<int>& is) {
    if (vs.empty()) return;
    SDL_RenderGeometry(renderer, texture, vs.data(), static_cast<int>(vs.size()), is.data(),
                       static_cast<int>(is.size()));
    ++stats.drawCalls;
}

namespace {
bool IsSurface(const Image& image) {
    if (image.sprite.empty()) return true;
    if (image.type == Image::Type::Sliced) return image.fillCenter;
    // A white shape the tint colours (a banner, a card) is a surface; a picture in its own
    // colours (an icon, a flag, the clock's pill) is not.
    const Color c = image.color;
    return !(c.r > 0.99f && c.g > 0.99f && c.b > 0.99f);
}
}  // namespace

Color SceneRenderer::BackdropAt(Vector2 p) const {
    Color below = frameClear;
    for (const Backdrop& b : backdrops) {
        // Inside the convex quad: on the same side of all four edges (corners go round in order).
        bool inside = true, sign = false, first = true;
        static constexpr int kOrder[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4 && inside; ++i) {
            const Vector2 a = b.corners[kOrder[i]], c = b.corners[kOrder[(i + 1) % 4]];
            const float cross = (c.x - a.x) * (p.y - a.y) - (c.y - a.y) * (p.x - a.x);
            if (cross == 0) continue;
            if (first) {
                sign = cross > 0;
                first = false;
            } else if ((cross > 0) != sign) {
                inside = false;
            }
        }
        if (inside && !first) below = ThemePalette::Over(b.color, below);
    }
    return below;
}

void SceneRenderer::DrawImage(const Image& image, const Element& e, const Affine2& m, float alpha) {
    const Color themed = palette.MapImage(image.color, image.sprite);
    const SDL_Color color = ToSdl(themed, alpha);
    if (color.a == 0) return;  // hit areas and hidden bars cost nothing
    Rect r = e.GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    // Fills and panels are what texts are read against; pictures drawn beside a label (icons,
    // flags, faces, check marks, switches, outlines) are not, unless the sprite names the colour
    // of the place a text sits on (the clocks' pills).
    if (readable) {
        const SpriteInfo* info =
            image.sprite.empty() ? nullptr : sprites.Catalog().Find(image.sprite);
        std::optional<Color> under;
        if (info && info->surface)
            under = Color(info->surface->r * themed.r, info->surface->g * themed.g,
                          info->surface->b * themed.b, info->surface->a * themed.a);
        else if (IsSurface(image))
            under = themed;
        if (under) {
            Backdrop b{{m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                        m.Apply({r.xMax(), r.yMax()})},
                       *under};
            b.color.a = under->a * alpha;
            backdrops.push_back(b);
        }
    }
    const bool upright = AxisAligned(m);

    const SpriteInfo* sprite =
        image.sprite.empty() ? nullptr : sprites.Catalog().Find(image.sprite);
    if (!sprite) {
        SDL_SetRenderDrawBlendMode(renderer,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (upright) {
            // An upright fill is a rectangle fill, far cheaper than two triangles in software.
            const Vector2 a = m.Apply({r.x, r.yMax()}), b = m.Apply({r.xMax(), r.y});
            const SDL_Rect box{static_cast<int>(std::lround(a.x)),
                               static_cast<int>(std::lround(a.y)),
                               static_cast<int>(std::lround(b.x) - std::lround(a.x)),
                               static_cast<int>(std::lround(b.y) - std::lround(a.y))};
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(renderer, &box);
            ++stats.drawCalls;
            return;
        }
        const ImageMapping plain{{r.x, r.x, r.xMax(), r.xMax()},
                                 {r.y, r.y, r.yMax(), r.yMax()},
                                 {0, 0, 1, 1},
                                 {1, 1, 0, 0},
                                 true};
        if (software) {
            turned.Draw(*solidWhite, plain, m, color);
            ++stats.drawCalls;
            return;
        }
        vertices.clear();
        indices.clear();
        AddQuad(vertices, indices, m, r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, color);
        DrawQuads(nullptr, vertices, indices);
        return;
    }

    const float scaleX = std::sqrt(m.a * m.a + m.b * m.b);  // screen pixels per local unit
    const float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    const bool sliced = image.type == Image::Type::Sliced && !sprite->border.IsZero();
    ImageMapping map;
    const SpriteTexture* t = nullptr;
    if (!sliced) {
        if (image.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
            const float k = std::min(r.width / sprite->size.x, r.height / sprite->size.y);
            const Vector2 c = r.center();
            r = {c.x - sprite->size.x * k / 2, c.y - sprite->size.y * k / 2, sprite->size.x * k,
                 sprite->size.y * k};
        }
        t = sprites.Get(*sprite, r.width * scaleX / sprite->size.x,
                        r.height * scaleY / sprite->size.y);
        map = {{r.x, r.x, r.xMax(), r.xMax()},
               {r.y, r.y, r.yMax(), r.yMax()},
               {0, 0, 1, 1},
               {1, 1, 0, 0},
               true};
    } else {
        // Nine-slice: the borders keep their size (in sprite pixels over the multiplier), the
        // edges stretch one way and the centre both ways. Borders that do not fit shrink together.
        const float ppu = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
        const SpriteBorder& b = sprite->border;
        float l = b.left / ppu, rt = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
        if (l + rt > r.width) {
            const float k = r.width / (l + rt);
            l *= k, rt *= k;
        }
        if (bt + tp > r.height) {
            const float k = r.height / (bt + tp);
            bt *= k, tp *= k;
        }
        const float s = std::sqrt(std::abs(m.Determinant())) / ppu;
        t = sprites.Get(*sprite, s, s);
        map = {{r.x, r.x + l, r.xMax() - rt, r.xMax()},
               {r.y, r.y + bt, r.yMax() - tp, r.yMax()},
               {0, b.left / sprite->size.x, 1 - b.right / sprite->size.x, 1},
               {1, 1 - b.bottom / sprite->size.y, b.top / sprite->size.y, 0},
               image.fillCenter};
    }
    if (!t) return;
    if (software && t->surface) {
        // Software triangles are slow and unfiltered: a turned image is always drawn from its
        // on-screen raster, an upright one as soon as it holds still.
        if (!upright) {
            turned.Draw(*t->surface, map, m, color);
            ++stats.drawCalls;
            return;
        }
        if (turned.DrawIfSteady(*t->surface, map, m, color)) {
            ++stats.drawCalls;
            return;
        }
    }
    vertices.clear();
    indices.clear();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !map.fillCenter) continue;
            if (map.xs[col + 1] - map.xs[col] <= 0 || map.ys[row + 1] - map.ys[row] <= 0) continue;
            AddQuad(vertices, indices, m, map.xs[col], map.ys[row], map.xs[col + 1],
                    map.ys[row + 1], map.us[col], map.vs[row + 1], map.us[col + 1], map.vs[row],
                    color);
        }
    DrawQuads(t->texture, vertices, indices);
}

void SceneRenderer::DrawText(const Text& label, const Element& e, const Affine2& m, float alpha) {
    if (label.color.a <= 0 || alpha <= 0 || label.text.empty() || label.fontSize <= 0) return;
    const Rect r = e.GetRect();
    // The theme's colour, then as far towards black or white as it takes to be read over what
    // is behind it.
    Color themed = palette.MapText(label.color);
    if (readable)
        themed = ThemePalette::WithContrast(themed, BackdropAt(m.Apply(r.center())),
                                            palette.TextContrastGoal());
    const SDL_Color color = ToSdl(themed, alpha);
    if (color.a == 0) return;
    const float pixelScale = std::sqrt(std::abs(m.Determinant()));
    if (pixelScale < 1e-3f) return;
    const auto layout = measurer.Layout(label.font, label.fontSize, label.fontStyle, label.text,
                                        label.wrap ? r.width : 0, label.lineSpacing);
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * pixelScale)));
    const auto [column, row] = CellOf(label.alignment);
    const TextTexture* t = texts.Get(label.font, label.fontStyle, pixelSize, *layout, column);
    if (!t) return;

    // The block in local units, placed in the rect by the nine-way alignment.
    const float k = static_cast<float>(label.fontSize) / static_cast<float>(pixelSize);
    const float bw = static_cast<float>(t->width) * k, bh = static_cast<float>(t->height) * k;
    const float x0 = r.x + (r.width - bw) * static_cast<float>(column) / 2;
    const float top = r.yMax() - (r.height - bh) * static_cast<float>(row) / 2;

    vertices.clear();
    indices.clear();
    if (AxisAligned(m) && std::abs(m.a * k - 1) < 0.02f && std::abs(-m.d * k - 1) < 0.02f) {
        // Upright at its own size: one texture pixel on one screen pixel keeps the glyphs crisp,
        // and a plain copy is the cheapest draw there is.
        const Vector2 p = m.Apply({x0, top});
        const SDL_Rect& ink = t->ink;
        if (ink.w <= 0 || ink.h <= 0) return;  // nothing but clear pixels
        const SDL_Rect box{static_cast<int>(std::lround(p.x)) + ink.x,
                           static_cast<int>(std::lround(p.y)) + ink.y, ink.w, ink.h};
        SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t->texture, color.a);
        SDL_RenderCopy(renderer, t->texture, &ink, &box);
        ++stats.drawCalls;
        return;
    }
    // Turned or scaled past its raster size: a textured quad, tinted per vertex.
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    AddQuad(vertices, indices, m, x0, top - bh, x0 + bw, top, 0, 0, 1, 1, color);
    DrawQuads(t->texture, vertices, indices);
}

}  // namespace lexora
