// The model of the wizard's vertices-and-edges page: the vertex and edge rows, the two table models
// that show them, and every change the page's buttons make, each announced to the tables once.
#pragma once

#include "app/wizard/VertexEdgeRows.h"
#include "app/wizard/VertexEdgeTableModel.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace bx {
class Random;
}

class VertexEdgeTables {
public:
    VertexEdgeTables();

    const VertexEdgeRows& rows() const { return m_rows; }
    VertexEdgeTableModel& vertexTable() { return m_vertexTable; }
    VertexEdgeTableModel& edgeTable() { return m_edgeTable; }

    void addVertices(std::int64_t count, const ElementValueTexts& values);
    void setVertexValues(std::int64_t id, ElementValueTexts values);
    void deleteVertex(std::int64_t s);
    void addEdgesWithNewVertices(std::int64_t count, const ElementValueTexts& values);
    bool addEdgeBetween(std::int64_t v1, std::int64_t v2, const ElementValueTexts& values);
    void addEdgeWithNewVertices(const ElementValueTexts& values);
    // False, row unchanged, when an end names no vertex row.
    bool setEdge(std::int64_t id, std::int64_t v1, std::int64_t v2, ElementValueTexts values);
    void deleteEdge(std::int64_t s);
    void generateRandomGraph(std::int64_t vertices, std::int64_t edges, bx::Random& random);

    // The message that refuses an edge with these ends, or none when both name vertex rows.
    std::optional<QString> checkEdgeEnds(std::int64_t v1, std::int64_t v2) const;

    // The largest number of vertices or edges one random graph may add.
    static constexpr std::int64_t maxRandomCount = 1000000;
    // A count typed for the random graph: a whole decimal number, optionally signed and surrounded by
    // blanks, in 0..maxRandomCount. Fails with the message to show.
    struct Count {
        std::int64_t value = 0;
        QString error;
    };
    static Count readRandomCount(const QString& text);

private:
    // Tells both tables about rows appended since their last announcement.
    void showAppended();
    void showAll();

    VertexEdgeRows m_rows;
    VertexEdgeTableModel m_vertexTable;
    VertexEdgeTableModel m_edgeTable;
};
