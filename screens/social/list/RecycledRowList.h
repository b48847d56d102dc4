#pragma once
// RecycledRowList slides a fixed pool of row objects over a longer data list while the player
// scrolls: each pool row holds a data index and its neighbours in display order, and a row that
// has left the view at one end is moved to the other end with the data index one beyond. The
// list itself only keeps indices; the screen that owns it places, fills and tests its rows through
// `Rows`. The friend ranking list, the friend chooser, the boast list and the account lists use
// it with their own row steps. Owned by its screen; it must not outlive the `Rows` it was given.
// Use: RecycledRowList list(rows, {-200, 200}); list.SetPoolSize(8); list.Fill(count);
//      scrollView->onPositionChanged.push_back([&](Vec2) { list.OnMove(dy); });

#include <vector>

namespace game {

class RecycledRowList {
  public:
    // What the owning screen does for the list.
    class Rows {
      public:
        virtual ~Rows() = default;
        // Fills pool row `pool` from data entry `data` and places it against pool row `target`
        // (-1: the list's default anchor) with the vertical step; a row without an entry hides.
        virtual void PlaceRow(int pool, int data, int target, int step) = 0;
        [[nodiscard]] virtual bool HasEntry(int data) const = 0;
        // Whether the row shows inside the list's clip region (a hidden row does not).
        [[nodiscard]] virtual bool IsRowVisible(int pool) const = 0;
        virtual void SetDottedLine(int pool, bool shown) = 0;
        // After a row was placed: the scroll view recomputes its content bounds.
        virtual void OnRowPlaced() {}
    };

    struct srdSteps {
        int Below = -200;  // a row placed after its target
        int Above = 200;   // a row placed before its target
        // The boast list keeps the underline where it was on a backward move.
        bool DottedLineOnBackward = true;
        // The achievement list also keeps a row while its neighbour on the inner side (the next
        // row going forward, the previous going backward) still shows.
        bool InnerNeighbourHidden = false;
    };

    struct srdRow {
        int DataIndex = -1;
        int PrevIndex = -1;
        int NextIndex = -1;
    };

    RecycledRowList(Rows& rows, srdSteps steps) : rows_(rows), steps_(steps) {}

    // The pool size is the row count of the screen's template, read once.
    void SetPoolSize(int itPoolSize);
    // Fills every row from the top for `itCount` entries, the first row showing entry `itFirst`
    // (a list may open further down; the entries before it come back as the player scrolls up).
    void Fill(int itCount, int itFirst = 0);
    // One reported scroll movement: positive moves rows out at the top (forward).
    void OnMove(float flOffsetY);

    [[nodiscard]] int PoolSize() const { return static_cast<int>(rowList_.size()); }
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] int Front() const { return front_; }
    [[nodiscard]] int Back() const { return back_; }
    [[nodiscard]] const srdRow& Row(int itPool) const {
        return rowList_.at(static_cast<std::size_t>(itPool));
    }
    // The pool rows in display order, front to back (empty without entries).
    [[nodiscard]] std::vector<int> DisplayOrder() const;

  private:
    void Place(int pool, int target, int data, int prev, int next, bool forward);
    // Each returns whether the next row may be tried.
    bool MoveForward(int pool);
    bool MoveBackward(int pool);
    void DottedLine(bool shown);
    [[nodiscard]] bool InnerNeighbourHidden(int neighbour) const;

    Rows& rows_;
    srdSteps steps_;
    std::vector<srdRow> rowList_;
    int front_ = -1;
    int back_ = -1;
    int count_ = 0;
};

}  // namespace game
