#pragma once
// SoftRaster is the CPU rasterising of the looks SdlTextureRenderer keeps as textures: shape
// outlines, even-odd polygon filling by pixel centres, text lines as coverage masks, and the
// text layout (wrapping, alignment, line positions). A Raster paints source-over into a
// transparent ARGB8888 surface.
// Use: SoftRaster::Raster r(surface); r.Polygon({&ring}, colour);

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontCatalog.h"
#include "engine/render/Renderer.h"

namespace engine::SoftRaster {

// A coordinate as a whole pixel, held at +-2^24 far outside any surface (NaN at 0).
int Pixel(float value);
SDL_Color ToSdl(Color c);
// Starts SDL_ttf once; false (logged) when it can't.
bool EnsureTtf();

// Outline of a shape as a ring of points around the rect's centre (every shape is star-shaped
// about it).
std::vector<SDL_FPoint> Outline(ShapeKind kind, float x, float y, float w, float h, float radius,
                                int segments);
// Turns the points about (cx, cy); positive degrees turn counter-clockwise on screen.
void Rotate(std::vector<SDL_FPoint>& pts, float cx, float cy, float degrees);
// The rings of a shape in the pixel rect (x, y, w, h), `scale` pixels a design unit: the inner
// (fill) ring and, when it has a border, the outer one.
struct ShapeRings {
    std::vector<SDL_FPoint> inner, outer;
    bool border = false;
};
ShapeRings RingsOf(const Shape& shape, float x, float y, float w, float h, float scale);
// The quad a line of `width` pixels covers.
std::vector<SDL_FPoint> LineQuad(SDL_FPoint a, SDL_FPoint b, float width);

struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, end exclusive
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// A line of text rendered once: its coverage, row by row.
struct TextMask {
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;
};
// Lines rendered once per font and size; past a bound the cache starts over, so changing texts
// can't grow it forever.
class MaskCache {
  public:
    [[nodiscard]] const TextMask* Get(TTF_Font* font, const std::string& fontKey, const std::string& line);
    [[nodiscard]] size_t Count() const { return masks_.size(); }
    void Clear() { masks_.clear(); }

  private:
    std::unordered_map<std::string, TextMask> masks_;
};

class Raster {
  public:
    explicit Raster(SDL_Surface* surface);
    void ResetClip();
    Clip& ClipRect() { return clip_; }
    [[nodiscard]] const Clip& ClipRect() const { return clip_; }

    void Span(int y, int x0, int x1, SDL_Color c);
    // Fills pixels whose centres lie inside the rings by the even-odd rule: one ring is a polygon,
    // an outer and an inner ring together are the band between them.
    void Polygon(std::initializer_list<const std::vector<SDL_FPoint>*> rings, SDL_Color c);
    // A shape's border and fill, from RingsOf.
    void Shape(const ShapeRings& rings, SDL_Color fill, SDL_Color border);
    void Coverage(const TextMask& e, int left, int top, SDL_Color c);

  private:
    struct Edge {
        float top, bottom, x, slope;  // x at `top`, and its change per pixel row
    };
    [[nodiscard]] uint32_t* Row(int y) const;

    SDL_Surface* surface_;
    Clip clip_;
    std::vector<Edge> edges_;
    std::vector<float> crossings_;
};

// Fonts opened per file and pixel size, faults logged once.
class FontShelf {
  public:
    FontShelf();
    ~FontShelf();
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;
    [[nodiscard]] TTF_Font* Font(const std::string& file, int px);
    void ReportOnce(const std::string& key, const std::string& line);
    // LineWidth of a font this shelf opened, remembered: labels measure their text letter by
    // letter each time they lay it out, and a wrapped text is measured on every draw.
    [[nodiscard]] float Width(TTF_Font* font, std::string_view line, float spacing);

  private:
    // A font file's bytes, mapped read-only while the shelf lives (none when it can't be read).
    class MappedFile {
      public:
        explicit MappedFile(const std::string& file);
        ~MappedFile();
        MappedFile(MappedFile&& other) noexcept;
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        MappedFile& operator=(MappedFile&&) = delete;
        [[nodiscard]] const void* Data() const { return data_; }
        [[nodiscard]] size_t Size() const { return size_; }

      private:
        void* data_ = nullptr;
        size_t size_ = 0;
    };

    bool ttf_ = false;
    std::map<std::string, MappedFile> files_;  // the fonts' source, each file read once
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    std::unordered_map<std::string, float> widths_;
    std::string widthKey_;
};

// The font a style draws with at scale sy, and a key naming its file and pixel size; font is
// nullptr when none opens.
struct FontChoice {
    TTF_Font* font = nullptr;
    std::string key;
};
FontChoice ChooseFont(FontShelf& shelf, const FontCatalog& catalog, const TextStyle& style, float sy);
// What stands for text when no font opens: a thin frame where it would be, so the layout reads.
Shape NoFontFrame(Color color);
// An image file as ARGB8888; nullptr (logged) when it can't be loaded.
SDL_Surface* LoadImage(const std::string& file);
// Writes `frame` as a PNG, logging either way.
bool SavePng(SDL_Surface* frame, const std::string& file);

// Width in pixels of one line, with `spacing` pixels added between letters.
float LineWidth(TTF_Font* font, std::string_view line, float spacing);
// Size the text takes in design units at scale (sx, sy).
Vec2 MeasureText(FontShelf& shelf, FontCatalog& catalog, std::string_view text, const TextStyle& style,
                 float maxWidth, float sx, float sy);

// Lays out `text` in the pixel box (x, y, w, h): `width` gives a piece's width in pixels as
// drawn (< 0 when it can't be drawn), `draw` draws it with its top-left at a pixel position. A
// piece is a whole line, or a letter when letters are spaced. Lines are measured by `shelf`,
// which opened `font`.
void LayOutText(FontShelf& shelf, TTF_Font* font, std::string_view text, const SDL_FRect& box,
                const TextStyle& style, bool wrap, float sx, float sy,
                const std::function<float(const std::string& piece)>& width,
                const std::function<void(const std::string& piece, float x, float y)>& draw);
// How far outline and shadow copies are offset, in pixels.
float EffectOffset(float sy);

}  // namespace engine::SoftRaster
