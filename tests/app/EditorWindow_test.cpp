// The editor end to end, offscreen: the real document and view in the application's host; files in
// both forms, mouse editing, context menus by hit test, Import/Export and printing.
#include "tests/app/WidgetTestApp.h"

#include "app/CBxEditApp.h"
#include "app/CBxEditDoc.h"
#include "app/CBxEditView.h"
#include "app/EditorClasses.h"
#include "app/Resource.h"
#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/FormalProperties.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/QtSettingsStore.h"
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
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Action = platform::CommandLineInfo::Action;

// Runs one application per test in a temporary folder of its own. Tests act through the document,
// the view or synthetic mouse events, and use the scripted service pointers to queue answers.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        ASSERT_TRUE(m_dir.isValid());
        app = makeApp();
        // Must precede InitInstance(), which already creates the document and view that doc() and
        // view() cast to the editor's classes.
        UseEditorClasses(*app);
        platform::CommandLineInfo line;
        line.action = Action::FileNew;
        ASSERT_TRUE(app->InitInstance(line));
        frame().resize(640, 480);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Null when SetUp() failed before makeApp(), since GoogleTest still calls TearDown() then.
        if (app)
            app->ExitInstance();
    }

    std::unique_ptr<CBxEditApp> makeApp()
    {
        CBxEditApp::Services services;
        // The settings file lies in the test's own folder, so nothing is carried over from another
        // test or from the user's settings.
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
        // No pointer to this runner is kept, so tests with this fixture cannot queue wizard
        // answers; File > New has to succeed without one.
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        auto popupMenu = std::make_unique<platform::ScriptedPopupMenu>();
        popups = popupMenu.get();
        services.popups = std::move(popupMenu);
        return std::make_unique<CBxEditApp>(std::move(services));
    }

    platform::DocumentHost& host() { return *app->host(); }
    platform::MainFrame& frame() { return host().frame(); }
    CBxEditDoc& doc() { return static_cast<CBxEditDoc&>(host().document()); }
    CBxEditView& view() { return static_cast<CBxEditView&>(host().view()); }
    bx::MfcView& graphView() { return *doc().m_pGraphView; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A vertex of the main graph at a logical point.
    bx::Vertex* addVertex(int x, int y)
    {
        // The vertex gets its coordinates last: its view properties can be looked up only after it
        // has joined the graph and syncWithGraph() has run.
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
        // Without this the view would not yet know the new edge.
        graphView().syncWithGraph();
        return edge;
    }
    // Reads the coordinates from the view's properties of the vertex, so the vertex must have an
    // entry in the view.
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
        // Scrolled down by 40, the logical point (60, 100) becomes (60, 60) in the viewport.
        return QPoint(p.x - v.horizontalScrollBar()->value(), p.y - v.verticalScrollBar()->value());
    }
    void mouse(QEvent::Type type, bx::Point p, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint local = toViewport(p);
        QWidget* target = view().viewport();
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, modifiers);
        // The event is handled before sendEvent() returns, so a test can check the outcome on its
        // next line.
        QApplication::sendEvent(target, &event);
    }
    void press(bx::Point p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, p, b, b, m);
    }
    // Nothing is held after the release, hence NoButton; move() instead reports the left button as
    // held unless told otherwise.
    void release(bx::Point p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton); }
    void move(bx::Point p, Qt::MouseButtons held = Qt::LeftButton) { mouse(QEvent::MouseMove, p, Qt::NoButton, held); }
    // Two moves, the first to the midpoint, so the view also handles a position between start and
    // target.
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
    // The QFile closes when it goes out of scope, so the text is fully written before the caller
    // opens the path.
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
        // Queued before the command, which asks for the file name while it runs.
        files->pushAnswer(file);
        return host().fileSaveAs();
    }
    // A graph of three vertices and two edges, saved in the form of the extension.
    QString savedGraph(const QString& name)
    {
        // Three distinct positions, so the reload test can tell the vertices apart by coordinates
        // alone.
        bx::Vertex* a = addVertex(60, 60);
        bx::Vertex* b = addVertex(200, 80);
        bx::Vertex* c = addVertex(120, 220);
        addEdge(a, b);
        addEdge(b, c);
        // Set by hand because the vertices and edges were added without going through an editor
        // command.
        doc().setModifiedFlag();
        EXPECT_TRUE(saveAs(path(name)));
        return path(name);
    }
    int pdfPages(const QString& file)
    {
        const QByteArray pdf = readFile(file);
        // The character after "Page" is part of each pattern; otherwise the "/Type /Pages" node
        // would be counted as a page too.
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                   pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
    }

    // Outlives app, which is declared later and therefore destroyed first.
    QTemporaryDir m_dir;
    std::unique_ptr<CBxEditApp> app;
    // Owned by the application through its services; valid only while app exists.
    platform::ScriptedMessageBox* messages = nullptr;
    platform::ScriptedDialogRunner* dialogs = nullptr;
    platform::ScriptedFileDialogs* files = nullptr;
    platform::ScriptedPopupMenu* popups = nullptr;
};

// Checks the state that SetUp() leaves: an unmodified, untitled document with an empty graph that
// the view shows. The edge view properties are checked by index, so their order counts as well as
// their number.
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

// Takes a graph through save, File > New and open, once for each file form. SCOPED_TRACE names the
// form in a failure message.
TEST_F(EditorTest, SaveAndReloadBothForms)
{
    for (const char* name : {"graph.bx", "graph.bxx"}) {
        SCOPED_TRACE(name);
        // Starts each pass from an empty document. Otherwise the second pass would add its three
        // vertices to the three reloaded by the first and find 6 instead of 3.
        ASSERT_TRUE(host().fileNew());
        const QString file = savedGraph(QString::fromLatin1(name));
        const std::vector<bx::Point> saved = positions();
        EXPECT_FALSE(doc().isModified());
        const QByteArray text = readFile(file);
        // Compares two booleans and so covers both forms: graph.bxx must start with the XML
        // declaration, and graph.bx must not.
        EXPECT_EQ(text.startsWith("<?xml"), QByteArray(name).endsWith("bxx"));
        // Clears the graph before the file is opened, so the counts and positions below can come
        // only from the file.
        ASSERT_TRUE(host().fileNew());
        ASSERT_TRUE(host().openDocumentFile(file));
        EXPECT_FALSE(doc().isModified());
        EXPECT_EQ(doc().pathName(), QFileInfo(file).absoluteFilePath());
        EXPECT_EQ(frame().windowTitle(), QString::fromLatin1(name) + QStringLiteral(" - BxEdit"));
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 3u);
        EXPECT_EQ(doc().m_pGraph->edgeCount(), 2u);
        std::vector<bx::Point> read = positions();
        EXPECT_EQ(read.size(), saved.size());
        // Equal sizes plus a lookup of each saved point make the comparison independent of the
        // order in which the vertices are read back.
        for (const bx::Point& p : saved)
            EXPECT_NE(std::find(read.begin(), read.end(), p), read.end()) << p.x << "," << p.y;
        // The view must refer to the graph just loaded, not to the one it replaced.
        EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
    }
}

} // namespace
