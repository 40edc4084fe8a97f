/*
 * Pairs every change of the rows with the announcement its tables need. Additions change m_rows
 * first and then announce the appended tail, edits announce one row, and deletions reset the
 * tables they affect. checkEdgeEnds and readRandomCount turn unusable input into messages for the
 * user. Changes must go through this class, since the table models do not notice changes of m_rows
 * themselves.
 */
#include "app/wizard/VertexEdgeTables.h"

#include <charconv>

namespace {

const QString& notAnIntegerMessage()
{
    static const QString text = QStringLiteral("Please enter an integer.");
    return text;
}

QString outOfRangeMessage(std::int64_t low, std::int64_t high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

// Both tables read their row counts from m_rows while being constructed, so m_rows has to stay
// declared before them.
VertexEdgeTables::VertexEdgeTables()
    : m_vertexTable(m_rows, VertexEdgeTableModel::Table::Vertices),
      m_edgeTable(m_rows, VertexEdgeTableModel::Table::Edges)
{
}

// Both tables can be told every time: one without new rows sends no signal.
void VertexEdgeTables::showAppended()
{
    m_vertexTable.showAppendedRows();
    m_edgeTable.showAppendedRows();
}

void VertexEdgeTables::showAll()
{
    m_vertexTable.showAllRows();
    m_edgeTable.showAllRows();
}

void VertexEdgeTables::addVertices(std::int64_t count, const ElementValueTexts& values)
{
    m_rows.appendVertices(count, values);
    showAppended();
}

void VertexEdgeTables::setVertexValues(std::int64_t id, ElementValueTexts values)
{
    // Stops an unknown id here, where the row access below would throw.
    if (!m_rows.isVertexRow(id))
        return;
    m_rows.setVertexValues(id, std::move(values));
    m_vertexTable.showRowChanged(static_cast<int>(id));
}

void VertexEdgeTables::deleteVertex(std::int64_t s)
{
    if (!m_rows.isVertexRow(s))
        return;
    m_rows.deleteVertex(s);
    // Edges may have been removed or renumbered as well, so the edge table is reset along with the
    // vertex table.
    showAll();
}

void VertexEdgeTables::addEdgesWithNewVertices(std::int64_t count, const ElementValueTexts& values)
{
    m_rows.addEdgesWithNewVertices(count, values);
    showAppended();
}

bool VertexEdgeTables::addEdgeBetween(std::int64_t v1, std::int64_t v2, const ElementValueTexts& values)
{
    const bool added = m_rows.addEdgeBetween(v1, v2, values);
    showAppended();
    return added;
}

void VertexEdgeTables::addEdgeWithNewVertices(const ElementValueTexts& values)
{
    m_rows.addEdgeWithNewVertices(values);
    showAppended();
}

bool VertexEdgeTables::setEdge(std::int64_t id, std::int64_t v1, std::int64_t v2, ElementValueTexts values)
{
    // checkEdgeEnds returns a message when it refuses, so a filled result means failure. The check
    // comes first because m_rows.setEdge stores any ends.
    if (id < 0 || id >= m_rows.edgeCount() || checkEdgeEnds(v1, v2))
        return false;
    m_rows.setEdge(id, v1, v2, std::move(values));
    m_edgeTable.showRowChanged(static_cast<int>(id));
    return true;
}

void VertexEdgeTables::deleteEdge(std::int64_t s)
{
    if (s < 0 || s >= m_rows.edgeCount())
        return;
    m_rows.deleteEdge(s);
    // Vertex rows do not depend on edges, so their table stays as it is.
    m_edgeTable.showAllRows();
}

void VertexEdgeTables::generateRandomGraph(std::int64_t vertices, std::int64_t edges, bx::Random& random)
{
    m_rows.generateRandomGraph(vertices, edges, random);
    showAppended();
}

std::optional<QString> VertexEdgeTables::checkEdgeEnds(std::int64_t v1, std::int64_t v2) const
{
    if (m_rows.isVertexRow(v1) && m_rows.isVertexRow(v2))
        return std::nullopt;
    // Without this case the message below would offer the range 0 to -1.
    if (m_rows.vertexCount() == 0)
        return QStringLiteral("There is no vertex yet: an edge needs two existing vertex Ids.");
    return QStringLiteral("Please enter vertex Ids between 0 and %1.").arg(m_rows.vertexCount() - 1);
}

VertexEdgeTables::Count VertexEdgeTables::readRandomCount(const QString& text)
{
    const std::string digits = text.toStdString();
    std::size_t begin = 0;
    std::size_t end = digits.size();
    while (begin < end && isBlank(digits[begin]))
        ++begin;
    while (end > begin && isBlank(digits[end - 1]))
        --end;
    // std::from_chars accepts a minus but no plus, so one leading plus is skipped. "+-5" keeps its
    // plus and is refused as no integer, as is a lone "+".
    if (begin + 1 < end && digits[begin] == '+' && digits[begin + 1] != '-')
        ++begin;
    std::int64_t value = 0;
    const char* first = digits.data() + begin;
    const char* last = digits.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    // Comes before the range test: "12x" stops early and is no integer, while a number too long
    // for 64 bits is read to its end and gets the range message, as "-5" does.
    if (first == last || error == std::errc::invalid_argument || stop != last)
        return {0, notAnIntegerMessage()};
    if (error == std::errc::result_out_of_range || value < 0 || value > maxRandomCount)
        return {0, outOfRangeMessage(0, maxRandomCount)};
    return {value, QString()};
}
