// The editor end to end, offscreen: the real document and view in the application's host, with
// scripted boxes, dialogs, file dialogs, menus and wizards. EditorTest starts the editor on a new
// document; PrintTest adds printing to PDF; CommandTest the property, appearance and wizard steps.
#pragma once

#include "tests/app/ScriptedApp.h"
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

// The same graph as kTextGraph in XML form: vertices 1 and 2 at (100, 100) and (300, 100), joined
// by edge 0. Vertex 0, Main, has IsGraph set and is missing from the graph's own Vertices list, so
// the factory holds three vertices while the graph has the two that openHandMade() expects.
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

// Each test gets its own application and temporary folder. A test queues answers on the scripted
// services first and then runs the command that asks for them. The accessors go through
// app->host() on each call, so they follow the current document after a File > New or an open; a
// reference kept from before such a command may be stale.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs a QApplication before the first widget is created.
        ensureWidgetApplication();
        ASSERT_TRUE(m_dir.isValid());
        app = makeApp();
        // Comes before InitInstance(), whose FileNew action already brings up the document, view
        // and frame used from here on.
        UseEditorClasses(*app);
        platform::CommandLineInfo line;
        line.action = Action::FileNew;
        ASSERT_TRUE(app->InitInstance(line));
        frame().resize(640, 480);
        // Delivers the pending resize and layout events, so that the viewport and its scroll bars
        // are settled before a test sends mouse events.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown() even when an assertion in SetUp() failed, so app can still be
        // null here.
        if (app)
            app->ExitInstance();
    }

    // An application on the settings file (by default BxEdit.ini of the test's folder).
    std::unique_ptr<CBxEditApp> makeApp(const QString& settingsFile = QString())
    {
        // Each call overwrites the five service pointers of the fixture, so after a second
        // application is built they refer to the services of the newest one. Without an argument
        // both applications use the same settings file.
        ScriptedServices made;
        auto built = makeScriptedApp(settingsFile.isEmpty() ? path("BxEdit.ini") : settingsFile, &made);
        messages = made.messages;
        dialogs = made.dialogs;
        files = made.files;
        wizards = made.wizards;
        popups = made.popups;
        return built;
    }

    // Neither the application nor its host may be null here, since both are dereferenced
    // unchecked.
    platform::DocumentHost& host() { return *app->host(); }
    // File > New with the wizard cancelled: the default document.
    bool newDefault()
    {
        // The answer is queued first because the wizard runs inside fileNew().
        wizards->pushResult(QDialog::Rejected);
        return host().fileNew();
    }
    platform::MainFrame& frame() { return host().frame(); }
    // The casts here and in view() are unchecked; they hold because SetUp() called
    // UseEditorClasses() on the application.
    CBxEditDoc& doc() { return static_cast<CBxEditDoc&>(host().document()); }
    CBxEditView& view() { return static_cast<CBxEditView&>(host().view()); }
    bx::MfcView& graphView() { return *doc().m_pGraphView; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A vertex of the main graph at a logical point.
    bx::Vertex* addVertex(int x, int y)
    {
        // The order matters: the vertex joins the graph, syncWithGraph() then brings the view up
        // to date with it, and only after that can findVertexEntry() supply the view properties
        // that take the coordinates.
        bx::Vertex* vertex = doc().m_pSpace->vertexFactory.createVertex();
        doc().m_pGraph->addVertex(vertex);
        graphView().syncWithGraph();
        bx::ActualProperties* values = graphView().findVertexEntry(vertex).properties;
        graphView().setX(vertex, values, x);
        graphView().setY(vertex, values, y);
        return vertex;
    }
    // Changes the model directly, without mouse events, so the view has to be synchronised by
    // hand, as in addVertex().
    bx::Edge* addEdge(bx::Vertex* from, bx::Vertex* to)
    {
        bx::Edge* edge = doc().m_pSpace->edgeFactory.createEdge(from, to);
        doc().m_pGraph->addEdge(edge);
        graphView().syncWithGraph();
        return edge;
    }
    // Coordinates belong to the view, not to the vertex, so they are read through its entry in the
    // graph view. The vertex must already be known there.
    bx::Point position(bx::Vertex* vertex)
    {
        bx::ActualProperties* values = graphView().findVertexEntry(vertex).properties;
        return bx::Point(graphView().getX(vertex, values), graphView().getY(vertex, values));
    }
    // The order is that of the view's vertex sequence.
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
        // view() is not const; the cast only serves to read the scroll bars.
        CBxEditView& v = const_cast<EditorTest*>(this)->view();
        // With the view scrolled 50 to the right, the logical point (300, 100) lies at (250, 100)
        // in the viewport.
        return QPoint(p.x - v.horizontalScrollBar()->value(), p.y - v.verticalScrollBar()->value());
    }
    // Here button is the one that changed and held is the state after the event, as Qt defines
    // them. That is why press() passes its button twice, release() passes NoButton as held, and
    // move() passes NoButton as the changed one.
    void mouse(QEvent::Type type, bx::Point p, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint local = toViewport(p);
        QWidget* target = view().viewport();
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, modifiers);
        // sendEvent() delivers synchronously, so the handlers have run when this returns and the
        // event can live on the stack.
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
    // Goes through the midpoint, so the view sees a move on the way before the one that reaches
    // the target: a drag from (100, 100) to (200, 160) passes (150, 130).
    void drag(bx::Point from, bx::Point to)
    {
        press(from);
        move(bx::Point((from.x + to.x) / 2, (from.y + to.y) / 2));
        move(to);
        release(to);
    }
    // repaint() paints at once instead of queuing an update; processEvents() then handles whatever
    // the painting posted.
    void paint()
    {
        view().viewport()->repaint();
        QApplication::processEvents();
    }
    QString writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(path(name));
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        // The same holds for savedGraph().
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path(name);
    }
    // A file that cannot be opened reads as empty, so a test fails on the missing content.
    QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool saveAs(const QString& file)
    {
        // The file dialog takes its answer while fileSaveAs() runs, so the answer must be queued
        // before.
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
        // The helpers above edit the model and view directly, so the document is marked as
        // modified by hand before it is saved.
        doc().setModifiedFlag();
        EXPECT_TRUE(saveAs(path(name)));
        return path(name);
    }
    // Each pattern includes the character after "Page", so the page tree node "/Type /Pages" is
    // not counted: a PDF with one such node and two page objects gives 2. An unreadable file gives
    // 0.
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
    // Uses the view's own hit test; the result is null when no vertex lies at the point.
    bx::Vertex* vertexAt(bx::Point p) { return graphView().findVertexAt(p).vertex; }
    // False for an empty spot as well as for an unselected vertex, so a negative result alone does
    // not prove that a vertex is there.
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
    // Collects only boxes captioned exactly "Error", in the order they were shown; other messages
    // are skipped.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const auto& box : messages->shown())
            if (box.caption == QStringLiteral("Error"))
                texts << box.text;
        return texts;
    }

    // Declared before app and so destroyed after it: the folder with the settings file outlives
    // the application.
    QTemporaryDir m_dir;
    std::unique_ptr<CBxEditApp> app;
    // These pointers do not own the services. They are set by makeApp() and must not be used once
    // the application they came from is gone.
    platform::ScriptedMessageBox* messages = nullptr;
    platform::ScriptedDialogRunner* dialogs = nullptr;
    platform::ScriptedFileDialogs* files = nullptr;
    platform::ScriptedPopupMenu* popups = nullptr;
    platform::ScriptedWizardRunner* wizards = nullptr;
};

// Prints to PDF, so no real printer is needed and the page count can be read back from the file.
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
        // The count is dropped; the call is made for its effect on the view, and it has to come
        // before m_fPixelsPerMmX and m_fPixelsPerMmY are read.
        view().PageCount(printer);
        // Printer pixels per logical unit. For example, 9600 pixels over 200 mm are 48 per mm; at
        // 4 view pixels per mm the scale is 12, and the page is 9600 / 12 = 800 units wide. The
        // cast keeps the division from being done in integers.
        const double scaleX = (double(printer.width()) / printer.widthMM()) / view().m_fPixelsPerMmX;
        const double scaleY = (double(printer.height()) / printer.heightMM()) / view().m_fPixelsPerMmY;
        return QSizeF(printer.width() / scaleX, printer.height() / scaleY);
    }
};

// The property, appearance and options commands, and File > New through the wizard.
class CommandTest : public EditorTest {
protected:
    // A properties dialog step: fills the grid, sets the value of row `level`.`entry` and presses OK.
    platform::ScriptedDialogRunner::Step editValue(int level, int entry, platform::oleaut::Variant value)
    {
        // The step runs later, when the command shows its dialog, so it captures its arguments by
        // value.
        return [level, entry, value](QDialog& shown) {
            // Unchecked cast: push this step only for dialogs derived from CPropertiesDlgBase.
            auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
            // The step initialises the dialog itself, and must do so first, since the grid rows
            // read below do not exist before.
            dialog.OnInitDialog();
            platform::PropertyGrid& grid = *dialog.m_wndPropList;
            grid.setValue(grid.row(level)->subRow(entry), value);
            if (!dialog.OnBnClickedOk())
                return int(QDialog::Rejected);  // the error box was shown; the user cancels
            // Passes on the result that the OK handler left in the dialog.
            return dialog.result();
        };
    }
    static platform::oleaut::Variant text(const char16_t* value) { return platform::oleaut::Variant::fromText(value); }
    // The properties must include a Name, as those of the vertices and edges in the hand-made
    // graphs do.
    std::u16string nameOf(const bx::ActualProperties* values) { return values->get<bx::Name>().value(); }
    // Finds A by its position in the hand-made graphs, so it works after openHandMade() and only
    // while A has not been moved away.
    bx::Vertex* vertexA() { return vertexAt({100, 100}); }
    // A wizard run that passes the schema and view pages with their defaults, then finishes with the
    // answers set by `answer`.
    void pushFinishedWizard(std::function<void(CNewSpaceWiz&)> answer)
    {
        // The callback is copied into the step, which outlives this call.
        wizards->push([answer](QWizard& shown) {
            // Four steps lead from the first page to the fifth, where the answer is applied.
            // QWizard::next() stays on a page that does not validate, so the defaults of the
            // earlier pages have to be acceptable.
            for (int i = 0; i < 4; ++i)
                shown.next();
            answer(static_cast<CNewSpaceWiz&>(shown));
            return int(QDialog::Accepted);
        });
    }
    static bx::Property* prototype(const char* name) { return CPropertyRegistry::GetInstance()->GetPrototype(name); }
};

}  // namespace
