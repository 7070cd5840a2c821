// Draw-list rendering. World rects have y up from the bottom; SDL's have y down from the top,
// so every rect is flipped here and edges are rounded to whole pixels so tiles meet exactly.
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/gfx/Texture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SurfacePainter.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
}

// A world rect (y up) as whole SDL pixels (y down) on a target `height` pixels tall.
SDL_Rect ToSdl(float x, float y, float w, float h, int height) {
    int x0 = static_cast<int>(std::lround(x));
    int x1 = static_cast<int>(std::lround(x + w));
    int top = static_cast<int>(std::lround(static_cast<float>(height) - (y + h)));
    int bottom = static_cast<int>(std::lround(static_cast<float>(height) - y));
    return SDL_Rect{x0, top, x1 - x0, bottom - top};
}

// A colour's channels as 0xRRGGBB.
std::uint32_t Rgb(const Color& c) {
    return (std::uint32_t{Byte(c.r)} << 16) | (std::uint32_t{Byte(c.g)} << 8) | Byte(c.b);
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

TextBlock BlockFor(const std::vector<TextRun>& runs, int pixelSize, float w, float h, TextAnchor a,
                   bool wrap, bool truncate, float lineSpacing, const Font& font) {
    TextBlock b;
    b.mono = FontLibrary::IsMonospace(font.family);
    b.runs = runs;
    b.pixelSize = pixelSize;
    b.boxWidth = w;
    b.boxHeight = h;
    int i = static_cast<int>(a);
    b.hAlign = i % 3 == 0 ? TextHAlign::Left : i % 3 == 1 ? TextHAlign::Center : TextHAlign::Right;
    b.vAlign = i / 3 == 0 ? TextVAlign::Top : i / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    b.wrap = wrap;
    b.truncate = truncate;
    b.lineSpacing = lineSpacing;
    return b;
}

// Pixel-rect helpers (y down). An empty rect has no area; unions ignore empty rects.
bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
long long Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(Intersect(a, b));
}

// Pixels a merge may add for nothing before two damage rects are kept apart: a rect costs a
// walk over the list, which is worth about this many repainted pixels (less on a small target).
long long MergeSlack(int width, int height) {
    return std::min(4096LL, static_cast<long long>(width) * height / 64);
}

// Adds `r` to the damage, merging it with every rect whose union with it covers little more
// than the two (a row bar crossing a column bar stays two rects), and keeping at most `limit`
// rects by merging the pair whose union wastes least. Rects may overlap: each is repainted
// whole, so the overlap is only painted twice.
void AddDamage(std::vector<SDL_Rect>& rects, SDL_Rect r, std::size_t limit, long long slack) {
    if (Empty(r)) return;
    for (std::size_t i = 0; i < rects.size();) {
        const SDL_Rect u = Union(rects[i], r);
        if (Area(u) <= Area(rects[i]) + Area(r) + slack) {
            r = u;
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    while (rects.size() > limit) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long waste =
                    Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        SDL_Rect u = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
        AddDamage(rects, u, limit, slack);
    }
}

// Whether two items of the same object draw the same pixels wherever they are drawn.
bool SameImage(const DrawImage& a, const DrawImage& b) {
    return a.rect == b.rect && a.sprite == b.sprite && a.spriteRect == b.spriteRect &&
           a.color == b.color && a.type == b.type && a.tileSize == b.tileSize &&
           a.fillCenter == b.fillCenter && a.slice == b.slice && a.solidCenter == b.solidCenter;
}
// Everything a text's layout depends on: the same layout serves at any position and in any
// colours (a text fading in keeps its layout).
bool SameTextLayout(const DrawText& a, const DrawText& b) {
    if (!(a.rect.width == b.rect.width && a.rect.height == b.rect.height &&
          a.pixelSize == b.pixelSize && a.alignment == b.alignment && a.wrap == b.wrap &&
          a.clipVertical == b.clipVertical && a.lineSpacing == b.lineSpacing && a.font == b.font &&
          a.runs.size() == b.runs.size()))
        return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].text != b.runs[i].text || a.runs[i].bold != b.runs[i].bold ||
            a.runs[i].italic != b.runs[i].italic)
            return false;
    return true;
}
bool SameTextColours(const DrawText& a, const DrawText& b) {
    for (std::size_t i = 0; i < a.runs.size() && i < b.runs.size(); ++i)
        if (!(a.runs[i].color == b.runs[i].color)) return false;
    return a.runs.size() == b.runs.size();
}
// The colour of a laid-out piece of `text`: its run's, which may have changed since the layout.
const Color& PieceColour(const DrawText& text, const PlacedText& piece) {
    return piece.run >= 0 && static_cast<std::size_t>(piece.run) < text.runs.size()
               ? text.runs[static_cast<std::size_t>(piece.run)].color
               : piece.color;
}
bool SameClip(const DrawItem& a, const DrawItem& b) {
    return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

// Whether `item` paints every pixel of its bounds with an opaque colour.
bool OpaqueFill(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Image || item.image.sprite) return false;
    if (item.image.type == ImageType::Tiled && !item.image.fillCenter) return false;
    return Byte(item.image.color.a) == 255;
}

std::uint64_t TextureVersion(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Image || !item.image.sprite) return 0;
    const Texture* t = item.image.sprite->texture();
    return t ? t->version() : 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), cache_(renderer, fonts) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(World& world, int width, int height) {
    list_.clear();
    BuildDrawList(list_);
    const bool full = !redrawOnlyDamage || world.fullRedrawVersion() != fullRedrawVersion_;
    fullRedrawVersion_ = world.fullRedrawVersion();
    DrawChanged(list_, width, height, full);
}

void SdlRenderer::DrawItems(const DrawList& list, int width, int height) {
    DrawList copy = list;
    DrawChanged(copy, width, height, true);
}

void SdlRenderer::SetPaintTarget(SDL_Surface* surface) {
    painter_.reset();
    if (SurfacePainter::Supports(surface)) painter_ = std::make_unique<SurfacePainter>(surface);
    valid_ = false;
}

void SdlRenderer::Clear(const SDL_Rect* area) {
    if (painter_) {
        const SDL_Rect all{0, 0, painter_->width(), painter_->height()};
        painter_->Fill(area ? *area : all, all, Byte(clearColor.r), Byte(clearColor.g),
                       Byte(clearColor.b), Byte(clearColor.a), false);
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b),
                           Byte(clearColor.a));
    if (area)
        SDL_RenderFillRect(renderer_, area);
    else
        SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::shared_ptr<const SdlRenderer::LaidText> SdlRenderer::Lay(const DrawText& text) {
    const Rect& r = text.rect;
    auto laid = std::make_shared<LaidText>();
    laid->layout = LayoutText(BlockFor(text.runs, text.pixelSize, r.width, r.height, text.alignment,
                                       text.wrap, text.clipVertical, text.lineSpacing, text.font),
                              fonts_);
    const bool mono = FontLibrary::IsMonospace(text.font.family);
    for (const auto& piece : laid->layout.pieces) {
        int w = 0, h = 0;
        if (painter_)
            cache_.GetTextPixels(piece.text, text.pixelSize, piece.bold, piece.italic, &w, &h, mono,
                                 painter_->pictureFormat(), Rgb(piece.color));
        else
            cache_.GetText(piece.text, text.pixelSize, piece.bold, piece.italic, &w, &h, mono);
        laid->sizes.push_back({w, h});
    }
    return laid;
}

void SdlRenderer::Measure(const engine::DrawItem& item, ItemState& state, int width, int height) {
    SDL_Rect bounds{0, 0, 0, 0};
    if (item.kind == DrawItem::Kind::Image) {
        const Rect& r = item.image.rect;
        bounds = ToSdl(r.x, r.y, r.width, r.height, height);
    } else {
        const Rect& r = item.text.rect;
        const float top = static_cast<float>(height) - (r.y + r.height);
        const auto& pieces = state.text->layout.pieces;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SDL_Rect dst{static_cast<int>(std::lround(r.x + pieces[i].x)),
                         static_cast<int>(std::lround(top + pieces[i].y)), state.text->sizes[i].x,
                         state.text->sizes[i].y};
            bounds = Union(bounds, dst);
        }
    }
    if (item.clipped)
        bounds = Intersect(
            bounds, ToSdl(item.clip.x, item.clip.y, item.clip.width, item.clip.height, height));
    state.bounds = Intersect(bounds, SDL_Rect{0, 0, width, height});
}

void SdlRenderer::DrawChanged(DrawList& list, int width, int height, bool full) {
    full = full || !valid_ || width != drawnWidth_ || height != drawnHeight_ ||
           !(clearColor == drawnClear_);
    drawnWidth_ = width;
    drawnHeight_ = height;
    // Nothing SDL still holds back may land on the pixels painted directly.
    if (painter_) SDL_RenderFlush(renderer_);
    const bool wasValid = valid_ && !full;

    // What each item is now, matched to the item of the same object (and the same place among
    // that object's items) in the last frame. Lists mostly keep their shape from frame to
    // frame, so the match is first looked for at the last match's offset.
    states_.assign(list.size(), ItemState{});
    matched_.assign(drawn_.size(), 0);
    std::vector<SDL_Rect>& damage = report_.damage;
    const long long slack = MergeSlack(width, height);
    damage.clear();
    firstDrawn_.clear();
    bool indexed = false;
    std::ptrdiff_t offset = 0;
    std::size_t latestDrawn = 0;  // highest last-frame index matched so far
    bool anyMatched = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::DrawItem& item = list[i];
        ItemState& state = states_[i];
        state.ordinal = i > 0 && list[i - 1].object == item.object && item.object
                            ? states_[i - 1].ordinal + 1
                            : 0;
        state.textureVersion = TextureVersion(item);
        // The item of the last frame this one continues, if any.
        std::ptrdiff_t j = -1;
        if (wasValid && item.object) {
            const std::ptrdiff_t guess = static_cast<std::ptrdiff_t>(i) + offset;
            auto fits = [&](std::ptrdiff_t k) {
                return k >= 0 && k < static_cast<std::ptrdiff_t>(drawn_.size()) &&
                       !matched_[static_cast<std::size_t>(k)] &&
                       drawn_[static_cast<std::size_t>(k)].object == item.object &&
                       drawnStates_[static_cast<std::size_t>(k)].ordinal == state.ordinal &&
                       drawn_[static_cast<std::size_t>(k)].kind == item.kind;
            };
            if (fits(guess)) {
                j = guess;
            } else {
                if (!indexed) {
                    for (std::size_t k = drawn_.size(); k-- > 0;)
                        if (drawnStates_[k].ordinal == 0) firstDrawn_[drawn_[k].object] = k;
                    indexed = true;
                }
                auto it = firstDrawn_.find(item.object);
                if (it != firstDrawn_.end() &&
                    fits(static_cast<std::ptrdiff_t>(it->second) + state.ordinal))
                    j = static_cast<std::ptrdiff_t>(it->second) + state.ordinal;
            }
            if (j >= 0) offset = j - static_cast<std::ptrdiff_t>(i);
        }
        const engine::DrawItem* old = j >= 0 ? &drawn_[static_cast<std::size_t>(j)] : nullptr;
        const ItemState* oldState = j >= 0 ? &drawnStates_[static_cast<std::size_t>(j)] : nullptr;
        if (item.kind == DrawItem::Kind::Text)
            state.text =
                old && SameTextLayout(old->text, item.text) ? oldState->text : Lay(item.text);
        Measure(item, state, width, height);
        if (!wasValid) continue;
        if (!old) {
            AddDamage(damage, state.bounds, kMaxDamageRects, slack);
            continue;
        }
        matched_[static_cast<std::size_t>(j)] = 1;
        // Drawn before an item it followed last time: wherever the two overlap, the order of
        // their pixels changed.
        const bool reordered = anyMatched && static_cast<std::size_t>(j) < latestDrawn;
        if (!reordered) latestDrawn = static_cast<std::size_t>(j);
        anyMatched = true;
        const bool same = !reordered && SameClip(*old, item) &&
                          state.textureVersion == oldState->textureVersion &&
                          (item.kind == DrawItem::Kind::Image
                               ? SameImage(old->image, item.image)
                               : old->text.rect == item.text.rect && state.text == oldState->text &&
                                     SameTextColours(old->text, item.text));
        if (!same) {
            AddDamage(damage, oldState->bounds, kMaxDamageRects, slack);
            AddDamage(damage, state.bounds, kMaxDamageRects, slack);
        }
    }
    if (wasValid)
        for (std::size_t k = 0; k < drawn_.size(); ++k)
            if (!matched_[k]) AddDamage(damage, drawnStates_[k].bounds, kMaxDamageRects, slack);

    // Repainting most of the target in pieces costs more than repainting it whole.
    long long area = 0;
    for (const auto& r : damage) area += Area(r);
    if (!full && area * 10 > static_cast<long long>(width) * height * 7) full = true;

    report_.full = full;
    report_.itemsDrawn = 0;
    report_.pixels = 0;
    if (full) {
        damage.clear();
        const SDL_Rect all{0, 0, width, height};
        candidates_.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) candidates_[i] = i;
        Repaint(list, all, height, true, 0);
        report_.pixels = Area(all);
    } else {
        // A tall rectangle is repainted in bands a few rows high, so that the layers painted
        // over each other (a board, a cell, a translucent cursor bar) meet in the cache rather
        // than in memory.
        for (const SDL_Rect& d : damage) {
            candidates_.clear();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (Overlap(states_[i].bounds, d)) candidates_.push_back(i);
            const int rows = static_cast<int>(std::max(1LL, bandPixels / std::max(1, d.w)));
            for (int y = d.y; y < d.y + d.h; y += rows)
                Repaint(list, SDL_Rect{d.x, y, d.w, std::min(rows, d.y + d.h - y)}, height, false,
                        0);
            report_.pixels += Area(d);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (full || !damage.empty()) cache_.EndFrame();

    std::swap(drawn_, list);
    std::swap(drawnStates_, states_);
    valid_ = true;
    drawnWidth_ = width;
    drawnHeight_ = height;
    drawnClear_ = clearColor;
}

void SdlRenderer::Repaint(const DrawList& list, const SDL_Rect& area, int height, bool whole,
                          int depth) {
    // The latest opaque fill over all of `area`, or else over at least half of it: what lies
    // under it there is unseen. Below a partial one the rest of the area is looked at again,
    // in up to four pieces around it.
    std::size_t from = candidates_.size();
    SDL_Rect under = area;
    bool found = false;
    for (std::size_t p = candidates_.size(); p-- > 0;) {
        const std::size_t i = candidates_[p];
        if (!OpaqueFill(list[i])) continue;
        const SDL_Rect cover = Intersect(states_[i].bounds, area);
        const bool all =
            cover.x == area.x && cover.y == area.y && cover.w == area.w && cover.h == area.h;
        if (all || (depth < kMaxSplits && Area(cover) * 2 >= Area(area))) {
            from = p;
            under = cover;
            found = true;
            break;
        }
    }
    const SDL_Rect* clip =
        whole && under.w == drawnWidth_ && under.h == drawnHeight_ ? nullptr : &under;
    if (!found) {
        Clear(clip);
        from = 0;
    }
    for (std::size_t p = from; p < candidates_.size(); ++p) {
        const std::size_t i = candidates_[p];
        if (Overlap(states_[i].bounds, under)) DrawItem(list[i], states_[i], height, clip);
    }
    if (under.w == area.w && under.h == area.h) return;
    const int ax1 = area.x + area.w, ay1 = area.y + area.h;
    const int ux1 = under.x + under.w, uy1 = under.y + under.h;
    const SDL_Rect rest[] = {{area.x, area.y, area.w, under.y - area.y},
                             {area.x, uy1, area.w, ay1 - uy1},
                             {area.x, under.y, under.x - area.x, under.h},
                             {ux1, under.y, ax1 - ux1, under.h}};
    for (const SDL_Rect& r : rest)
        if (!Empty(r)) Repaint(list, r, height, false, depth + 1);
}

void SdlRenderer::DrawItem(const engine::DrawItem& item, const ItemState& state, int height,
                           const SDL_Rect* area) {
    // What the item may paint: its mask's rect, within the area being repainted.
    SDL_Rect clip = area ? *area : SDL_Rect{0, 0, drawnWidth_, drawnHeight_};
    if (item.clipped) {
        clip = Intersect(
            clip, ToSdl(item.clip.x, item.clip.y, item.clip.width, item.clip.height, height));
        if (Empty(clip)) return;
    }
    if (!painter_) SDL_RenderSetClipRect(renderer_, item.clipped || area ? &clip : nullptr);
    ++report_.itemsDrawn;
    if (item.kind == DrawItem::Kind::Image)
        DrawImageItem(item.image, height, area, clip);
    else
        DrawTextItem(item.text, *state.text, height, clip);
}

void SdlRenderer::DrawImageItem(const DrawImage& image, int height, const SDL_Rect* area,
                                const SDL_Rect& clip) {
    const Rect& r = image.rect;
    if (painter_ && !image.sprite) {
        if (image.type == ImageType::Tiled && !image.fillCenter) return;
        const Color& c = image.color;
        painter_->Fill(ToSdl(r.x, r.y, r.width, r.height, height), clip, Byte(c.r), Byte(c.g),
                       Byte(c.b), Byte(c.a), true);
        return;
    }
    SDL_Texture* tex =
        image.sprite && !painter_ ? cache_.Get(image.sprite->sharedTexture()) : nullptr;
    if (!tex && !painter_) {
        if (image.type == ImageType::Tiled && !image.fillCenter) return;
        SDL_Rect dst = ToSdl(r.x, r.y, r.width, r.height, height);
        const Color& c = image.color;
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        // An opaque fill needs no blending, which a software renderer does pixel by pixel.
        const bool opaque = Byte(c.a) == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &dst);
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const auto& owner = image.sprite->sharedTexture();
    // Every copy is 1:1, from the texture itself or from its part scaled once to the size drawn.
    auto copy = [&](const SDL_Rect& src, const SDL_Rect& dst) {
        if (dst.w <= 0 || dst.h <= 0 || (area && !Overlap(dst, *area))) return;
        if (painter_) {
            const Color& c = image.color;
            painter_->Copy(
                cache_.GetScaledPixels(owner, src, dst.w, dst.h, painter_->pictureFormat(), Rgb(c)),
                dst, clip, Byte(c.a));
            return;
        }
        if (src.w == dst.w && src.h == dst.h) {
            Tint(tex, image.color);
            SDL_RenderCopy(renderer_, tex, &src, &dst);
            return;
        }
        SDL_Texture* scaled = cache_.GetScaled(owner, src, dst.w, dst.h);
        if (!scaled) return;
        Tint(scaled, image.color);
        SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
    };
    const int texH = image.sprite->texture()->height();
    const Rect& s = image.spriteRect;
    // A sprite rect (y up from the texture's bottom) as SDL texture pixels (y down).
    auto source = [&](float fx, float fy) {
        int x0 = static_cast<int>(std::lround(s.x));
        int w = std::max(1, static_cast<int>(std::lround(s.width * fx)));
        int bottom = static_cast<int>(std::lround(s.y));
        int h = std::max(1, static_cast<int>(std::lround(s.height * fy)));
        return SDL_Rect{x0, texH - bottom - h, w, h};
    };
    if (image.type == ImageType::Sliced) {
        // Nine parts: corners 1:1 in the border's drawn size, edges stretched along their
        // length, the middle stretched or, when solid, filled. Borders wider than the rect
        // shrink in proportion. Edges are rounded once, so the parts meet without a seam.
        const SpriteBorder& sb = image.sprite->border();
        float l = image.slice.left, rt = image.slice.right, bo = image.slice.bottom,
              tp = image.slice.top;
        if (l + rt > r.width && l + rt > 0) {
            const float f = r.width / (l + rt);
            l *= f, rt *= f;
        }
        if (bo + tp > r.height && bo + tp > 0) {
            const float f = r.height / (bo + tp);
            bo *= f, tp *= f;
        }
        const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
        const float ys[4] = {r.y, r.y + bo, r.y + r.height - tp, r.y + r.height};
        const float us[4] = {s.x, s.x + sb.left, s.x + s.width - sb.right, s.x + s.width};
        const float vs[4] = {s.y, s.y + sb.bottom, s.y + s.height - sb.top, s.y + s.height};
        auto px = [](float v) { return static_cast<int>(std::lround(v)); };
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int x0 = px(xs[i]), x1 = px(xs[i + 1]);
                const int y0 = height - px(ys[j + 1]), y1 = height - px(ys[j]);
                const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
                if (dst.w <= 0 || dst.h <= 0) continue;
                if (i == 1 && j == 1) {
                    if (!image.fillCenter) continue;
                    if (image.solidCenter) {
                        const Color& c = image.color;
                        if (painter_) {
                            painter_->Fill(dst, clip, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a),
                                           true);
                        } else {
                            SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b),
                                                   Byte(c.a));
                            SDL_RenderFillRect(renderer_, &dst);
                        }
                        continue;
                    }
                }
                const int u0 = px(us[i]), u1 = px(us[i + 1]);
                const int v0 = texH - px(vs[j + 1]), v1 = texH - px(vs[j]);
                if (u1 <= u0 || v1 <= v0) continue;
                copy(SDL_Rect{u0, v0, u1 - u0, v1 - v0}, dst);
            }
        return;
    }
    const float tw = image.tileSize.x, th = image.tileSize.y;
    const bool tiled = image.type == ImageType::Tiled && tw > 0 && th > 0;
    if (!tiled || (r.width / tw) * (r.height / th) > 65536.0f) {
        copy(source(1, 1), ToSdl(r.x, r.y, r.width, r.height, height));
        return;
    }
    if (!image.fillCenter) return;
    // Tiles from the lower-left corner; the last column and row show the sprite's lower-left.
    // Tile k starts at k × the tile size (not a running sum), so that a repaint of part of the
    // image places every tile where a whole drawing does; tiles wholly outside it are skipped.
    int kx0 = 0, ky0 = 0;
    int kx1 = static_cast<int>(std::ceil(r.width / tw)) + 1;
    int ky1 = static_cast<int>(std::ceil(r.height / th)) + 1;
    if (area) {
        const float ax0 = static_cast<float>(area->x), ax1 = static_cast<float>(area->x + area->w);
        const float ay0 = static_cast<float>(height - area->y - area->h);
        const float ay1 = static_cast<float>(height - area->y);
        kx0 = std::max(kx0, static_cast<int>(std::floor((ax0 - r.x) / tw)) - 1);
        kx1 = std::min(kx1, static_cast<int>(std::ceil((ax1 - r.x) / tw)) + 1);
        ky0 = std::max(ky0, static_cast<int>(std::floor((ay0 - r.y) / th)) - 1);
        ky1 = std::min(ky1, static_cast<int>(std::ceil((ay1 - r.y) / th)) + 1);
    }
    for (int ky = ky0; ky < ky1; ++ky) {
        const float y = static_cast<float>(ky) * th;
        if (!(y < r.height - 0.001f)) break;
        const float fy = std::min(1.0f, (r.height - y) / th);
        for (int kx = kx0; kx < kx1; ++kx) {
            const float x = static_cast<float>(kx) * tw;
            if (!(x < r.width - 0.001f)) break;
            const float fx = std::min(1.0f, (r.width - x) / tw);
            copy(source(fx, fy), ToSdl(r.x + x, r.y + y, tw * fx, th * fy, height));
        }
    }
}

void SdlRenderer::DrawTextItem(const DrawText& text, const LaidText& laid, int height,
                               const SDL_Rect& clip) {
    const Rect& r = text.rect;
    const float left = r.x;
    const float top = static_cast<float>(height) - (r.y + r.height);
    const bool mono = FontLibrary::IsMonospace(text.font.family);
    for (const auto& piece : laid.layout.pieces) {
        int w = 0, h = 0;
        const int x = static_cast<int>(std::lround(left + piece.x));
        const int y = static_cast<int>(std::lround(top + piece.y));
        const Color& c = PieceColour(text, piece);
        if (painter_) {
            SDL_Surface* glyphs =
                cache_.GetTextPixels(piece.text, text.pixelSize, piece.bold, piece.italic, &w, &h,
                                     mono, painter_->pictureFormat(), Rgb(c));
            painter_->Copy(glyphs, SDL_Rect{x, y, w, h}, clip, Byte(c.a));
            continue;
        }
        SDL_Texture* t =
            cache_.GetText(piece.text, text.pixelSize, piece.bold, piece.italic, &w, &h, mono);
        if (!t) continue;
        Tint(t, c);
        SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
}

Vector2 SdlTextMeasurer::Measure(const std::vector<TextRun>& runs, const Font& font, int pixelSize,
                                 float wrapWidth, float lineSpacing) {
    auto layout = LayoutText(BlockFor(runs, pixelSize, wrapWidth, 0, TextAnchor::UpperLeft,
                                      wrapWidth > 0, false, lineSpacing, font),
                             fonts_);
    return {layout.width, layout.height};
}

}  // namespace engine
