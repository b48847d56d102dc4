// The recycled row list of the friend screens: one scroll movement over a long list (the rows it
// moves are re-placed, never made), and a refill from the top, for pools of 7 and 9 rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "screens/social/list/RecycledRowList.h"

namespace {

constexpr float kRowHeight = 200;
constexpr float kWindow = 1000;

// Rows that only keep their place, as the list's bookkeeping sees them.
class Rows : public game::RecycledRowList::Rows {
  public:
    Rows(int pool, int count) : y_(pool, 0), count_(count) {}
    void PlaceRow(int pool, int /*data*/, int target, int step) override {
        y_[pool] = (target < 0 ? 0 : y_[target]) + static_cast<float>(step);
    }
    [[nodiscard]] bool HasEntry(int data) const override { return data >= 0 && data < count_; }
    [[nodiscard]] bool IsRowVisible(int pool) const override {
        const float center = y_[pool] + scroll;
        return center + kRowHeight / 2 > -kRowHeight / 2 - kWindow &&
               center - kRowHeight / 2 < -kRowHeight / 2;
    }
    void SetDottedLine(int, bool) override {}
    float scroll = 0;

  private:
    std::vector<float> y_;
    int count_;
};

void BM_ScrollMovement(benchmark::State& state) {
    const int pool = static_cast<int>(state.range(0));
    const int count = 5000;
    Rows rows(pool, count);
    game::RecycledRowList list(rows, {-200, 200, true});
    list.SetPoolSize(pool);
    list.Fill(count);
    const float limit = kRowHeight * count - kWindow;
    float direction = 37;
    for (auto _ : state) {
        if (rows.scroll + direction > limit || rows.scroll + direction < 0) direction = -direction;
        rows.scroll += direction;
        list.OnMove(direction);
    }
    benchmark::DoNotOptimize(list.Front());
}
BENCHMARK(BM_ScrollMovement)->Arg(7)->Arg(9);

void BM_Refill(benchmark::State& state) {
    const int pool = static_cast<int>(state.range(0));
    Rows rows(pool, 5000);
    game::RecycledRowList list(rows, {-200, 200, true});
    list.SetPoolSize(pool);
    for (auto _ : state) list.Fill(5000);
    benchmark::DoNotOptimize(list.Back());
}
BENCHMARK(BM_Refill)->Arg(7)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
