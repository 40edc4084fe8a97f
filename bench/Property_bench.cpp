// Reading and writing 10^6 values of each general property class through the text and XML forms.
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/support/Random.h"
#include "bx/model/values/String.h"
#include "bx/model/files/XmlSettings.h"
#include "bx/model/support/XmlTree.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace {

using namespace bx;
using namespace bx::PropertyTemplate;

constexpr int valueCount = 1'000'000;

// An overload for a further class must stand above samples(): the template's call sees only
// earlier declarations here, and argument-dependent lookup does not search this unnamed namespace.
void setSample(Bool& value, Random& random)
{
    value.setValue(random.next() & 1);
}
void setSample(Int& value, Random& random)
{
    // Draws of 3 and 5 give 3 * 65536 - 5 = 196603.
    value.setValue(random.next() * 65536 - random.next());
}
void setSample(Real& value, Random& random)
{
    // Dividing by 7 mostly leaves an endless fraction, so the values are not just short round
    // numbers.
    value.setValue(random.next() / 7.0 - random.next() * 1e3);
}
void setSample(Pointer& value, Random& random)
{
    // The cast comes before the shift because a 32-bit operand cannot be shifted by 40. The
    // address is made up and must not be dereferenced.
    const auto bits = static_cast<std::uintptr_t>(random.next()) << 40 | static_cast<std::uintptr_t>(random.next());
    value.setValue(reinterpret_cast<void*>(bits));
}
void setSample(String& value, Random& random)
{
    // Lengths vary with the draw, from 9 characters with no x to 28 with 19, and the accented
    // letter takes two bytes in UTF-8.
    value.setValue(u"vertex \u00e9 " + std::u16string(static_cast<std::size_t>(random.next() % 20), u'x'));
}

template <class P> std::vector<P> samples()
{
    Random random;
    std::vector<P> values(valueCount);
    for (P& value : values)
        setSample(value, random);
    return values;
}

template <class P> std::string textFile()
{
    std::ostringstream out;
    for (const P& value : samples<P>()) {
        value.write(out);
        // The last value gets a comma too, so each read in readText finds its delimiter.
        out.put(',');
    }
    return out.str();
}

template <class P> void writeText(benchmark::State& state)
{
    const std::vector<P> values = samples<P>();
    for (auto _ : state) {
        // A new stream per iteration keeps the output from growing across iterations; its buffer
        // growth is part of the measured time.
        std::ostringstream out;
        for (const P& value : values) {
            value.write(out);
            out.put(',');
        }
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}

template <class P> void readText(benchmark::State& state)
{
    const std::string file = textFile<P>();
    P value;
    for (auto _ : state) {
        // The previous stream has been read to its end, so each iteration starts a new one, and
        // copying the text into it is timed.
        std::istringstream in(file);
        for (int i = 0; i < valueCount; ++i)
            value.read(in, ',');
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}

template <class P> std::unique_ptr<TiXmlElement> xmlValues(const std::vector<P>& values)
{
    auto root = std::make_unique<TiXmlElement>("Values");
    for (const P& value : values)
        value.writeXml(bx::appendElement(*root, value.className().c_str()));
    return root;
}

template <class P> void writeXml(benchmark::State& state)
{
    ensureXmlWhiteSpaceKept();
    const std::vector<P> values = samples<P>();
    for (auto _ : state) {
        // The tree is dropped at the end of each iteration, so the time covers freeing the
        // elements as well as building them.
        const auto root = xmlValues(values);
        benchmark::DoNotOptimize(root->LastChild());
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}

template <class P> void readXml(benchmark::State& state)
{
    ensureXmlWhiteSpaceKept();
    // Built once before the loop; reading goes through const elements, so every iteration walks
    // the same tree.
    const auto root = xmlValues(samples<P>());
    P value;
    for (auto _ : state) {
        for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
            value.readXml(*child);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}

// The last line brings its own semicolon, which is why the uses below have none.
#define BX_PROPERTY_BENCHMARKS(P)                           \
    BENCHMARK(writeText<P>)->Unit(benchmark::kMillisecond); \
    BENCHMARK(readText<P>)->Unit(benchmark::kMillisecond);  \
    BENCHMARK(writeXml<P>)->Unit(benchmark::kMillisecond);  \
    BENCHMARK(readXml<P>)->Unit(benchmark::kMillisecond);
BX_PROPERTY_BENCHMARKS(Int)
BX_PROPERTY_BENCHMARKS(Real)
BX_PROPERTY_BENCHMARKS(Bool)
BX_PROPERTY_BENCHMARKS(Pointer)
BX_PROPERTY_BENCHMARKS(String)

}  // namespace
