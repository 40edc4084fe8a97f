// Saving and loading a space of n vertices and 2n edges with Name, X, Y and Weight values in
// both file forms, against TinyXML's parse alone and a split-and-parse scan of the text form.
#include "bx/model/files/AtomicFile.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/support/Random.h"
#include "bx/model/files/Space.h"
#include "bx/model/values/String.h"
#include "bx/model/files/XmlSettings.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <tinyxml.h>
#include <unistd.h>

namespace {

// The space is given the addresses of the property lists, so they are declared before it and
// destroyed after it, and a Document should stay where it was built. Saved samples and load
// targets both use this type, so their property lists agree.
struct Document {
    bx::FormalProperties vertex, edge, graph, graphVertex, graphEdge;
    std::unique_ptr<bx::Space> space;

    Document()
    {
        // The lists are filled before the space is constructed from them.
        vertex.add(bx::Name()).add(bx::X()).add(bx::Y()).add(bx::Weight());
        edge.add(bx::Name()).add(bx::Weight());
        graph.add(bx::Name());
        graphVertex.add(bx::X()).add(bx::Y());
        graphEdge.add(bx::Weight());
        space = std::make_unique<bx::Space>(&vertex, &edge, &graph, &graphVertex, &graphEdge);
    }
};

// n vertices (one of them the main graph, holding every other vertex) and 2n edges.
std::unique_ptr<Document> makeDocument(int n)
{
    auto document = std::make_unique<Document>();
    bx::Space& space = *document->space;
    bx::Graph* main = space.graphFactory.createGraph();
    bx::Random random;
    std::vector<bx::Vertex*> vertices;
    // Counting from 1 leaves room for the main graph, which is a vertex itself: n - 1 plain
    // vertices plus one make n.
    for (int i = 1; i < n; ++i) {
        bx::Vertex* vertex = space.vertexFactory.createVertex();
        bx::ActualProperties& values = *vertex->properties();
        values.get<bx::Name>().setValue(u"vertex " + bx::fromUtf8(std::to_string(i)));
        values.get<bx::X>().setValue(random.next() % 2000);
        values.get<bx::Y>().setValue(random.next() % 2000);
        values.get<bx::Weight>().setValue(random.next() % 100);
        main->addVertex(vertex);
        vertices.push_back(vertex);
    }
    // With n = 1 there are no plain vertices, and the check keeps the remainders below from
    // dividing by zero.
    for (int i = 0; i < 2 * n && !vertices.empty(); ++i) {
        bx::Vertex* first = vertices[static_cast<std::size_t>(random.next()) % vertices.size()];
        // The index i shifts the draw, so equal draws give different ends: a draw of 1000 gives
        // 7000 at i = 0 and 7005 at i = 5, before the remainder. Both ends may still be the same
        // vertex.
        bx::Vertex* second = vertices[static_cast<std::size_t>(random.next() * 7 + i) % vertices.size()];
        bx::Edge* edge = space.edgeFactory.createEdge(first, second);
        edge->properties()->get<bx::Weight>().setValue(i % 10);
        main->addEdge(edge);
    }
    // Called once, after the last edge, rather than for each edge.
    main->updateIncidence();
    return document;
}

const Document& sample(int n)
{
    // Samples are kept until the process ends, so the save and load cases of one size share a
    // single document and its building is paid for once. The reference stays valid as later sizes
    // are added.
    static std::map<int, std::unique_ptr<Document>> documents;
    // Looking up a new n inserts a null pointer, which is the sign to build the document.
    auto& document = documents[n];
    if (!document)
        document = makeDocument(n);
    return *document;
}

std::string tempPath(const char* name)
{
    // The process number in front keeps benchmark runs going on at the same time from writing each
    // other's files; the suffix keeps the cases of one run apart.
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

std::string textOf(int n)
{
    std::ostringstream out;
    sample(n).space->writeText(out, nullptr);
    return out.str();
}

std::string xmlOf(int n)
{
    return sample(n).space->printXml("bench", nullptr);
}

void report(benchmark::State& state, std::size_t bytes)
{
    // Call this after the timing loop, when the pass count is final: 10 passes over 3 MB count as
    // 30 MB, from which the library works out bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SaveText(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Document& document = sample(n);
    const std::string file = tempPath("-space.bx");
    // Every pass writes the same path, so the size read after the loop is that of one save.
    for (auto _ : state)
        document.space->saveText(file, nullptr);
    report(state, std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_LoadText(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string file = tempPath("-load.bx");
    bx::writeFileAtomically(file, textOf(n));
    // One target serves all passes, so from the second pass on the load meets a space that has
    // already been loaded into, and dealing with that is part of the time.
    Document target;
    for (auto _ : state)
        target.space->loadText(file, nullptr);
    report(state, std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_SaveXml(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Document& document = sample(n);
    const std::string file = tempPath("-space.bxx");
    for (auto _ : state)
        document.space->saveXml(file, nullptr);
    report(state, std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_LoadXml(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string file = tempPath("-load.bxx");
    // The file is written before the loop, so printing the XML is not timed.
    bx::writeFileAtomically(file, xmlOf(n));
    Document target;
    for (auto _ : state)
        target.space->loadXml(file, nullptr);
    report(state, std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

// The floor of a text load: the file read, split into lines and fields, and every field parsed as
// a number, keeping nothing but a sum.
void BM_SplitAndParseText(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string file = tempPath("-scan.bx");
    bx::writeFileAtomically(file, textOf(n));
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        long long sum = 0;
        std::size_t fields = 0;
        const char* at = text.data();
        const char* const end = at + text.size();
        while (at < end) {
            const char* stop = at;
            while (stop < end && *stop != ',' && *stop != '\n')
                ++stop;
            // from_chars leaves the value alone when a field is empty or not a number, so such
            // fields add 0 to the sum but still count as fields.
            long long value = 0;
            std::from_chars(at, stop, value);
            sum += value;
            ++fields;
            // Steps over the separator: "12,,7" and a line end give three fields and the sum 19.
            at = stop + 1;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(fields);
    }
    report(state, std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

// TinyXML alone on the same file: read it and parse it, nothing else.
void BM_TinyXmlParseOnly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string file = tempPath("-parse.bxx");
    bx::writeFileAtomically(file, xmlOf(n));
    // TinyXML's white space handling is a process-wide setting, so it is made once, before any
    // parse.
    bx::ensureXmlWhiteSpaceKept();
    for (auto _ : state) {
        // Made inside the loop, so freeing the parsed tree is timed along with reading and
        // parsing.
        TiXmlDocument document;
        document.LoadFile(file.c_str(), TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(document.FirstChild());
    }
    report(state, std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

// The text load compares with the split-and-parse scan at 100000 and 1000000, the XML load with
// the bare parse at 10000 and 100000.
BENCHMARK(BM_SaveText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadText)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAndParseText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyXmlParseOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
