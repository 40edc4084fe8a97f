// The editor end to end, offscreen: the real document and view in the application's host; files in
// both forms, mouse editing, context menus by hit test, Import/Export and printing.
#include "tests/app/WidgetTestApp.h"

#include "app/dialogs/CEdgeAppearanceDlg.h"
#include "app/dialogs/CEdgePropertiesDlg.h"
#include "app/dialogs/COptionsDlg.h"
#include "app/dialogs/CVertexAppearanceDlg.h"
#include "app/dialogs/CVertexPropertiesDlg.h"
#include "app/document/CBxEditDoc.h"
#include "app/editor/EditorClasses.h"
#include "app/properties/CPropertyRegistry.h"
#include "app/shell/CBxEditApp.h"
#include "app/shell/Resource.h"
#include "app/view/CBxEditView.h"
#include "app/wizard/CNewSpaceWiz.h"
#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"
#include "bx/views/EdgeView.h"
#include "bx/views/VertexView.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedPopupMenu.h"
#include "platform/framework/ScriptedWizardRunner.h"
#include "platform/framework/StandardCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Action = platform::CommandLineInfo::Action;

// Two vertices A (100, 100) and B (300, 100) and the edge A -> B, written by hand in both forms.
const QByteArray kTextGraph = R"(Brellix1.0.0
VertexFormalProperties,1,"Name",#
EdgeFormalProperties,1,"Name",#
GraphFormalProperties,0,#
GraphVertexFormalProperties,0,#
GraphEdgeFormalProperties,0,#
Brellix1.0.0
VertexFactory,3
0,1,1,Main,#
1,0,1,A,#
2,0,1,B,#
EdgeFactory,1
0,1,2,1,ab,#
GraphFactory,1
0,0,#
2
1,0,#
2,0,#
1
0,0,#
Brellix1.0.0
VertexViewFormalProperties,3,"X","Y","Selected",#
EdgeViewFormalProperties,2,"_I1","Selected",#
Brellix1.0.0
GraphView,0,0,0,0,255,255,255,#
DefaultVertexView,1,1,4,4,2,6,9,#
DefaultEdgeView,1,4,#
VertexSequence,2
1,3,100,100,0,#,1,1,4,4,2,6,9,#
2,3,300,100,0,#,1,1,4,4,2,6,9,#
Edges,1
0,2,0,0,#,1,4,#
)";

const QByteArray kXmlGraph = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<?brellix version='1.0.0'?>
<Space>
    <VertexFormalProperties Count="1"><Name /></VertexFormalProperties>
    <EdgeFormalProperties Count="1"><Name /></EdgeFormalProperties>
    <GraphFormalProperties Count="0" />
    <GraphVertexFormalProperties Count="0" />
    <GraphEdgeFormalProperties Count="0" />
    <VertexFactory Count="3">
        <Vertex Id="0" IsGraph="1" PropertyCount="1"><Name>Main</Name></Vertex>
        <Vertex Id="1" IsGraph="0" PropertyCount="1"><Name>A</Name></Vertex>
        <Vertex Id="2" IsGraph="0" PropertyCount="1"><Name>B</Name></Vertex>
    </VertexFactory>
    <EdgeFactory Count="1">
        <Edge Id="0" FirstVertexId="1" SecondVertexId="2" PropertyCount="1"><Name>ab</Name></Edge>
    </EdgeFactory>
    <GraphFactory Count="1">
        <Graph Id="0" IsGraph="1" PropertyCount="0">
            <Vertices Count="2">
                <Vertex Id="1" PropertyCount="0" />
                <Vertex Id="2" PropertyCount="0" />
            </Vertices>
            <Edges Count="1"><Edge Id="0" PropertyCount="0" /></Edges>
        </Graph>
    </GraphFactory>
    <VertexViewFormalProperties Count="3"><X /><Y /><Selected /></VertexViewFormalProperties>
    <EdgeViewFormalProperties Count="2"><_I1 /><Selected /></EdgeViewFormalProperties>
    <GraphView GraphId="0" PenColorR="0" PenColorG="0" PenColorB="0" BackgroundColorR="255" BackgroundColorG="255" BackgroundColorB="255">
        <DefaultVertexView ClassId="1" ClassName="SquareDotView">
            <IsFilled>True</IsFilled><Color>Gray</Color><InnerColor>Gray</InnerColor>
            <NamePos>E</NamePos><WeightPos>W</WeightPos><Size>9</Size>
        </DefaultVertexView>
        <DefaultEdgeView ClassId="1" ClassName="StraightEdgeView"><Color>Gray</Color></DefaultEdgeView>
        <VertexSequence Count="2">
            <Vertex Id="1">
                <Properties PropertyCount="3"><X>100</X><Y>100</Y><Selected>0</Selected></Properties>
                <View ClassId="1" ClassName="SquareDotView">
                    <IsFilled>True</IsFilled><Color>Gray</Color><InnerColor>Gray</InnerColor>
                    <NamePos>E</NamePos><WeightPos>W</WeightPos><Size>9</Size>
                </View>
            </Vertex>
            <Vertex Id="2">
                <Properties PropertyCount="3"><X>300</X><Y>100</Y><Selected>0</Selected></Properties>
                <View ClassId="1" ClassName="SquareDotView">
                    <IsFilled>True</IsFilled><Color>Gray</Color><InnerColor>Gray</InnerColor>
                    <NamePos>E</NamePos><WeightPos>W</WeightPos><Size>9</Size>
                </View>
            </Vertex>
        </VertexSequence>
        <Edges Count="1">
            <Edge Id="0">
                <Properties PropertyCount="2"><_I1>0</_I1><Selected>0</Selected></Properties>
                <View ClassId="1" ClassName="StraightEdgeView"><Color>Gray</Color></View>
            </Edge>
        </Edges>
    </GraphView>
</Space>
)";

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        ASSERT_TRUE(m_dir.isValid());
        app = makeApp();
        UseEditorClasses(*app);
        platform::CommandLineInfo line;
        line.action = Action::FileNew;
        ASSERT_TRUE(app->InitInstance(line));
        frame().resize(640, 480);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance();
    }

    std::unique_ptr<CBxEditApp> makeApp()
    {
        CBxEditApp::Services services;
        services.settings = std::make_unique<platform::QtSettingsStore>(m_dir.filePath("BxEdit.ini"));
        auto messageBox = std::make_unique<platform::ScriptedMessageBox>();
        messages = messageBox.get();
        services.messages = std::move(messageBox);
        auto dialogRunner = std::make_unique<platform::ScriptedDialogRunner>();
        dialogs = dialogRunner.get();
        services.dialogs = std::move(dialogRunner);
        auto fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        files = fileDialogs.get();
        services.fileDialogs = std::move(fileDialogs);
        auto wizardRunner = std::make_unique<platform::ScriptedWizardRunner>();
        wizards = wizardRunner.get();
        services.wizards = std::move(wizardRunner);
        auto popupMenu = std::make_unique<platform::ScriptedPopupMenu>();
        popups = popupMenu.get();
        services.popups = std::move(popupMenu);
        return std::make_unique<CBxEditApp>(std::move(services));
    }

    platform::DocumentHost& host() { return *app->host(); }
    // File > New with the wizard cancelled: the default document.
    bool newDefault()
    {
        wizards->pushResult(QDialog::Rejected);
        return host().fileNew();
    }
    platform::MainFrame& frame() { return host().frame(); }
    CBxEditDoc& doc() { return static_cast<CBxEditDoc&>(host().document()); }
    CBxEditView& view() { return static_cast<CBxEditView&>(host().view()); }
    bx::MfcView& graphView() { return *doc().m_pGraphView; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A vertex of the main graph at a logical point.
    bx::Vertex* addVertex(int x, int y)
    {
        bx::Vertex* vertex = doc().m_pSpace->vertexFactory.createVertex();
        doc().m_pGraph->addVertex(vertex);
        graphView().syncWithGraph();
        bx::ActualProperties* values = graphView().findVertexEntry(vertex).properties;
        graphView().setX(vertex, values, x);
        graphView().setY(vertex, values, y);
        return vertex;
    }
    bx::Edge* addEdge(bx::Vertex* from, bx::Vertex* to)
    {
        bx::Edge* edge = doc().m_pSpace->edgeFactory.createEdge(from, to);
        doc().m_pGraph->addEdge(edge);
        graphView().syncWithGraph();
        return edge;
    }
    bx::Point position(bx::Vertex* vertex)
    {
        bx::ActualProperties* values = graphView().findVertexEntry(vertex).properties;
        return bx::Point(graphView().getX(vertex, values), graphView().getY(vertex, values));
    }
    std::vector<bx::Point> positions()
    {
        std::vector<bx::Point> result;
        for (const auto& entry : graphView().getVertexSequence())
            result.push_back(position(entry.vertex));
        return result;
    }

    // Mouse events on the viewport at logical points (the scroll position is taken off).
    QPoint toViewport(bx::Point p) const
    {
        CBxEditView& v = const_cast<EditorTest*>(this)->view();
        return QPoint(p.x - v.horizontalScrollBar()->value(), p.y - v.verticalScrollBar()->value());
    }
    void mouse(QEvent::Type type, bx::Point p, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint local = toViewport(p);
        QWidget* target = view().viewport();
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, modifiers);
        QApplication::sendEvent(target, &event);
    }
    void press(bx::Point p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, p, b, b, m);
    }
    void release(bx::Point p, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
    void move(bx::Point p, Qt::MouseButtons held = Qt::LeftButton) { mouse(QEvent::MouseMove, p, Qt::NoButton, held); }
    void drag(bx::Point from, bx::Point to)
    {
        press(from);
        move(bx::Point((from.x + to.x) / 2, (from.y + to.y) / 2));
        move(to);
        release(to);
    }
    void paint()
    {
        view().viewport()->repaint();
        QApplication::processEvents();
    }
    QString writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path(name);
    }
    QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool saveAs(const QString& file)
    {
        files->pushAnswer(file);
        return host().fileSaveAs();
    }
    // A graph of three vertices and two edges, saved in the form of the extension.
    QString savedGraph(const QString& name)
    {
        bx::Vertex* a = addVertex(60, 60);
        bx::Vertex* b = addVertex(200, 80);
        bx::Vertex* c = addVertex(120, 220);
        addEdge(a, b);
        addEdge(b, c);
        doc().setModifiedFlag();
        EXPECT_TRUE(saveAs(path(name)));
        return path(name);
    }
    int pdfPages(const QString& file)
    {
        const QByteArray pdf = readFile(file);
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                   pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
    }

    // Opens a hand-made file of two vertices; the first paint has happened.
    void openHandMade(const QString& name, const QByteArray& text)
    {
        ASSERT_TRUE(host().openDocumentFile(writeFile(name, text)));
        ASSERT_EQ(doc().m_pGraph->vertexCount(), 2u);
        paint();
    }
    bx::Vertex* vertexAt(bx::Point p) { return graphView().findVertexAt(p).vertex; }
    bool selected(bx::Point p)
    {
        const auto entry = graphView().findVertexAt(p);
        return entry.vertex && graphView().isVertexSelected(entry.vertex, entry.properties);
    }
    void rightClick(bx::Point p)
    {
        press(p, Qt::RightButton);
        release(p, Qt::RightButton);
    }
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const auto& box : messages->shown())
            if (box.caption == QStringLiteral("Error"))
                texts << box.text;
        return texts;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CBxEditApp> app;
    platform::ScriptedMessageBox* messages = nullptr;
    platform::ScriptedDialogRunner* dialogs = nullptr;
    platform::ScriptedFileDialogs* files = nullptr;
    platform::ScriptedPopupMenu* popups = nullptr;
    platform::ScriptedWizardRunner* wizards = nullptr;
};

TEST_F(EditorTest, StartsWithTheDefaultDocument)
{
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - BxEdit"));
    ASSERT_NE(doc().m_pGraph, nullptr);
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
    EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
    EXPECT_EQ(doc().m_pVertexViewProperties->count(), 3u);
    EXPECT_EQ(doc().m_pEdgeViewProperties->count(), 2u);
    EXPECT_EQ(doc().m_pEdgeViewProperties->getProperty(0)->className(), "_I1");
    EXPECT_EQ(doc().m_pEdgeViewProperties->getProperty(1)->className(), "Selected");
    // An empty graph scrolls over the margins only.
    view().UpdateScrollSizes();
    EXPECT_EQ(view().TotalSize(), QSize(50, 30));
}

TEST_F(EditorTest, SaveAndReloadBothForms)
{
    for (const char* name : {"graph.bx", "graph.bxx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(newDefault());
        const QString file = savedGraph(QString::fromLatin1(name));
        const std::vector<bx::Point> saved = positions();
        EXPECT_FALSE(doc().isModified());
        const QByteArray text = readFile(file);
        EXPECT_EQ(text.startsWith("<?xml"), QByteArray(name).endsWith("bxx"));
        ASSERT_TRUE(newDefault());
        ASSERT_TRUE(host().openDocumentFile(file));
        EXPECT_FALSE(doc().isModified());
        EXPECT_EQ(doc().pathName(), QFileInfo(file).absoluteFilePath());
        EXPECT_EQ(frame().windowTitle(), QString::fromLatin1(name) + QStringLiteral(" - BxEdit"));
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 3u);
        EXPECT_EQ(doc().m_pGraph->edgeCount(), 2u);
        std::vector<bx::Point> read = positions();
        EXPECT_EQ(read.size(), saved.size());
        for (const bx::Point& p : saved)
            EXPECT_NE(std::find(read.begin(), read.end(), p), read.end()) << p.x << "," << p.y;
        EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
    }
}

TEST_F(EditorTest, HandMadeFilesOpenInBothForms)
{
    const struct {
        const char* name;
        const QByteArray& text;
    } cases[] = {{"hand.bx", kTextGraph}, {"hand.bxx", kXmlGraph}, {"hand.xml", kXmlGraph}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        openHandMade(QString::fromLatin1(c.name), c.text);
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join("; ").toStdString();
        EXPECT_EQ(doc().m_pGraph->edgeCount(), 1u);
        EXPECT_NE(vertexAt({100, 100}), nullptr);
        EXPECT_NE(vertexAt({300, 100}), nullptr);
        EXPECT_NE(graphView().findEdgeAt({200, 100}).edge, nullptr);
        EXPECT_FALSE(doc().isModified());
        // The vertices are on the screen image: dark pixels at their centres, white between.
        EXPECT_NE(view().ScreenImage().pixelColor(100, 100), QColor(Qt::white));
        EXPECT_EQ(view().ScreenImage().pixelColor(200, 300), QColor(Qt::white));
    }
}

TEST_F(EditorTest, DraggingAVertexMovesItMarksModifiedAndSaves)
{
    for (const char* name : {"drag.bx", "drag.bxx"}) {
        SCOPED_TRACE(name);
        openHandMade(QString::fromLatin1(name), QByteArray(name).endsWith("bx") ? kTextGraph : kXmlGraph);
        bx::Vertex* a = vertexAt({100, 100});
        drag({100, 100}, {150, 140});
        QApplication::processEvents();
        EXPECT_EQ(position(a), bx::Point(150, 140));
        EXPECT_TRUE(doc().isModified());
        // The moved vertex is drawn at its new place, its old place is background again.
        EXPECT_NE(view().ScreenImage().pixelColor(150, 140), QColor(Qt::white));
        EXPECT_EQ(view().ScreenImage().pixelColor(100, 100), QColor(Qt::white));
        ASSERT_TRUE(host().fileSave());
        EXPECT_FALSE(doc().isModified());
        ASSERT_TRUE(host().openDocumentFile(path(QString::fromLatin1(name))));
        EXPECT_NE(vertexAt({150, 140}), nullptr);
        EXPECT_EQ(vertexAt({100, 100}), nullptr);
    }
}

TEST_F(EditorTest, DragAfterScrollingUsesLogicalPoints)
{
    openHandMade("scroll.bx", kTextGraph);
    bx::Vertex* b = vertexAt({300, 100});
    frame().resize(200, 200);
    QApplication::processEvents();
    view().UpdateScrollSizes();
    view().horizontalScrollBar()->setValue(150);
    ASSERT_EQ(view().horizontalScrollBar()->value(), 150);
    paint();
    drag({300, 100}, {320, 120});
    EXPECT_EQ(position(b), bx::Point(320, 120));
    EXPECT_EQ(view().LogicalPoint(QPoint(10, 20)), bx::Point(160, 20));
}

TEST_F(EditorTest, RubberBandSelectsTheVerticesInside)
{
    openHandMade("band.bx", kTextGraph);
    press({50, 50});
    move({200, 80});
    move({350, 150});
    release({350, 150});
    EXPECT_TRUE(selected({100, 100}));
    EXPECT_TRUE(selected({300, 100}));
    // A band over empty space with nothing inside clears the selection.
    press({50, 200});
    move({80, 260});
    release({80, 260});
    EXPECT_FALSE(selected({100, 100}));
    EXPECT_FALSE(selected({300, 100}));
}

TEST_F(EditorTest, NewEdgeByRubberLineFromTheVertexMenu)
{
    openHandMade("edge.bxx", kXmlGraph);
    for (const int command : {int(ID_VERTEX_NEW_OUTCOMING_EDGE), int(ID_VERTEX_NEW_INCOMING_EDGE)}) {
        SCOPED_TRACE(command);
        const std::size_t before = doc().m_pGraph->edgeCount();
        popups->pushChoice(command);
        rightClick({300, 100});
        EXPECT_EQ(view().m_pContextVertex, vertexAt({300, 100}));
        EXPECT_TRUE(graphView().isNewEdgeMode());
        move({200, 100}, Qt::NoButton);
        move({100, 100}, Qt::NoButton);
        press({100, 100});
        release({100, 100});
        EXPECT_FALSE(graphView().isNewEdgeMode());
        ASSERT_EQ(doc().m_pGraph->edgeCount(), before + 1);
        EXPECT_TRUE(doc().isModified());
    }
    // Right-clicking while drawing a new edge cancels it and shows no menu.
    popups->pushChoice(ID_VERTEX_NEW_OUTCOMING_EDGE);
    rightClick({300, 100});
    const std::size_t shown = popups->shown().size();
    rightClick({100, 100});
    EXPECT_FALSE(graphView().isNewEdgeMode());
    EXPECT_EQ(popups->shown().size(), shown);
    rightClick({100, 100});
    EXPECT_EQ(popups->shown().size(), shown + 1);
}

TEST_F(EditorTest, ContextMenuByHitTest)
{
    openHandMade("menu.bx", kTextGraph);
    const struct {
        bx::Point point;
        const char* menu;
        bool vertex, edge;
    } cases[] = {
        {{100, 100}, "id316", true, false},
        {{200, 100}, "id317", false, true},
        {{200, 300}, "id318", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        rightClick(c.point);
        ASSERT_FALSE(popups->shown().empty());
        EXPECT_EQ(popups->shown().back().objectName, QString::fromLatin1(c.menu));
        EXPECT_EQ(view().m_pContextVertex != nullptr, c.vertex);
        EXPECT_EQ(graphView().contextPoint, c.point);
    }
    // A dismissed menu runs nothing.
    EXPECT_FALSE(doc().isModified());
    // The content replaced: the context elements are gone.
    ASSERT_TRUE(newDefault());
    EXPECT_EQ(view().m_pContextVertex, nullptr);
    EXPECT_EQ(view().m_pContextEdge, nullptr);
}

TEST_F(EditorTest, GraphMenuGreysByVertexCount)
{
    const int layouts[] = {ID_GRAPH_HIERARCHICAL_TREE_LAYOUT, ID_GRAPH_RADIAL_LAYOUT, ID_GRAPH_FORCE_DIRECTED_LAYOUT,
                           ID_GRAPH_SELECT_ALL_VERTICES};
    const int turns[] = {ID_GRAPH_ROTATE_RIGHT, ID_GRAPH_ROTATE_LEFT, ID_GRAPH_FLIP_VERTICAL, ID_GRAPH_FLIP_HORIZONTAL};
    const struct {
        int vertices;
        bool layoutsEnabled, turnsEnabled;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertices);
        ASSERT_TRUE(newDefault());
        for (int i = 0; i < c.vertices; ++i)
            addVertex(100 + 100 * i, 100);
        rightClick({250, 300});
        ASSERT_FALSE(popups->shown().empty());
        const auto& shown = popups->shown().back();
        ASSERT_EQ(shown.objectName, QStringLiteral("id318"));
        for (int id : layouts)
            EXPECT_EQ(shown.enabled.at(id), c.layoutsEnabled) << id;
        for (int id : turns)
            EXPECT_EQ(shown.enabled.at(id), c.turnsEnabled) << id;
        EXPECT_TRUE(shown.enabled.at(ID_GRAPH_NEW_VERTEX));
    }
}

TEST_F(EditorTest, ContextMenuCommandRunsUnderTheDocumentMutex)
{
    openHandMade("lock.bx", kTextGraph);
    bool ran = false;
    view().SetContextCommand(ID_GRAPH_NEW_VERTEX, [&] {
        ran = true;
        // A repaint inside the command takes the same mutex again on this thread.
        view().OnUpdate();
        view().viewport()->repaint();
    });
    popups->pushChoice(ID_GRAPH_NEW_VERTEX);
    rightClick({200, 300});
    EXPECT_TRUE(ran);
}

TEST_F(EditorTest, DamagedFileFallsBackToAnUntitledDefaultDocument)
{
    for (const char* name : {"damaged.bxx", "damaged.bx"}) {
        SCOPED_TRACE(name);
        messages->clear();
        const int recent = app->recentFiles().size();
        const QString file = writeFile(QString::fromLatin1(name), "<Space><VertexFormalProperties Count=\"9\">\n");
        EXPECT_TRUE(host().openDocumentFile(file));
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_FALSE(doc().isModified());
        EXPECT_TRUE(doc().pathName().isEmpty());
        EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - BxEdit"));
        EXPECT_EQ(app->recentFiles().size(), recent);
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
        EXPECT_EQ(doc().m_pVertexViewProperties->count(), 3u);
        // The damaged file is left as it was: Save asks for a name.
        files->pushAnswer(std::nullopt);
        EXPECT_FALSE(host().fileSave());
        EXPECT_EQ(files->asked().back().kind, platform::ScriptedFileDialogs::Kind::Save);
        EXPECT_EQ(readFile(file), QByteArray("<Space><VertexFormalProperties Count=\"9\">\n"));
    }
}

TEST_F(EditorTest, OpenChoosesTheFormByTheFileNamesExtension)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("my.data"));
    const QString refused = QStringLiteral("Can only open .bxx, .bx or .xml files");
    const struct {
        const char* name;
        const QByteArray& text;
        bool opens;
    } cases[] = {
        {"Graph.BX", kTextGraph, true},  {"graph.XmL", kXmlGraph, true},      {"GRAPH.BXX", kXmlGraph, true},
        {"graph.txt", kXmlGraph, false}, {"my.data/graph", kXmlGraph, false}, {"graph", kXmlGraph, false},
    };
    const QString kept = writeFile("kept.bx", kTextGraph);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        ASSERT_TRUE(host().openDocumentFile(kept));
        doc().setModifiedFlag();
        messages->pushAnswer(platform::MessageAnswer::No);  // do not save the changes
        messages->clear();
        const QString file = writeFile(QString::fromLatin1(c.name), c.text);
        EXPECT_EQ(host().openDocumentFile(file), c.opens);
        if (c.opens) {
            EXPECT_TRUE(errorTexts().isEmpty());
            EXPECT_EQ(doc().pathName(), QFileInfo(file).absoluteFilePath());
            EXPECT_EQ(doc().m_pGraph->edgeCount(), 1u);
            EXPECT_FALSE(doc().isModified());
        } else {
            EXPECT_EQ(errorTexts(), QStringList{refused});
            EXPECT_EQ(doc().pathName(), QFileInfo(kept).absoluteFilePath());
            EXPECT_EQ(frame().windowTitle(), QStringLiteral("kept.bx - BxEdit"));
            EXPECT_TRUE(doc().isModified());
        }
    }
}

TEST_F(EditorTest, SaveFormByExtensionAndSaveFailures)
{
    openHandMade("in.bx", kTextGraph);
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(".local/share"));
    const struct {
        const char* name;
        bool text;
    } cases[] = {{"out.bx", true}, {"out.graph", false}, {"OUT.BX", true}, {".local/share/out.bx", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag();
        ASSERT_TRUE(saveAs(path(QString::fromLatin1(c.name))));
        EXPECT_EQ(readFile(path(QString::fromLatin1(c.name))).startsWith("Brellix"), c.text);
        EXPECT_FALSE(doc().isModified());
    }
    // The Save As dialog adds the default suffix.
    EXPECT_EQ(files->asked().back().request.defaultSuffix, QStringLiteral("bxx"));
    // A failed save: the error in a box, the document still modified under its old path.
    messages->clear();
    const QString before = doc().pathName();
    doc().setModifiedFlag();
    EXPECT_FALSE(saveAs(path("missing/folder/out.bxx")));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().front().contains("Failed to open output file"));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(doc().pathName(), before);
}

TEST_F(EditorTest, ExportAndImportFollowTheModifiedFlagTable)
{
    openHandMade("base.bxx", kXmlGraph);
    const QString base = doc().pathName();
    // Export keeps the flag either way and writes the form of its extension.
    for (const bool modified : {false, true}) {
        doc().setModifiedFlag(modified);
        files->pushAnswer(path("copy.bx"));
        ASSERT_TRUE(host().runCommand(ID_FILE_EXPORT));
        EXPECT_EQ(doc().isModified(), modified);
        EXPECT_TRUE(readFile(path("copy.bx")).startsWith("Brellix"));
        EXPECT_EQ(doc().pathName(), base);
    }
    EXPECT_EQ(files->asked().back().request.defaultSuffix, QStringLiteral("xml"));
    // Import of a modified document asks first; then the flag is set and the path kept.
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("other.bx", kTextGraph));
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    EXPECT_TRUE(messages->exhausted());
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(doc().pathName(), base);
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 2u);
    // Another extension: refused, nothing changes.
    messages->clear();
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("other.txt", kTextGraph));
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Can only import .bxx, .bx or .xml files")});
    EXPECT_TRUE(doc().isModified());
    // A damaged file: the default document, untitled and not modified.
    messages->clear();
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("bad.bx", "Brellix1.0.0\nnonsense\n"));
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(doc().pathName().isEmpty());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - BxEdit"));
}

class PrintTest : public EditorTest {
protected:
    int printPages(const QString& file)
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        view().PrintDocument(printer);
        return pdfPages(file);
    }
    // The logical extent of one printed page.
    QSizeF pageInLogicalUnits()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        view().PageCount(printer);
        const double scaleX = (double(printer.width()) / printer.widthMM()) / view().m_fPixelsPerMmX;
        const double scaleY = (double(printer.height()) / printer.heightMM()) / view().m_fPixelsPerMmY;
        return QSizeF(printer.width() / scaleX, printer.height() / scaleY);
    }
};

TEST_F(PrintTest, PagesTileTheDrawing)
{
    paint();
    EXPECT_EQ(printPages(path("empty.pdf")), 1);
    // The scales are back after printing.
    EXPECT_FLOAT_EQ(graphView().scaleX, 1.0f);
    EXPECT_FALSE(graphView().printing);

    const QSizeF page = pageInLogicalUnits();
    addVertex(int(page.width() * 2.5), int(page.height() * 1.2));
    addVertex(10, 10);
    EXPECT_EQ(printPages(path("wide.pdf")), 6);
    EXPECT_EQ(view().m_nPageColumns, 3);
    EXPECT_EQ(view().m_nPageRows, 2);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const CBxEditView::PrinterPage size{1000, 800, 100, 80};
    // Page 4 is the left-most page of the second row.
    EXPECT_EQ(view().PageOrigin(4, size), bx::Point(0, -800));
    EXPECT_EQ(view().PageOrigin(3, size), bx::Point(-2000, 0));
    EXPECT_FLOAT_EQ(graphView().scaleX, 1.0f);
    // The screen still draws after the print job released its context.
    paint();
    EXPECT_NE(view().ScreenImage().pixelColor(10, 10), QColor(Qt::white));
}

TEST(PrintFromCommandLine, PrintsToAPdfPrinterAndFailsForAnUnknownOne)
{
    ensureWidgetApplication();
    QTemporaryDir dir;
    QFile file(dir.filePath("graph.bx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kTextGraph);
    file.close();
    const struct {
        QString printer;
        bool prints;
    } cases[] = {{QStringLiteral("pdf:") + dir.filePath("out.pdf"), true},
                 {QStringLiteral("no such printer here"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        CBxEditApp::Services services;
        services.settings = std::make_unique<platform::QtSettingsStore>(dir.filePath("BxEdit.ini"));
        services.messages = std::make_unique<platform::ScriptedMessageBox>();
        services.dialogs = std::make_unique<platform::ScriptedDialogRunner>();
        services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        CBxEditApp app(std::move(services));
        UseEditorClasses(app);
        platform::CommandLineInfo line;
        line.action = Action::FilePrintTo;
        line.fileName = file.fileName();
        line.printerName = c.printer;
        EXPECT_FALSE(app.InitInstance(line));
        EXPECT_FALSE(app.host()->frame().isVisible());
        EXPECT_EQ(app.ExitInstance(), c.prints ? 0 : 1);
        EXPECT_EQ(QFile::exists(dir.filePath("out.pdf")), true);
    }
}

}  // namespace

namespace {

TEST_F(EditorTest, NewVertexAndDeletionsFromTheContextMenus)
{
    openHandMade("cmd.bx", kTextGraph);
    // New Vertex at the logical point of the right-click, also when scrolled.
    frame().resize(200, 200);
    QApplication::processEvents();
    view().UpdateScrollSizes();
    view().horizontalScrollBar()->setValue(100);
    popups->pushChoice(ID_GRAPH_NEW_VERTEX);
    rightClick({250, 150});
    ASSERT_EQ(doc().m_pGraph->vertexCount(), 3u);
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(position(view().m_pContextVertex), bx::Point(250, 150));
    view().horizontalScrollBar()->setValue(0);

    // Delete Vertex asks; No keeps it, Yes takes it and its edge out of the graph (not the space).
    const struct {
        platform::MessageAnswer answer;
        std::size_t vertices, edges;
    } cases[] = {{platform::MessageAnswer::No, 3, 1}, {platform::MessageAnswer::Yes, 2, 0}};
    for (const auto& c : cases) {
        messages->clear();
        doc().setModifiedFlag(false);
        const bx::Vertex* a = vertexAt({100, 100});
        ASSERT_NE(a, nullptr);
        popups->pushChoice(ID_VERTEX_DELETE);
        messages->pushAnswer(c.answer);
        rightClick({100, 100});
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown().front().caption, QStringLiteral("Delete Vertex"));
        EXPECT_EQ(messages->shown().front().text,
                  QStringLiteral("Do you want to remove vertex %1 from the graph?").arg(a->id()));
        EXPECT_EQ(doc().m_pGraph->vertexCount(), c.vertices);
        EXPECT_EQ(doc().m_pGraph->edgeCount(), c.edges);
        EXPECT_EQ(doc().isModified(), c.answer == platform::MessageAnswer::Yes);
    }
    EXPECT_EQ(doc().m_pSpace->edgeFactory.count(), 1u);
}

TEST_F(EditorTest, GraphMenuCommandsAndTheirUpdateRules)
{
    const int turns[] = {ID_GRAPH_ROTATE_RIGHT, ID_GRAPH_ROTATE_LEFT, ID_GRAPH_FLIP_VERTICAL, ID_GRAPH_FLIP_HORIZONTAL};
    for (int id : turns)
        EXPECT_FALSE(host().isCommandEnabled(id));
    EXPECT_FALSE(host().isCommandEnabled(ID_GRAPH_SELECT_ALL_VERTICES));
    openHandMade("turn.bx", kTextGraph);
    for (int id : turns)
        EXPECT_TRUE(host().isCommandEnabled(id));
    // A vertical flip of vertices on one line changes nothing and leaves the flag; a rotation marks.
    const struct {
        int command;
        bool modified;
    } cases[] = {{ID_GRAPH_FLIP_VERTICAL, false},
                 {ID_GRAPH_FLIP_HORIZONTAL, true},
                 {ID_GRAPH_ROTATE_RIGHT, true},
                 {ID_GRAPH_SELECT_ALL_VERTICES, true},
                 {ID_GRAPH_FORCE_DIRECTED_LAYOUT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        doc().setModifiedFlag(false);
        ASSERT_TRUE(host().runCommand(c.command));
        EXPECT_EQ(doc().isModified(), c.modified);
    }
    EXPECT_TRUE(selected(position(graphView().getVertexSequence().front().vertex)));
}

TEST_F(EditorTest, ALayoutErrorIsShownAndLeavesTheFlag)
{
    openHandMade("cycle.bx", kTextGraph);
    bx::Vertex* a = vertexAt({100, 100});
    bx::Vertex* b = vertexAt({300, 100});
    addEdge(b, a);
    doc().setModifiedFlag(false);
    messages->clear();
    ASSERT_TRUE(host().runCommand(ID_GRAPH_HIERARCHICAL_TREE_LAYOUT));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_FALSE(doc().isModified());
}

// The property, appearance and options commands, and File > New through the wizard.
class CommandTest : public EditorTest {
protected:
    // A properties dialog step: fills the grid, sets the value of row `level`.`entry` and presses OK.
    platform::ScriptedDialogRunner::Step editValue(int level, int entry, platform::oleaut::Variant value)
    {
        return [level, entry, value](QDialog& shown) {
            auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
            dialog.OnInitDialog();
            platform::PropertyGrid& grid = *dialog.m_wndPropList;
            grid.setValue(grid.row(level)->subRow(entry), value);
            if (!dialog.OnBnClickedOk())
                return int(QDialog::Rejected);  // the error box was shown; the user cancels
            return dialog.result();
        };
    }
    static platform::oleaut::Variant text(const char16_t* value) { return platform::oleaut::Variant::fromText(value); }
    std::u16string nameOf(const bx::ActualProperties* values) { return values->get<bx::Name>().value(); }
    bx::Vertex* vertexA() { return vertexAt({100, 100}); }
    // A wizard run that passes the schema and view pages with their defaults, then finishes with the
    // answers set by `answer`.
    void pushFinishedWizard(std::function<void(CNewSpaceWiz&)> answer)
    {
        wizards->push([answer](QWizard& shown) {
            for (int i = 0; i < 4; ++i)
                shown.next();
            answer(static_cast<CNewSpaceWiz&>(shown));
            return int(QDialog::Accepted);
        });
    }
    static bx::Property* prototype(const char* name) { return CPropertyRegistry::GetInstance()->GetPrototype(name); }
};

TEST_F(CommandTest, VertexAndEdgePropertiesWriteBackMarkOnlyAChangeAndCancelChangesNothing)
{
    openHandMade("props.bx", kTextGraph);
    const struct {
        const char* name;
        int menuCommand;
        bx::Point at;
        bool ok;
        const char16_t* newName;
        bool modified;
    } cases[] = {
        {"vertex, new name", ID_VERTEX_PROPERTIES, {100, 100}, true, u"Alpha", true},
        {"vertex, same name", ID_VERTEX_PROPERTIES, {100, 100}, true, u"Alpha", false},
        {"vertex, cancel", ID_VERTEX_PROPERTIES, {100, 100}, false, u"Other", false},
        {"edge, new name", ID_EDGE_PROPERTIES, {200, 100}, true, u"link", true},
        {"edge, cancel", ID_EDGE_PROPERTIES, {200, 100}, false, u"other", false},
    };
    bx::Edge* edge = graphView().findEdgeAt({200, 100}).edge;
    ASSERT_NE(edge, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        const bool isVertex = c.menuCommand == ID_VERTEX_PROPERTIES;
        const bx::ActualProperties* target = isVertex ? vertexA()->properties() : edge->properties();
        const std::u16string before = nameOf(target);
        if (c.ok)
            dialogs->push(editValue(0, 0, text(c.newName)));
        else
            dialogs->push([](QDialog& shown) {
                auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
                dialog.OnInitDialog();
                dialog.m_wndPropList->setValue(dialog.m_wndPropList->row(0)->subRow(0), text(u"Other"));
                return int(QDialog::Rejected);
            });
        popups->pushChoice(c.menuCommand);
        rightClick(c.at);
        ASSERT_TRUE(dialogs->exhausted());
        EXPECT_EQ(nameOf(target), c.ok ? std::u16string(c.newName) : before);
        EXPECT_EQ(doc().isModified(), c.modified);
    }
    // The edge dialog shows the edge's ends, locked.
    dialogs->push([&](QDialog& shown) {
        auto& dialog = static_cast<CEdgePropertiesDlg&>(shown);
        EXPECT_FALSE(dialog.m_bCreating);
        EXPECT_TRUE(dialog.m_bLockEnds);
        EXPECT_EQ(dialog.m_nFirstVertexId, int(edge->first()->id()));
        EXPECT_EQ(dialog.m_nSecondVertexId, int(edge->second()->id()));
        EXPECT_EQ(dialog.m_nId, int(edge->id()));
        return int(QDialog::Rejected);
    });
    popups->pushChoice(ID_EDGE_PROPERTIES);
    rightClick({200, 100});
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CommandTest, AWrongValueIsRefusedWithItsTextAndNoLevelChanges)
{
    openHandMade("wrong.bx", kTextGraph);
    doc().setModifiedFlag(false);
    const bx::Point before = position(vertexA());
    // Name at space level is fine, X at view level cannot be read: nothing is written.
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
        dialog.OnInitDialog();
        platform::PropertyGrid& grid = *dialog.m_wndPropList;
        grid.setValue(grid.row(0)->subRow(0), text(u"Changed"));
        grid.setValue(grid.row(2)->subRow(0), text(u"12abc"));
        EXPECT_FALSE(dialog.OnBnClickedOk());
        return int(QDialog::Rejected);
    });
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({100, 100});
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_NE(errorTexts().front().indexOf("12abc"), -1) << errorTexts().front().toStdString();
    EXPECT_EQ(nameOf(vertexA()->properties()), u"A");
    EXPECT_EQ(position(vertexA()), before);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, GraphPropertiesWriteTheGraphsOwnValues)
{
    openHandMade("graph.bx", kTextGraph);
    doc().setModifiedFlag(false);
    dialogs->push([this](QDialog& shown) {
        auto& dialog = static_cast<CVertexPropertiesDlg&>(shown);
        EXPECT_EQ(dialog.m_nId, int(doc().m_pGraph->id()));
        EXPECT_TRUE(dialog.m_viewProperties.empty());
        return editValue(0, 0, text(u"Main graph"))(shown);
    });
    popups->pushChoice(ID_GRAPH_PROPERTIES);
    rightClick({500, 400});
    EXPECT_EQ(nameOf(doc().m_pGraph->properties()), u"Main graph");
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CommandTest, GraphPropertiesReportEachListUnderItsOwnCaption)
{
    pushFinishedWizard([](CNewSpaceWiz& sheet) { sheet.m_graphProperties = {prototype("Int")}; });
    ASSERT_TRUE(host().fileNew());
    messages->clear();
    doc().setModifiedFlag(false);
    // The first list is written; the second cannot be read and stays as it was.
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
        dialog.OnInitDialog();
        platform::PropertyGrid& grid = *dialog.m_wndPropList;
        grid.setValue(grid.row(0)->subRow(0), text(u"G"));
        grid.setValue(grid.row(1)->subRow(0), text(u"12abc"));
        EXPECT_TRUE(dialog.OnBnClickedOk());
        return dialog.result();
    });
    popups->pushChoice(ID_GRAPH_PROPERTIES);
    rightClick({300, 300});
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().caption, QStringLiteral("Error Setting Graph Properties"));
    EXPECT_EQ(messages->shown().front().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(nameOf(doc().m_pGraph->properties()), u"G");
    EXPECT_EQ(doc().m_pGraph->graphProperties()->get<bx::PropertyTemplate::Int>().value(), 0);
    EXPECT_TRUE(doc().isModified());
}

TEST_F(CommandTest, AClassWithoutAConversionIsReportedAndTheProgramGoesOn)
{
    openHandMade("wide.bx", kTextGraph);
    doc().m_pVertexProperties->add(bx::PropertyTemplate::Primitive<long long>(5));
    addVertex(400, 300);
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({400, 300});
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(errorTexts().front(), QStringLiteral("Error in Property2OleVariant: property type is not supported yet"));
    EXPECT_TRUE(dialogs->asked().empty());
    // The other vertices still edit.
    dialogs->push(editValue(0, 0, text(u"still")));
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({100, 100});
    EXPECT_EQ(nameOf(vertexA()->properties()), u"still");
}

TEST_F(CommandTest, AppearanceSetsANewViewOnlyAndKeepsTheReferenceCounts)
{
    openHandMade("look.bx", kTextGraph);
    bx::Vertex* a = vertexA();
    bx::VertexView* square = graphView().getVertexView(a);
    const std::uint64_t squareCount = square->getRefCount();
    const struct {
        const char* name;
        int viewClass;  // -1: left as shown
        bool ok;
        bool newView;
    } cases[] = {
        {"unchanged OK", -1, true, false},
        {"cancel after choosing the diamond", 1, false, false},
        {"the diamond", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        dialogs->push([&c](QDialog& shown) {
            auto& dialog = static_cast<CVertexAppearanceDlg&>(shown);
            dialog.OnInitDialog();
            if (c.viewClass >= 0)
                dialog.m_wndViewClass->setCurrentIndex(c.viewClass);
            if (!c.ok)
                return int(QDialog::Rejected);
            EXPECT_TRUE(dialog.OnBnClickedOk());
            return dialog.result();
        });
        popups->pushChoice(ID_VERTEX_APPEARANCE);
        rightClick({100, 100});
        EXPECT_EQ(doc().isModified(), c.newView);
        EXPECT_EQ(graphView().getVertexView(a) != square, c.newView);
    }
    // The vertex gave its reference of the square back; the diamond holds one for the vertex.
    EXPECT_EQ(square->getRefCount(), squareCount - 1);
    bx::VertexView* diamond = graphView().getVertexView(a);
    const std::uint64_t diamondCount = diamond->getRefCount();
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CVertexAppearanceDlg&>(shown);
        dialog.OnInitDialog();
        EXPECT_TRUE(dialog.OnBnClickedOk());
        return dialog.result();
    });
    popups->pushChoice(ID_VERTEX_APPEARANCE);
    rightClick({100, 100});
    EXPECT_EQ(diamond->getRefCount(), diamondCount);

    // The edge likewise: an unchanged OK keeps the count and the flag.
    bx::Edge* edge = graphView().findEdgeAt({200, 100}).edge;
    ASSERT_NE(edge, nullptr);
    bx::EdgeView* straight = graphView().getEdgeView(edge);
    const std::uint64_t straightCount = straight->getRefCount();
    doc().setModifiedFlag(false);
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CEdgeAppearanceDlg&>(shown);
        dialog.OnInitDialog();
        EXPECT_TRUE(dialog.OnBnClickedOk());
        return dialog.result();
    });
    popups->pushChoice(ID_EDGE_APPEARANCE);
    rightClick({200, 100});
    EXPECT_EQ(graphView().getEdgeView(edge), straight);
    EXPECT_EQ(straight->getRefCount(), straightCount);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, OptionsGiveTheGraphViewTheFadingSettings)
{
    openHandMade("options.bx", kTextGraph);
    doc().setModifiedFlag(false);
    const struct {
        bool ok;
        int depth;
        std::uint64_t expected;
    } cases[] = {{false, 3, bx::GraphView::fadingOff}, {true, 3, 3}};
    graphView().setFadingDepth(bx::GraphView::fadingOff);
    for (const auto& c : cases) {
        dialogs->push([&c](QDialog& shown) {
            auto& dialog = static_cast<COptionsDlg&>(shown);
            dialog.OnInitDialog();
            if (!c.ok)
                return int(QDialog::Rejected);
            dialog.m_wndPropList->setValue(dialog.m_rows[8], platform::oleaut::Variant::fromInt(c.depth));
            dialog.OnBnClickedOk();
            return dialog.result();
        });
        ASSERT_TRUE(host().runCommand(ID_GRAPH_OPTIONS));
        EXPECT_EQ(graphView().getFadingDepth(), c.expected);
    }
    EXPECT_EQ(app->m_nDepthOfField, 3);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, RadialLayoutCentresAndATreeOnACycle)
{
    // A star a -> b, a -> c from the wizard, with the layouts' system values.
    pushFinishedWizard([](CNewSpaceWiz& sheet) {
        sheet.m_vertexProperties = {prototype("Name")};
        sheet.m_vertexViewProperties = {prototype("X"), prototype("Y"), prototype("Selected")};
        sheet.m_vertexRows.space = {{"\"a\""}, {"\"b\""}, {"\"c\""}};
        sheet.m_edgeEnds = {{0, 1}, {0, 2}};
        sheet.m_nLayout = 3;
    });
    ASSERT_TRUE(host().fileNew());
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
    const auto& sequence = graphView().getVertexSequence();
    ASSERT_EQ(sequence.size(), 3u);
    bx::Vertex* a = sequence[0].vertex;
    bx::Vertex* b = sequence[1].vertex;
    bx::Vertex* c = sequence[2].vertex;
    const auto distance = [this](bx::Vertex* from, bx::Vertex* to) {
        const bx::Point p = position(from), q = position(to);
        return std::hypot(double(p.x - q.x), double(p.y - q.y));
    };
    const struct {
        const char* name;
        std::function<void()> run;
        bx::Vertex* centre;
        bx::Vertex* near1;
        bx::Vertex* near2;
    } cases[] = {
        {"the root is the centre", [this] { ASSERT_TRUE(host().runCommand(ID_GRAPH_RADIAL_LAYOUT)); }, a, b, c},
        {"without roots the layout chooses",
         [this, a, b] {
             addEdge(b, a);
             ASSERT_TRUE(host().runCommand(ID_GRAPH_RADIAL_LAYOUT));
         },
         nullptr, nullptr, nullptr},
        {"the context vertex is the centre",
         [this, b] {
             popups->pushChoice(ID_VERTEX_CENTER_OF_RADIAL_LAYOUT);
             rightClick(position(b));
         },
         b, a, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        doc().setModifiedFlag(false);
        row.run();
        EXPECT_TRUE(messages->shown().empty()) << messages->shown().back().text.toStdString();
        EXPECT_TRUE(doc().isModified());
        EXPECT_NE(position(a), position(b));
        if (row.near2) {
            EXPECT_NEAR(distance(row.centre, row.near1), distance(row.centre, row.near2), 1.5);
        }
        if (row.centre) {
            EXPECT_GT(distance(row.centre, row.near1), 0.0);
        }
    }
    // The cycle a -> b -> a is no tree: the layout's text, the flag as it was.
    doc().setModifiedFlag(false);
    ASSERT_TRUE(host().runCommand(ID_GRAPH_HIERARCHICAL_TREE_LAYOUT));
    ASSERT_EQ(errorTexts().size(), 1) << errorTexts().join("; ").toStdString();
    EXPECT_EQ(errorTexts().front(), QStringLiteral("TreeLayout error: Graph is not a tree"));
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, TheModifiedFlagAfterEachOperation)
{
    const QString saved = path("flags.bxx");
    const struct {
        const char* operation;
        std::function<void()> run;
        bool modified;
    } rows[] = {
        {"New, wizard cancelled", [this] { ASSERT_TRUE(newDefault()); }, false},
        {"New, wizard finished",
         [this] {
             pushFinishedWizard([](CNewSpaceWiz&) {});
             ASSERT_TRUE(host().fileNew());
         },
         true},
        {"Save",
         [this, saved] {
             files->pushAnswer(saved);
             ASSERT_TRUE(host().runCommand(platform::ID_FILE_SAVE_AS));
         },
         false},
        {"Open",
         [this, saved] {
             doc().setModifiedFlag(true);
             messages->pushAnswer(platform::MessageAnswer::No);  // the save question
             ASSERT_TRUE(host().openDocumentFile(saved));
         },
         false},
        {"property edit",
         [this] {
             openHandMade("flags.bx", kTextGraph);
             dialogs->push(editValue(0, 0, text(u"v")));
             popups->pushChoice(ID_VERTEX_PROPERTIES);
             rightClick({100, 100});
         },
         true},
        {"Open, another extension",
         [this] {
             messages->pushAnswer(platform::MessageAnswer::No);
             ASSERT_FALSE(host().openDocumentFile(writeFile("x.txt", "x")));
         },
         true},
        {"Open, read error",
         [this] {
             messages->pushAnswer(platform::MessageAnswer::No);
             ASSERT_TRUE(host().openDocumentFile(writeFile("bad.bx", "garbage")));
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        row.run();
        EXPECT_EQ(doc().isModified(), row.modified);
    }
}

TEST_F(CommandTest, APropertyEditAsksToSaveAtExit)
{
    openHandMade("exit.bx", kTextGraph);
    dialogs->push(editValue(0, 0, text(u"Renamed")));
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({100, 100});
    messages->clear();
    messages->pushAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(host().saveModified());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().text, QStringLiteral("Save changes to exit.bx?"));
    EXPECT_NE(readFile(path("exit.bx")).indexOf("Renamed"), -1);
}

TEST_F(CommandTest, TheWizardWithOnlyNextGivesItsDefaultSchemas)
{
    wizards->push([](QWizard& shown) {
        for (int i = 0; i < 6; ++i)
            shown.next();
        shown.button(QWizard::FinishButton)->click();
        return shown.result();
    });
    ASSERT_TRUE(host().fileNew());
    EXPECT_TRUE(doc().isModified());
    const auto names = [](const bx::FormalProperties& schema) {
        std::vector<std::string> result;
        for (std::uint64_t i = 0; i < schema.count(); ++i)
            result.push_back(schema.getProperty(i)->className());
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(*doc().m_pVertexProperties), Names{"Name"});
    EXPECT_EQ(names(*doc().m_pEdgeProperties), Names{"Name"});
    EXPECT_EQ(names(*doc().m_pVertexViewProperties), (Names{"X", "Y", "Selected", "Fading"}));
    EXPECT_EQ(names(*doc().m_pEdgeViewProperties), (Names{"Selected", "Fading", "_I1"}));
    EXPECT_EQ(names(*doc().m_pGraphVertexProperties), Names{});
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
    EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
}

TEST_F(CommandTest, ARandomWizardGraphGetsTheForceDirectedLayout)
{
    wizards->push([](QWizard& shown) {
        for (int i = 0; i < 5; ++i)
            shown.next();
        shown.currentPage()->findChild<QPushButton*>(QStringLiteral("id1058"))->click();
        shown.next();
        shown.currentPage()->findChild<QRadioButton*>(QStringLiteral("id1064"))->setChecked(true);
        shown.accept();
        return shown.result();
    });
    ASSERT_TRUE(host().fileNew());
    ASSERT_EQ(doc().m_pGraph->vertexCount(), 30u);
    EXPECT_EQ(doc().m_pGraph->edgeCount(), 50u);
    EXPECT_EQ(doc().m_pGraphVertexProperties->count(), 6u);
    std::vector<bx::Point> placed = positions();
    std::sort(placed.begin(), placed.end(),
              [](bx::Point l, bx::Point r) { return std::pair(l.x, l.y) < std::pair(r.x, r.y); });
    EXPECT_EQ(std::unique(placed.begin(), placed.end()) - placed.begin(), 30);
    for (const bx::Point& p : placed) {
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CommandTest, WizardAnswersThatCannotBeUsedAreLeftOutOrReported)
{
    pushFinishedWizard([](CNewSpaceWiz& sheet) {
        sheet.m_vertexProperties = {prototype("Name")};
        sheet.m_edgeProperties = {prototype("Name")};
        sheet.m_vertexViewProperties = {prototype("X"), prototype("Y")};
        sheet.m_nVertexViewClass = 7;  // no such class: the view text cannot be read
        sheet.m_vertexRows.space = {{"\"a\""}, {"\"b\""}, {"\"c\""}};
        sheet.m_vertexRows.view = {{"10", "20"}, {}, {"30", "40"}};
        sheet.m_vertexRows.graph = {{}, {}, {}};
        // The second pair names no vertex row; the third keeps its own text.
        sheet.m_edgeEnds = {{0, 1}, {1, 9}, {2, 0}, {-1, 0}};
        sheet.m_edgeRows.space = {{"\"e0\""}, {"\"e1\""}, {"\"e2\""}, {"\"e3\""}};
        sheet.m_nLayout = 2;  // a tree layout on the cycle 0 -> 1, 2 -> 0 is fine; not a cycle
    });
    ASSERT_TRUE(host().fileNew());
    ASSERT_EQ(errorTexts().size(), 1) << errorTexts().join("; ").toStdString();
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 3u);
    ASSERT_EQ(doc().m_pGraph->edgeCount(), 2u);
    std::vector<std::u16string> edgeNames;
    for (std::uint64_t i = 0; i < doc().m_pSpace->edgeFactory.count(); ++i)
        edgeNames.push_back(nameOf(doc().m_pSpace->edgeFactory.getEdge(i)->properties()));
    EXPECT_EQ(edgeNames, (std::vector<std::u16string>{u"e0", u"e2"}));
    EXPECT_TRUE(doc().isModified());
    EXPECT_NE(graphView().getDefaultVertexView(), nullptr);
}

}  // namespace
