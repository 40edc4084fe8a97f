// Schema readers: arbitrary text and XML either read or fail with an exception, and whatever was
// read writes back in a form that reads to the same schema.
#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/files/XmlSettings.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <tinyxml.h>

namespace {

using namespace bx;

// Equal here means the same count and the same class names in the same order; nothing else about a
// property is compared.
bool sameClasses(const FormalProperties& a, const FormalProperties& b)
{
    if (a.count() != b.count())
        return false;
    for (std::uint64_t i = 0; i < a.count(); ++i)
        if (a.getProperty(i)->className() != b.getProperty(i)->className())
            return false;
    return true;
}

void checkTextRoundTrip(const FormalProperties& schema)
{
    std::stringstream file;
    schema.writeText(file);
    file << '\n';
    FormalProperties back;
    back.readText(file);
    if (!sameClasses(schema, back))
        std::abort();
}

void checkXmlRoundTrip(const FormalProperties& schema)
{
    TiXmlElement element("Schema");
    schema.writeXml(element);
    FormalProperties back;
    back.readXml(element);
    if (!sameClasses(schema, back))
        std::abort();
}

// The rest of the text as one value record of the schema: count, values, "#".
void readValues(const FormalProperties& schema, std::istream& in)
{
    ActualProperties values(schema);
    for (std::uint64_t i = 0; i < values.count(); ++i)
        values.getProperty(i)->read(in, listSeparator());
    // The written text is discarded; the point is to run the writer on values that were just read.
    std::ostringstream out;
    values.writeText(out);
}

void fuzzText(const std::string& text)
{
    std::istringstream in(text);
    FormalProperties schema;
    // A failed read is allowed. The schema keeps whatever it held when the exception came, and the
    // checks below run on that.
    try {
        schema.readText(in);
    } catch (const std::exception&) {
    }
    // The schema is now in memory, so an exception while writing it or reading it back is a
    // failure and aborts.
    try {
        checkTextRoundTrip(schema);
        checkXmlRoundTrip(schema);
    } catch (const std::exception&) {
        std::abort();
    }
    try {
        // The stream goes on from where the schema reader stopped, so one input supplies both a
        // schema and a value record.
        readValues(schema, in);
    } catch (const std::exception&) {
    }
}

void fuzzXml(const std::string& text)
{
    // Must come before Parse, since TinyXML handles white space while parsing.
    ensureXmlWhiteSpaceKept();
    TiXmlDocument document;
    // Parse takes a C string, so bytes after the first zero byte are ignored.
    document.Parse(text.c_str());
    if (document.Error() || document.RootElement() == nullptr)
        return;
    FormalProperties schema;
    try {
        schema.readXml(*document.RootElement());
    } catch (const std::exception&) {
    }
    // Both forms are checked whichever one the schema came from, so each input exercises both
    // writers.
    try {
        checkXmlRoundTrip(schema);
        checkTextRoundTrip(schema);
    } catch (const std::exception&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the reader: '<' means XML, and the rest, including empty input, is
    // text. The empty test must come first because front() needs a character.
    if (!text.empty() && text.front() == '<')
        fuzzXml(text);
    else
        fuzzText(text);
    return 0;
}
