#pragma once
// DrawList holds a frame as the texture backend composes it: opaque fills and 1:1 texture
// copies, each with the frame pixels it may touch. A pixel's colour depends only on the draws
// that touch it, in their order, so comparing two frames' lists tells where their pictures can
// differ: Damage gives a few rects covering every such pixel, and a frame redraws only those;
// within them, Visible leaves out what opaque draws cover and Unchanged finds what stood still.
// Use: auto rects = DrawList::Damage(last, now, 16); for (auto& r : rects) redraw(r);

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

struct DrawOp {
    enum class Kind : uint8_t { Fill, Copy };
    Kind kind = Kind::Fill;
    bool blend = false;
    uint64_t look = 0;               // Fill: its colour; Copy: the id of the texture's look
    SDL_Texture* texture = nullptr;  // Copy: drawn from, not compared (the look says what it holds)
    SDL_Rect src{};                  // Copy: the part of the texture
    int dx = 0, dy = 0;              // Copy: where that part's top-left lands
    SDL_Rect bounds{};               // the frame pixels it touches: its rect within the clip

    // Draws that touch the same pixels with the same colours.
    [[nodiscard]] bool Same(const DrawOp& o) const;
    [[nodiscard]] uint64_t Hash() const;
};

namespace DrawList {

// Which draws of two frames are the same and keep their order: `then[j]`, the draw of the frame
// before that draw j now is (SIZE_MAX: it appeared, changed or moved past one it overlaps);
// `lost[i]`, whether draw i of the frame before has no such draw now.
struct Matches {
    std::vector<size_t> then;
    std::vector<char> lost;
};

// At most `maxRects` rects covering every pixel whose draws differ between `before` and
// `after`: draws that appeared, vanished, changed, or moved past one they overlap; `matches`,
// when given, is filled.
std::vector<SDL_Rect> Damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                             int maxRects, Matches* matches = nullptr);
// Parts of `area` that show the same as the frame before, so the picture kept there stands:
// each under an opaque draw that stayed, over which every draw stayed too.
void Unchanged(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after, const Matches& matches,
               const SDL_Rect& area, std::vector<SDL_Rect>& out);
// Whether `outer` holds all of `inner`.
bool Holds(const SDL_Rect& outer, const SDL_Rect& inner);

// A part of a draw to replay: `rect` of ops[op]. A blended copy that lands on one opaque fill
// alone names it in `onto`: the look blended over that colour beforehand may be copied as it is.
struct Piece {
    size_t op;
    SDL_Rect rect;
    size_t onto = SIZE_MAX;
};

// The parts of `ops` that show in `area`, in draw order, into `out` (cleared): each draw's rect
// within the area less what the opaque draws after it cover there. Replaying them gives the
// pixels replaying every draw does, as a covered pixel shows only the draws from its cover on.
// Only the draws from `from` up to `to` count (the caller has the picture of those before), and
// nothing is drawn within `keep`.
void Visible(const std::vector<DrawOp>& ops, const SDL_Rect& area, std::vector<Piece>& out, size_t from = 0,
             size_t to = SIZE_MAX, const std::vector<SDL_Rect>* keep = nullptr);
// The last opaque draw from `from` on that holds all of `area` (`from` when none does): what the
// area shows starts there.
size_t Base(const std::vector<DrawOp>& ops, const SDL_Rect& area, size_t from = 0, size_t to = SIZE_MAX);
// Adds `r` to `rects`, merging it with those it overlaps or nearly fills a box with, and with
// the one it grows least while there would be more than `maxRects`.
void Merge(std::vector<SDL_Rect>& rects, SDL_Rect r, int maxRects);

}  // namespace DrawList
}  // namespace engine
