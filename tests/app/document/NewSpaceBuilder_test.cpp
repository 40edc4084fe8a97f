// The wizard's build over a space of its own: the answers' values at each level and the default views.
#include "app/document/NewSpaceBuilder.h"
#include "app/properties/CPropertyRegistry.h"
#include "app/shell/CBxEditApp.h"
#include "app/wizard/NewSpaceAnswers.h"
#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"
#include "bx/views/DotView.h"
#include "bx/views/EdgeView.h"
#include "bx/views/VertexView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/PrototypeLists.h"
#include "tests/app/WidgetTestApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::oleaut::Variant;
using Int = bx::PropertyTemplate::Int;

// Answers with the wizard's default view classes and values: the square dot and the straight edge.
NewSpaceAnswers withDefaultViews()
{
    NewSpaceAnswers answers;
    // The vertex values are matched by position, in the order of getDiamondDotView's arguments in
    // the last test: a flag, two colours, two directions and a number. The edge view takes a
    // single colour.
    answers.m_nVertexViewClass = 0;
    answers.m_vertexViewValues = {Variant::fromBool(false), text(u"Gray"), text(u"Gray"), text(u"NE"), text(u"E"),
                                  Variant::fromI4(9)};
    answers.m_nEdgeViewClass = 0;
    answers.m_edgeViewValues = {text(u"Gray")};
    return answers;
}

// Stands in for the document around the builder. It owns the seven schemas, the space and the
// view, while the graph pointer and the error list are filled by the builder that build() runs.
class NewSpaceBuilderTest : public ::testing::Test {
protected:
    NewSpaceBuilderTest()
    {
        ensureWidgetApplication();
        CBxEditApp::Services services;
        // The settings go to an ini file in the test's own temporary folder, so the user's real
        // settings are neither read nor changed.
        services.settings = std::make_unique<platform::QtSettingsStore>(m_dir.filePath("BxEdit.ini"));
        services.messages = std::make_unique<platform::ScriptedMessageBox>();
        app = std::make_unique<CBxEditApp>(std::move(services));
    }
    // This body runs before any member is destroyed, so the registry instance goes while the
    // application, the view, the space and the schemas still exist.
    ~NewSpaceBuilderTest() override { CPropertyRegistry::DeleteInstance(); }

    // Fills the schemas from the answers' lists as the document does, then builds.
    void build(const NewSpaceAnswers& answers)
    {
        // Pairs each schema with the answers' list that describes it. Only pointers are held, so
        // nothing is copied until the loop below.
        const std::pair<bx::FormalProperties*, const std::vector<bx::Property*>*> lists[] = {
            {&vertexSchema, &answers.m_vertexProperties},       {&edgeSchema, &answers.m_edgeProperties},
            {&graphSchema, &answers.m_graphProperties},         {&graphVertexSchema, &answers.m_graphVertexProperties},
            {&graphEdgeSchema, &answers.m_graphEdgeProperties}, {&vertexViewSchema, &answers.m_vertexViewProperties},
            {&edgeViewSchema, &answers.m_edgeViewProperties},
        };
        // List order becomes schema order, and the answers' values are matched to it by position:
        // with Name and Int, the row "a", 1 gives the name a and the number 1. A second build() in
        // one test would add every prototype again.
        for (const auto& [schema, list] : lists)
            for (const bx::Property* prototype : *list)
                schema->add(*prototype);
        space =
            std::make_unique<bx::Space>(&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema);
        view = std::make_unique<bx::MfcView>(&vertexViewSchema, &edgeViewSchema);
        view->space = space.get();
        // The builder takes graph by reference and sets it during Build, which is why the null
        // check comes after. Errors arrive through the callback and are collected for the tests to
        // compare.
        NewSpaceBuilder(*space, *view, graph, *app, [this](const QString& error) { errors << error; }).Build(answers);
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(view->getGraph(), graph);
    }
    // The index is the row's position in the answers: vertex(0) comes from the first vertex row,
    // and edge(0) below from the first pair of ends.
    bx::Vertex* vertex(std::uint64_t i) { return space->vertexFactory.getVertex(i); }
    bx::Edge* edge(std::uint64_t i) { return space->edgeFactory.getEdge(i); }

    QTemporaryDir m_dir;
    std::unique_ptr<CBxEditApp> app;
    bx::ViewFactories factories;
    // The schemas are declared before the space and the view, which are given pointers to them.
    // Members are destroyed in reverse order, so the view goes first, then the space, then the
    // schemas.
    bx::FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    bx::FormalProperties vertexViewSchema, edgeViewSchema;
    std::unique_ptr<bx::Space> space;
    std::unique_ptr<bx::MfcView> view;
    bx::Graph* graph = nullptr;
    QStringList errors;
};

TEST_F(NewSpaceBuilderTest, TheGraphsOwnAndGraphLevelValuesComeFromTheAnswers)
{
    NewSpaceAnswers answers = withDefaultViews();
    answers.m_vertexProperties = prototypes({"Name", "Int"});
    // The graph's own values follow the vertex schema, so "main graph" lands in Name and 7 in Int.
    // The graph-level values below follow the graph schema instead, and both schemas have an Int,
    // so 7 and -3 show that the two are not mixed up.
    answers.m_graphVertexValues = {text(u"main graph"), Variant::fromI4(7)};
    answers.m_graphProperties = prototypes({"String", "Int"});
    answers.m_graphValues = {text(u"whole"), Variant::fromI4(-3)};
    // Row cells are text as typed, so a string carries its quotes: "\"a\"" is stored as a. One row
    // makes one vertex.
    answers.m_vertexRows.space = {{"\"a\"", "1"}};
    build(answers);
    ASSERT_EQ(graph->vertexCount(), 1u);
    EXPECT_EQ(graph->properties()->get<bx::Name>().value(), u"main graph");
    EXPECT_EQ(graph->properties()->get<Int>().value(), 7);
    EXPECT_EQ(graph->graphProperties()->get<bx::String>().value(), u"whole");
    EXPECT_EQ(graph->graphProperties()->get<Int>().value(), -3);
    // The vertex keeps its own row.
    EXPECT_EQ(vertex(0)->properties()->get<bx::Name>().value(), u"a");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(NewSpaceBuilderTest, ViewLevelRowsPlaceTheVerticesAndSetTheEdgesValues)
{
    NewSpaceAnswers answers = withDefaultViews();
    answers.m_vertexProperties = prototypes({"Name"});
    answers.m_vertexViewProperties = prototypes({"X", "Y", "Selected"});
    answers.m_edgeViewProperties = prototypes({"Int", "Selected"});
    answers.m_vertexRows.space = {{"\"a\""}, {"\"b\""}, {"\"c\""}};
    // Matched to the vertices by row and to X, Y, Selected by column. Row 0 stops after Y, so
    // Selected stays false; row 1 is empty and gets 50, 50; the "1" in row 2 selects its vertex.
    answers.m_vertexRows.view = {{"10", "20"}, {}, {"300", "40", "1"}};
    // Each pair names vertex rows, so the first edge joins a and b and the second b and c. No
    // space-level edge rows are given; the ends alone are enough to make the edges.
    answers.m_edgeEnds = {{0, 1}, {1, 2}};
    // The empty first row leaves Int at 0 for edge 0, and 42 goes to edge 1.
    answers.m_edgeRows.view = {{}, {"42"}};
    build(answers);
    const struct {
        std::uint64_t row;
        int x, y;
        bool selected;
    } vertices[] = {// row 1 has no view-level text: the X and Y defaults
                    {0, 10, 20, false},
                    {1, 50, 50, false},
                    {2, 300, 40, true}};
    for (const auto& row : vertices) {
        SCOPED_TRACE(row.row);
        bx::Vertex* v = vertex(row.row);
        bx::ActualProperties* values = view->getVertexProperties(v);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(view->getX(v, values), row.x);
        EXPECT_EQ(view->getY(v, values), row.y);
        EXPECT_EQ(view->isVertexSelected(v, values), row.selected);
    }
    EXPECT_EQ(view->getEdgeProperties(edge(0))->get<Int>().value(), 0);
    EXPECT_EQ(view->getEdgeProperties(edge(1))->get<Int>().value(), 42);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(NewSpaceBuilderTest, TheDefaultViewsComeFromTheChosenClassesAndValues)
{
    NewSpaceAnswers answers;
    answers.m_nVertexViewClass = 1;
    answers.m_vertexViewValues = {Variant::fromBool(true), text(u"Red"), text(u"Blue"), text(u"N"), text(u"S"),
                                  Variant::fromI4(12)};
    answers.m_nEdgeViewClass = 0;
    answers.m_edgeViewValues = {text(u"Red")};
    build(answers);
    using bx::DotView;
    // Asking the factory again with the same arguments must give the very object the builder
    // chose, so comparing pointers checks the class and all six values at once.
    bx::View* diamond =
        factories.vertexViews().getDiamondDotView(true, DotView::Red, DotView::Blue, DotView::N, DotView::S, 12);
    bx::View* straight = factories.edgeViews().getStraightEdgeView(DotView::Red);
    EXPECT_EQ(view->getDefaultVertexView(), diamond);
    EXPECT_EQ(view->getDefaultEdgeView(), straight);
    // Pairs with the get calls above, and comes after the comparisons so that both views are still
    // held while they are compared.
    diamond->release();
    straight->release();
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
