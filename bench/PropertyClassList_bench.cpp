// Deleting and moving the ticked rows of a property class list of 10^4 to 10^5 rows: each stays
// one pass over the rows.
#include "app/properties/CPropertyRegistry.h"
#include "app/properties/PropertyLists.h"

#include <benchmark/benchmark.h>

namespace {

// Rows cycling through the registry's classes; every third row ticked.
std::unique_ptr<PropertyClassListModel> makeList(int rows)
{
    auto list = MakePropertyClassList();
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    const int classes = static_cast<int>(registry.m_prototypes.size());
    for (int i = 0; i < rows; ++i) {
        // The list starts empty, so the row appended here has index i, which the tick below relies
        // on. Rows 1, 4, 7 and so on are ticked; row 0 is not, which leaves the first ticked row
        // space to move up. The registry must hold at least one class, or i % classes divides by
        // zero.
        AppendPropertyItem(*list, registry.m_prototypes[static_cast<std::size_t>(i % classes)].get());
        if (i % 3 == 1)
            list->setChecked(i, true);
    }
    return list;
}

void BM_DeleteCheckedItems(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Deleting uses up the ticked rows, so each pass needs a new list, built off the clock.
        // The list's destruction at the end of the pass is timed.
        state.PauseTiming();
        auto list = makeList(rows);
        state.ResumeTiming();
        DeleteCheckedItems(*list);
        benchmark::DoNotOptimize(list->count());
    }
    state.SetComplexityN(rows);
}

void BM_MoveCheckedItems(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Moving removes no rows, so one list serves all passes; each pass times two moves.
    auto list = makeList(rows);
    for (auto _ : state) {
        MoveCheckedItemsUp(*list);
        MoveCheckedItemsDown(*list);
    }
    state.SetComplexityN(rows);
}

void BM_RenumberItems(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto list = makeList(rows);
    for (auto _ : state)
        RenumberItems(*list, 0);
    state.SetComplexityN(rows);
}

// The multiplier must come before Range(), which applies it at once; the sizes are 10000 and
// 100000.
BENCHMARK(BM_DeleteCheckedItems)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MoveCheckedItems)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RenumberItems)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
