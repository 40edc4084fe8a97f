/*
 * Checks the vertex and edge rows behind a graph editor, and the table models that display them.
 * An edge stores its ends as vertex row positions, so most tests ask whether these still point at
 * existing rows after adding, deleting or editing. Random graphs are compared with exact results,
 * because the generator has a fixed sequence. The table tests add what a view relies on: column
 * texts, insertion signals, and refusal messages that name the valid range.
 */
#include "app/wizard/VertexEdgeRows.h"
#include "app/wizard/VertexEdgeTables.h"

#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Ends = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Keeps the stored order and leaves out the values, so a whole edge list can be compared at once.
Ends endsOf(const VertexEdgeRows& rows)
{
    Ends ends;
    for (const EdgeRow& edge : rows.edges())
        ends.emplace_back(edge.v1, edge.v2);
    return ends;
}

// Sample values with a text in each of the three groups; named("a") has the space text "a" with
// the quotes included, graph 3, and view -1 and 0. A lost or mixed-up group therefore shows in a
// comparison.
ElementValueTexts named(const char* name)
{
    return ElementValueTexts{{std::string("\"") + name + "\""}, {"3"}, {"-1", "0"}};
}

TEST(RandomGraph, TheGeneratorStartsWithTheClassicSequence)
{
    bx::Random generator;
    // The edge lists expected in other tests are derived from these values, so a change to the
    // generator breaks them too.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(generator.next(), value);
}

TEST(RandomGraph, GeneratorValuesMapToVertexRowsInDoublePrecision)
{
    struct Case {
        std::int64_t vertices;
        int r;
        std::int64_t end;
    };
    // The quotient is cut to a whole number and kept below the vertex count: with one vertex,
    // 32767 / 32767 = 1 becomes 0. The case with 14043 fixes the order of the arithmetic, since
    // 14043 * 119 / 32767 would give 51 and not 50.
    const Case cases[] = {
        {30, 41, 0},       // 41 / (32767 / 30) = 0.0375...
        {30, 32767, 29},   // the largest value names the last row, not one past it
        {119, 14043, 50},  // exactly 51 in real numbers, 50.999... in doubles
        {30, 0, 0},       {1, 32767, 0}, {1000000, 32767, 999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomEdgeEnd(c.vertices, c.r), c.end) << c.vertices << " " << c.r;
}

TEST(RandomGraph, ThirtyVerticesAndFiftyEdgesFromTheFirstValues)
{
    bx::Random generator;
    VertexEdgeRows rows;
    // Each edge uses two values, first end first. With 32767 / 30 = 1092.23, the values 41 and
    // 18467 give 0.04 and 16.9, so 0-16; 6334 and 26500 give 5.8 and 24.3, so 5-24. Loops such as
    // 4-4 are kept.
    rows.generateRandomGraph(30, 50, generator);
    const Ends expected = {{0, 16},  {5, 24},  {17, 14}, {10, 26}, {24, 22}, {5, 25},  {21, 15}, {9, 0},   {2, 10},
                           {4, 4},   {29, 13}, {3, 0},   {0, 11},  {15, 17}, {18, 18}, {4, 19},  {13, 10}, {1, 18},
                           {23, 24}, {15, 9},  {26, 21}, {28, 27}, {16, 4},  {13, 7},  {25, 6},  {23, 25}, {29, 29},
                           {18, 11}, {7, 8},   {25, 0},  {11, 2},  {20, 1},  {0, 27},  {8, 8},   {17, 20}, {25, 21},
                           {14, 6},  {22, 14}, {13, 28}, {22, 3},  {17, 11}, {22, 18}, {17, 10}, {4, 6},   {12, 24},
                           {15, 29}, {22, 10}, {5, 19},  {14, 1},  {20, 15}};
    EXPECT_EQ(rows.vertexCount(), 30);
    EXPECT_EQ(endsOf(rows), expected);
    for (const ElementValueTexts& vertex : rows.vertices())
        EXPECT_EQ(vertex, ElementValueTexts{});
    for (const EdgeRow& edge : rows.edges())
        EXPECT_EQ(edge.values, ElementValueTexts{});
}

TEST(RandomGraph, ZeroNewVerticesDrawEdgesAmongTheRowsThere)
{
    bx::Random generator;
    VertexEdgeRows rows;
    rows.appendVertices(5, named("a"));
    rows.generateRandomGraph(0, 10, generator);
    EXPECT_EQ(rows.vertexCount(), 5);
    ASSERT_EQ(rows.edgeCount(), 10);
    // 41 and 18467 of the first edge among five rows.
    EXPECT_EQ(rows.edges()[0].v1, 0);
    // With five rows the divisor is 6553.4, and 18467 / 6553.4 = 2.8 is cut to 2.
    EXPECT_EQ(rows.edges()[0].v2, 2);
    for (const EdgeRow& edge : rows.edges()) {
        EXPECT_TRUE(rows.isVertexRow(edge.v1));
        EXPECT_TRUE(rows.isVertexRow(edge.v2));
    }
}

TEST(RandomGraph, WithoutVertexRowsNoEdgeIsAddedAndNothingIsDrawn)
{
    bx::Random generator;
    VertexEdgeRows rows;
    rows.generateRandomGraph(0, 10, generator);
    // A negative vertex count adds no rows, just as zero does.
    rows.generateRandomGraph(-3, 10, generator);
    EXPECT_EQ(rows.vertexCount(), 0);
    EXPECT_EQ(rows.edgeCount(), 0);
    // Still the first value of the sequence, which shows that neither call above used the
    // generator.
    EXPECT_EQ(generator.next(), 41);
}

TEST(VertexEdgeRows, DeletingAVertexDropsItsEdgesAndMovesHigherEndsDown)
{
    VertexEdgeRows rows;
    rows.appendVertices(1, named("a"));
    rows.appendVertices(1, named("b"));
    rows.appendVertices(1, named("c"));
    for (auto [v1, v2] : Ends{{0, 2}, {1, 2}, {2, 0}, {1, 0}})
        rows.appendEdge(v1, v2, named("e"));
    // Edges 1-2 and 1-0 go with the vertex. Old row 2 becomes row 1, so 0-2 and 2-0 are left as
    // 0-1 and 1-0, with their values unchanged.
    rows.deleteVertex(1);
    EXPECT_EQ(rows.vertices(), (std::vector<ElementValueTexts>{named("a"), named("c")}));
    EXPECT_EQ(endsOf(rows), (Ends{{0, 1}, {1, 0}}));
    EXPECT_EQ(rows.edges()[0].values, named("e"));

    // Two rows remain, 0 and 1, so -1 and 2 both lie outside and are ignored.
    rows.deleteVertex(-1);
    rows.deleteVertex(2);
    EXPECT_EQ(rows.vertexCount(), 2);
    EXPECT_EQ(rows.edgeCount(), 2);
}

TEST(VertexEdgeRows, TheThreeWaysOfAddingAnEdge)
{
    struct Case {
        const char* name;
        int mode;  // 0 several with new vertices, 1 between existing rows, 2 one with new vertices
        std::int64_t count, v1, v2;
        std::int64_t vertices;
        Ends ends;
        bool added;
    };
    // Each case starts with two vertices, so new ones begin at row 2: three edges with their own
    // vertices give 2 + 6 = 8 rows. Fields that a mode does not use are 0. A refused edge changes
    // neither list.
    const Case cases[] = {
        {"three with new vertices", 0, 3, 0, 0, 8, {{2, 3}, {4, 5}, {6, 7}}, true},
        {"between existing rows", 1, 0, 1, 0, 2, {{1, 0}}, true},
        {"a loop on an existing row", 1, 0, 1, 1, 2, {{1, 1}}, true},
        {"second end past the last row", 1, 0, 0, 2, 2, {}, false},
        {"negative first end", 1, 0, -1, 0, 2, {}, false},
        {"one with new vertices", 2, 0, 0, 0, 4, {{2, 3}}, true},
    };
    for (const Case& c : cases) {
        VertexEdgeRows rows;
        rows.appendVertices(2, named("v"));
        // Stays true for the two ways that return no result, as they have no ends to refuse.
        bool added = true;
        switch (c.mode) {
        case 0: rows.addEdgesWithNewVertices(c.count, named("e")); break;
        case 1: added = rows.addEdgeBetween(c.v1, c.v2, named("e")); break;
        default: rows.addEdgeWithNewVertices(named("e")); break;
        }
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(rows.vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(endsOf(rows), c.ends) << c.name;
        for (const EdgeRow& edge : rows.edges())
            EXPECT_EQ(edge.values, named("e")) << c.name;
        // Vertices made for an edge have no values.
        for (std::int64_t i = 2; i < rows.vertexCount(); ++i)
            EXPECT_EQ(rows.vertices()[static_cast<std::size_t>(i)], ElementValueTexts{}) << c.name;
    }
}

TEST(VertexEdgeTables, ListsShowIdsEndsAndJoinedValues)
{
    VertexEdgeTables tables;
    tables.addVertices(2, ElementValueTexts{{"\"a,1\"", "3"}, {}, {"-1"}});
    // The edge brings its own two vertices, which become rows 2 and 3; hence four vertex rows.
    tables.addEdgeWithNewVertices(ElementValueTexts{{"\"e\""}, {"2.5"}, {}});
    VertexEdgeTableModel& vertices = tables.vertexTable();
    VertexEdgeTableModel& edges = tables.edgeTable();
    ASSERT_EQ(vertices.rowCount(), 4);
    ASSERT_EQ(edges.rowCount(), 1);
    // The texts of a group are joined with commas and keep their quotes; an empty group gives an
    // empty cell.
    const QStringList vertexRow = {"1", "\"a,1\",3", "", "-1"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(vertices.data(vertices.index(1, column), Qt::DisplayRole).toString(), vertexRow[column]);
    const QStringList edgeRow = {"0", "2", "3", "\"e\"", "2.5", ""};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(edges.data(edges.index(0, column), Qt::DisplayRole).toString(), edgeRow[column]);
    const QStringList vertexTitles = {"Id", "Space", "Graph", "View"};
    const int vertexWidths[] = {30, 70, 70, 70};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(vertices.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), vertexTitles[column]);
        EXPECT_EQ(vertices.columnWidth(column), vertexWidths[column]);
    }
    const QStringList edgeTitles = {"Id", "V1", "V2", "Space", "Graph", "View"};
    const int edgeWidths[] = {30, 30, 30, 70, 70, 70};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(edges.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), edgeTitles[column]);
        EXPECT_EQ(edges.columnWidth(column), edgeWidths[column]);
    }
}

TEST(VertexEdgeTables, AppendsAreAnnouncedOnceAndIdsFollowPositions)
{
    VertexEdgeTables tables;
    std::vector<std::pair<int, int>> inserted;
    int edgeInsertions = 0;
    // Connected before any row is added. Both positions are inclusive, so 1000 rows in one
    // announcement read 0 to 999; a signal for each row would give 1000 entries.
    QObject::connect(&tables.vertexTable(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    QObject::connect(&tables.edgeTable(), &QAbstractItemModel::rowsInserted, [&] { ++edgeInsertions; });
    bx::Random generator;
    tables.generateRandomGraph(1000, 2000, generator);
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 999}}));
    EXPECT_EQ(edgeInsertions, 1);

    tables.deleteVertex(10);
    VertexEdgeTableModel& vertices = tables.vertexTable();
    EXPECT_EQ(vertices.rowCount(), 999);
    // The first row, the row that moved into the deleted place, and the last one: each Id must
    // equal its current position.
    for (int row : {0, 10, 998})
        EXPECT_EQ(vertices.data(vertices.index(row, 0), Qt::DisplayRole).toString(), QString::number(row));
    // How many edges went with vertex 10 depends on the draws, so the model is compared with the
    // rows and not with a fixed number.
    EXPECT_EQ(tables.edgeTable().rowCount(), tables.rows().edgeCount());
    for (const EdgeRow& edge : tables.rows().edges()) {
        EXPECT_TRUE(tables.rows().isVertexRow(edge.v1));
        EXPECT_TRUE(tables.rows().isVertexRow(edge.v2));
    }
}

TEST(VertexEdgeTables, EdgeEndsOutsideTheVertexRowsAreRefusedWithTheRange)
{
    VertexEdgeTables tables;
    // With no vertices even row 0 does not exist. A returned message means refusal; an empty
    // result means the ends are valid.
    EXPECT_TRUE(tables.checkEdgeEnds(0, 0).has_value());
    tables.addVertices(3, {});
    // Adds vertices 3 and 4 after the first three, so valid ends run from 0 to 4 and the edge is
    // 3-4.
    tables.addEdgeWithNewVertices({});
    struct Case {
        std::int64_t v1, v2;
        bool refused;
    };
    const Case cases[] = {{0, 4, false}, {4, 0, false}, {0, 5, true}, {-1, 0, true}, {0, 100, true}};
    for (const Case& c : cases) {
        const auto message = tables.checkEdgeEnds(c.v1, c.v2);
        EXPECT_EQ(message.has_value(), c.refused) << c.v1 << " " << c.v2;
        if (message) {
            EXPECT_EQ(*message, QStringLiteral("Please enter vertex Ids between 0 and 4."));
        }
    }
    // A refused change leaves the edge as it was, ends and values alike.
    EXPECT_FALSE(tables.setEdge(0, 0, 5, named("x")));
    EXPECT_EQ(tables.rows().edges()[0], (EdgeRow{3, 4, {}}));
    EXPECT_TRUE(tables.setEdge(0, 4, 0, named("x")));
    EXPECT_EQ(tables.rows().edges()[0], (EdgeRow{4, 0, named("x")}));
}

TEST(VertexEdgeTables, RandomCountsAreWholeNumbersUpToAMillion)
{
    struct Case {
        const char* text;
        std::int64_t value;
        const char* error;
    };
    const char* notInteger = "Please enter an integer.";
    const char* range = "Please enter an integer between 0 and 1000000.";
    // Blanks around the number and one plus sign are accepted. A whole number too large for 64
    // bits still counts as out of range, not as a non-integer, and each failing text gives the
    // value 0.
    const Case cases[] = {
        {"30", 30, ""},           {" 50 ", 50, ""},         {"+7", 7, ""},          {"0", 0, ""},
        {"1000000", 1000000, ""}, {"1000001", 0, range},    {"-1", 0, range},       {"99999999999999999999", 0, range},
        {"", 0, notInteger},      {"12abc", 0, notInteger}, {"1.5", 0, notInteger}, {"+-5", 0, notInteger},
        {"abc", 0, notInteger},   {"0x10", 0, notInteger},
    };
    for (const Case& c : cases) {
        const VertexEdgeTables::Count count = VertexEdgeTables::readRandomCount(QString::fromLatin1(c.text));
        EXPECT_EQ(count.value, c.value) << c.text;
        EXPECT_EQ(count.error, QString::fromLatin1(c.error)) << c.text;
    }
}

}  // namespace
