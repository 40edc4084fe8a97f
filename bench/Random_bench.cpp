/*
 * Times single draws from one generator that carries on across iterations.
 */
#include "bx/model/support/Random.h"

#include <benchmark/benchmark.h>

static void BM_RandomNext(benchmark::State& state)
{
    bx::Random random;
    for (auto _ : state)
        benchmark::DoNotOptimize(random.next());
}
BENCHMARK(BM_RandomNext);
