// The XML form of large spaces with their graph views, each case in a fresh child process so that
// its peak memory (getrusage's ru_maxrss) is its own: the save, the load, and TinyXML's parse of the
// whole file alone on the same file, side by side.
//
// The spaces come from `layout_run generate N uniform DIR/vN.bx DIR/eN.txt` with DIR taken from
// BX_XML_BENCH_DIR (default /tmp); a case whose file is missing is skipped. The save writes
// DIR/vN.bxx, which the other cases read.
#include "tests/support/GraphViewTestWorld.h"

#include "bx/model/files/XmlSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

namespace {

std::string spacePath(long n, const char* extension)
{
    const char* dir = std::getenv("BX_XML_BENCH_DIR");
    return std::string(dir ? dir : "/tmp") + "/v" + std::to_string(n) + extension;
}

// The resident size now, in bytes.
double residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

struct Measure {
    double seconds = 0;
    double peakBytes = 0;
    double beforeBytes = 0;  // resident before the timed step (the model, for a save)
    int failed = 0;
};

// Runs prepare() and then the timed step() in a child process and returns its measures.
Measure inChild(const std::function<void()>& prepare, const std::function<void()>& step)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {0, 0, 0, 1};
    const pid_t child = fork();
    if (child == 0) {
        Measure measure;
        try {
            prepare();
            measure.beforeBytes = residentBytes();
            const auto start = std::chrono::steady_clock::now();
            step();
            measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            measure.failed = 1;
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        measure.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
        [[maybe_unused]] const auto written = write(pipeEnds[1], &measure, sizeof measure);
        _exit(0);
    }
    close(pipeEnds[1]);
    Measure measure;
    if (read(pipeEnds[0], &measure, sizeof measure) != static_cast<ssize_t>(sizeof measure))
        measure.failed = 1;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return measure;
}

void report(benchmark::State& state, const Measure& measure, const std::string& file)
{
    if (measure.failed) {
        state.SkipWithError("the child failed");
        return;
    }
    state.SetIterationTime(measure.seconds);
    state.counters["peak_MB"] = measure.peakBytes / 1e6;
    state.counters["before_MB"] = measure.beforeBytes / 1e6;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

struct World {
    bx::ViewFactories factories;
    bx::FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    bx::FormalProperties vertexViewSchema, edgeViewSchema;
    bx::Space space{&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema};
    bx::test::TestGraphView view{&vertexViewSchema, &edgeViewSchema};
    World() { view.space = &space; }
};

// Each child makes its world on the heap and leaves it to _exit: the measures end with the step.
void BM_SaveXmlWithView(benchmark::State& state)
{
    const std::string text = spacePath(state.range(0), ".bx"), xml = spacePath(state.range(0), ".bxx");
    if (!std::filesystem::exists(text)) {
        state.SkipWithError(("no " + text + ": make it with layout_run generate").c_str());
        return;
    }
    for (auto _ : state) {
        World* world = nullptr;
        report(state,
               inChild([&] { world = new World, world->space.loadText(text, &world->view); },
                       [&] { world->space.saveXml(xml, &world->view); }),
               xml);
    }
}

void BM_LoadXmlWithView(benchmark::State& state)
{
    const std::string xml = spacePath(state.range(0), ".bxx");
    if (!std::filesystem::exists(xml)) {
        state.SkipWithError(("no " + xml + ": run the save case first").c_str());
        return;
    }
    for (auto _ : state) {
        World* world = nullptr;
        report(state, inChild([&] { world = new World; }, [&] { world->space.loadXml(xml, &world->view); }), xml);
    }
}

// The peer: TinyXML reads and parses the whole file, nothing else.
void BM_TinyXmlWholeParse(benchmark::State& state)
{
    const std::string xml = spacePath(state.range(0), ".bxx");
    if (!std::filesystem::exists(xml)) {
        state.SkipWithError(("no " + xml + ": run the save case first").c_str());
        return;
    }
    for (auto _ : state) {
        TiXmlDocument* document = nullptr;
        report(state,
               inChild([&] { bx::ensureXmlWhiteSpaceKept(); },
                       [&] {
                           document = new TiXmlDocument;
                           if (!document->LoadFile(xml.c_str(), TIXML_ENCODING_UTF8))
                               throw std::runtime_error(document->ErrorDesc());
                       }),
               xml);
    }
}

BENCHMARK(BM_SaveXmlWithView)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LoadXmlWithView)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_TinyXmlWholeParse)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
