#include "engine/render/DrawList.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t Pack(const SDL_Rect& r) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.y)) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 48) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(r.h)) << 16);
}

// Merging two rects is worth up to this many extra pixels: each rect redrawn costs a pass over
// the frame's draws, about what filling this many pixels does.
constexpr int64_t kSlack = 8192;

// An opaque draw smaller than this within an area isn't cut out of those under it: the pieces
// it would leave cost more draw calls than the pixels it saves.
constexpr int64_t kCoverMin = 1024;
// A draw cut into more pieces than this is drawn as it is left.
constexpr size_t kMaxPieces = 8;
// An opaque draw holding less of an area than this isn't looked at for a part that stands
// unchanged (nor is a part of a quarter of that kept); at most this many parts are kept.
constexpr int64_t kKeptMin = 16384;
constexpr size_t kMaxKept = 8;
// A blended piece at least this large is worth a look of its own blended onto the fill under it:
// an opaque copy costs about a third of blending.
constexpr int64_t kOntoMin = 4096;

bool Opaque(const DrawOp& op) {
    return op.kind == DrawOp::Kind::Fill || !op.blend;
}

SDL_Rect Within(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{};
}

// Replaces the pieces from `from` on by what of them `cover` leaves: bands above and below its
// rows, then beside it.
void Subtract(std::vector<DrawList::Piece>& pieces, size_t from, const SDL_Rect& cover) {
    for (size_t k = from; k < pieces.size();) {
        const SDL_Rect p = pieces[k].rect;
        const SDL_Rect in = Within(p, cover);
        if (in.w <= 0 || in.h <= 0) {
            ++k;
            continue;
        }
        const size_t op = pieces[k].op;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
        const SDL_Rect left[] = {{p.x, p.y, p.w, in.y - p.y},
                                 {p.x, in.y + in.h, p.w, p.y + p.h - in.y - in.h},
                                 {p.x, in.y, in.x - p.x, in.h},
                                 {in.x + in.w, in.y, p.x + p.w - in.x - in.w, in.h}};
        for (const SDL_Rect& r : left)
            if (r.w > 0 && r.h > 0) pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(k++), {op, r});
    }
}

}  // namespace

bool DrawOp::Same(const DrawOp& o) const {
    if (kind != o.kind || look != o.look || !SameRect(bounds, o.bounds)) return false;
    if (kind == Kind::Fill) return true;
    return blend == o.blend && dx == o.dx && dy == o.dy && SameRect(src, o.src);
}

uint64_t DrawOp::Hash() const {
    uint64_t h = Mix(static_cast<uint64_t>(kind) << 1 | static_cast<uint64_t>(blend), look);
    h = Mix(h, Pack(bounds));
    if (kind == Kind::Copy)
        h = Mix(Mix(h, Pack(src)),
                static_cast<uint64_t>(static_cast<uint32_t>(dx)) << 32 | static_cast<uint32_t>(dy));
    return h;
}

namespace DrawList {

bool Holds(const SDL_Rect& b, const SDL_Rect& r) {
    return b.x <= r.x && b.y <= r.y && b.x + b.w >= r.x + r.w && b.y + b.h >= r.y + r.h;
}

size_t Base(const std::vector<DrawOp>& ops, const SDL_Rect& area, size_t from, size_t to) {
    for (size_t i = std::min(to, ops.size()); i-- > from;)
        if (Opaque(ops[i]) && Holds(ops[i].bounds, area)) return i;
    return from;
}

void Visible(const std::vector<DrawOp>& ops, const SDL_Rect& area, std::vector<Piece>& out, size_t from,
             size_t to, const std::vector<SDL_Rect>* keep) {
    out.clear();
    const size_t end = std::min(to, ops.size());
    // Nothing under the last opaque draw that covers the whole area shows.
    const size_t start = Base(ops, area, from, end);
    struct Cover {
        size_t op;
        SDL_Rect rect;
    };
    thread_local std::vector<Cover> covers;
    covers.clear();
    for (size_t i = start + 1; i < end; ++i) {
        if (!Opaque(ops[i])) continue;
        const SDL_Rect r = Within(ops[i].bounds, area);
        if (Area(r) >= kCoverMin) covers.push_back({i, r});
    }
    size_t firstAbove = 0;  // the first cover drawn after the draw at hand
    for (size_t i = start; i < end; ++i) {
        const SDL_Rect r = Within(ops[i].bounds, area);
        if (r.w <= 0 || r.h <= 0) continue;
        while (firstAbove < covers.size() && covers[firstAbove].op <= i) ++firstAbove;
        const size_t first = out.size();
        out.push_back({i, r});
        if (keep)
            for (const SDL_Rect& k : *keep) Subtract(out, first, k);
        for (size_t c = firstAbove; c < covers.size() && out.size() > first; ++c) {
            if (out.size() - first > kMaxPieces) break;
            Subtract(out, first, covers[c].rect);
        }
        if (ops[i].kind != DrawOp::Kind::Copy || !ops[i].blend) continue;
        for (size_t k = first; k < out.size(); ++k) {
            const SDL_Rect p = out[k].rect;
            if (Area(p) < kOntoMin) continue;
            // The draw under it nearest: a fill holding all of it means one colour there.
            for (size_t j = i; j-- > start;) {
                const SDL_Rect& b = ops[j].bounds;
                if (Within(b, p).w <= 0) continue;
                if (ops[j].kind == DrawOp::Kind::Fill && Holds(b, p)) out[k].onto = j;
                break;
            }
        }
    }
}

void Merge(std::vector<SDL_Rect>& rects, SDL_Rect r, int maxRects) {
    if (r.w <= 0 || r.h <= 0) return;
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (Area(Union(rects[i], r)) > Area(rects[i]) + Area(r) + kSlack) continue;
            r = Union(rects[i], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
        if (merged) continue;  // grown: it may now be worth merging with another
        if (static_cast<int>(rects.size()) < std::max(maxRects, 1)) break;
        size_t best = 0;
        int64_t cost = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i) {
            const int64_t c = Area(Union(rects[i], r)) - Area(rects[i]) - Area(r);
            if (c < cost) cost = c, best = i;
        }
        r = Union(rects[best], r);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best));
    }
    rects.push_back(r);
}

std::vector<SDL_Rect> Damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                             int maxRects, Matches* matches) {
    std::vector<SDL_Rect> out;
    const size_t n = before.size(), m = after.size();
    size_t head = 0;
    while (head < n && head < m && before[head].Same(after[head])) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && before[n - 1 - tail].Same(after[m - 1 - tail])) ++tail;
    const size_t bEnd = n - tail, aEnd = m - tail;
    if (matches) {
        matches->then.assign(m, SIZE_MAX);
        matches->lost.assign(n, 1);
        for (size_t j = 0; j < head; ++j) matches->then[j] = j, matches->lost[j] = 0;
        for (size_t t = 0; t < tail; ++t) matches->then[m - 1 - t] = n - 1 - t, matches->lost[n - 1 - t] = 0;
    }
    if (head == bEnd && head == aEnd) return out;

    // Each draw of the frame before, by its hash, in order; a draw now takes the first unused one
    // that is the same.
    struct Bucket {
        std::vector<size_t> at;
        size_t next = 0;
    };
    std::unordered_map<uint64_t, Bucket> byHash;
    byHash.reserve(bEnd - head);
    for (size_t i = head; i < bEnd; ++i) byHash[before[i].Hash()].at.push_back(i);
    std::vector<char> used(bEnd - head, 0);
    struct Match {
        size_t now, then;
    };
    std::vector<Match> matched;
    for (size_t j = head; j < aEnd; ++j) {
        const auto it = byHash.find(after[j].Hash());
        size_t found = SIZE_MAX;
        if (it != byHash.end()) {
            Bucket& b = it->second;
            while (b.next < b.at.size() && used[b.at[b.next] - head]) ++b.next;
            for (size_t k = b.next; k < b.at.size(); ++k) {
                const size_t i = b.at[k];
                if (!used[i - head] && before[i].Same(after[j])) {
                    found = i;
                    break;
                }
            }
        }
        if (found == SIZE_MAX) {
            Merge(out, after[j].bounds, maxRects);  // new or changed
            continue;
        }
        used[found - head] = 1;
        matched.push_back({j, found});
    }
    for (size_t i = head; i < bEnd; ++i)
        if (!used[i - head]) Merge(out, before[i].bounds, maxRects);  // gone or changed

    // Draws found in both frames keep their pictures where they keep their order: the longest run
    // of matches in the same order stays, every other one moved past some draws and is redrawn.
    std::vector<size_t> tails;  // index into `matched` of the smallest end of a run of each length
    std::vector<size_t> prev(matched.size(), SIZE_MAX);
    for (size_t k = 0; k < matched.size(); ++k) {
        const auto pos = std::lower_bound(tails.begin(), tails.end(), matched[k].then,
                                          [&](size_t t, size_t then) { return matched[t].then < then; });
        if (pos != tails.begin()) prev[k] = *(pos - 1);
        if (pos == tails.end())
            tails.push_back(k);
        else
            *pos = k;
    }
    std::vector<char> keeps(matched.size(), 0);
    for (size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = prev[k]) keeps[k] = 1;
    for (size_t k = 0; k < matched.size(); ++k) {
        if (keeps[k]) {
            if (matches) matches->then[matched[k].now] = matched[k].then, matches->lost[matched[k].then] = 0;
            continue;
        }
        Merge(out, after[matched[k].now].bounds, maxRects);
    }
    return out;
}

void Unchanged(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after, const Matches& matches,
               const SDL_Rect& area, std::vector<SDL_Rect>& out) {
    out.clear();
    thread_local std::vector<Piece> parts;
    for (size_t c = 0; c < after.size() && out.size() < kMaxKept; ++c) {
        if (!Opaque(after[c]) || matches.then[c] == SIZE_MAX) continue;
        const SDL_Rect r = Within(after[c].bounds, area);
        if (Area(r) < kKeptMin) continue;
        // Its rect less what draws over it that changed touch, now or in the frame before, and
        // less the parts found already, so none is counted twice.
        parts.assign(1, {c, r});
        const auto cut = [&](const SDL_Rect& b) {
            if (Within(b, r).w > 0) Subtract(parts, 0, b);
            return parts.size() <= kMaxPieces;
        };
        bool whole = true;
        for (size_t i = c + 1; i < after.size() && whole && !parts.empty(); ++i)
            if (matches.then[i] == SIZE_MAX) whole = cut(after[i].bounds);
        for (size_t i = matches.then[c] + 1; i < before.size() && whole && !parts.empty(); ++i)
            if (matches.lost[i]) whole = cut(before[i].bounds);
        for (size_t k = 0; k < out.size() && whole && !parts.empty(); ++k) whole = cut(out[k]);
        if (!whole) continue;  // cut up too finely to be worth it
        for (const Piece& p : parts)
            if (Area(p.rect) >= kKeptMin / 4 && out.size() < kMaxKept) out.push_back(p.rect);
    }
}

}  // namespace DrawList
}  // namespace engine
