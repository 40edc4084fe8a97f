// The editor's window end to end, offscreen: opening a generated file of 10^5 vertices and 2 x 10^5
// edges with name labels and painting it for the first time, in both forms, in this process (warm:
// fonts, shaped labels and memory from the repetitions before) and from a fresh process's start
// (cold); a repaint of the window beside a bare QPainter's floor of the same scene; drag moves of
// one vertex and of all, and a click while all are selected, through the event loop's repaint, at
// the vertex count given first. The repaint, the drag and a scroll step also on a screen of device
// pixel ratio 2 (given in hundredths), beside ratio 1.
#include <benchmark/benchmark.h>

#include "bench/EditorFixture.h"
#include "bench/PainterFloor.h"
#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/files/Space.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QFile>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

extern char** environ;

namespace {

// Grid coordinates and the local edges both use this width. Vertex i + 400 lies directly below
// vertex i only because the two agree.
constexpr int kColumns = 400;

QTemporaryDir& folder()
{
    // Lives until the process exits and then removes its files, so graphs generated for one
    // benchmark are still there for the next.
    static QTemporaryDir dir;
    return dir;
}

// The view of every vertex: a filled grey square dot of size 9 with its name to the east.
const std::string kSquareDot = "1,1,4,4,2,6,9,#";

// A text file: vertices on a grid 20 apart named "v<i>" with the view given, edges i -> i + 1 and
// i -> (7i + 13) mod n (across the drawing), or with local edges i -> i + 1 and i -> the vertex
// below (as after a layout).
QString textFile(int vertices, bool local = false, const std::string& vertexView = kSquareDot)
{
    static std::map<std::tuple<int, bool, std::string>, QString> made;
    const auto key = std::make_tuple(vertices, local, vertexView);
    if (made.count(key))
        return made[key];
    std::ostringstream out;
    out << "Brellix1.0.0\nVertexFormalProperties,1,\"Name\",#\nEdgeFormalProperties,1,\"Name\",#\n"
           "GraphFormalProperties,0,#\nGraphVertexFormalProperties,0,#\nGraphEdgeFormalProperties,0,#\n"
           "Brellix1.0.0\nVertexFactory,"
        << vertices + 1 << "\n0,1,1,Main,#\n";
    for (int i = 1; i <= vertices; ++i)
        out << i << ",0,1,v" << i << ",#\n";
    const auto target = [vertices, local](int i, int k) {
        if (k == 0)
            return i % vertices + 1;
        return local ? (i - 1 + kColumns) % vertices + 1 : int((7LL * (i - 1) + 13) % vertices) + 1;
    };
    out << "EdgeFactory," << 2 * vertices << "\n";
    for (int i = 1; i <= vertices; ++i)
        for (int k = 0; k < 2; ++k)
            out << 2 * (i - 1) + k << "," << i << "," << target(i, k) << ",1,,#\n";
    out << "GraphFactory,1\n0,0,#\n" << vertices << "\n";
    for (int i = 1; i <= vertices; ++i)
        out << i << ",0,#\n";
    out << 2 * vertices << "\n";
    for (int e = 0; e < 2 * vertices; ++e)
        out << e << ",0,#\n";
    out << "Brellix1.0.0\nVertexViewFormalProperties,3,\"X\",\"Y\",\"Selected\",#\n"
           "EdgeViewFormalProperties,2,\"_I1\",\"Selected\",#\nBrellix1.0.0\n"
           "GraphView,0,0,0,0,255,255,255,#\nDefaultVertexView,1,1,4,4,2,6,9,#\nDefaultEdgeView,1,4,#\n"
           "VertexSequence,"
        << vertices << "\n";
    for (int i = 1; i <= vertices; ++i)
        out << i << ",3," << 20 * ((i - 1) % kColumns) + 10 << "," << 20 * ((i - 1) / kColumns) + 10 << ",0,#,"
            << vertexView << "\n";
    out << "Edges," << 2 * vertices << "\n";
    for (int e = 0; e < 2 * vertices; ++e)
        out << e << ",2,0,0,#,1,4,#\n";
    const QString path =
        folder().filePath(QStringLiteral("graph%1%2-%3.bx").arg(vertices).arg(local ? "local" : "").arg(made.size()));
    std::ofstream(path.toStdString()) << out.str();
    made[key] = path;
    return path;
}

// Two offscreen screens of device pixel ratios 1 and 2 over the same logical area, the plain
// offscreen screen's: the desktop, and with it the window's buffer, is the same as there (a larger
// buffer alone slows the drawing into it).
QByteArray offscreenWithTwoRatios()
{
    const QString file = folder().filePath(QStringLiteral("screens.json"));
    std::ofstream(file.toStdString()) << R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": 800, "height": 800, "logicalDpi": 96, "dpr": 1},
        {"name": "two", "x": 0, "y": 0, "width": 1600, "height": 1600, "logicalDpi": 96, "dpr": 2}]})";
    return QByteArray("offscreen:configfile=") + file.toUtf8();
}

struct Editor : bxbench::Editor {
    // The window on the screen of that device pixel ratio.
    explicit Editor(double ratio = 1.0)
        : bxbench::Editor("Editor_bench", folder().filePath("BxEdit.ini"), offscreenWithTwoRatios())
    {
        QWidget& frame = app->host()->frame();
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->devicePixelRatio() == ratio && frame.windowHandle()) {
                frame.windowHandle()->setScreen(screen);
                frame.move(screen->geometry().topLeft() + QPoint(10, 10));
            }
        QApplication::processEvents();
        if (view().viewport()->devicePixelRatioF() != ratio)
            throw std::runtime_error("no screen of ratio " + std::to_string(ratio));
    }
};

// The device pixel ratio of a case's argument (in hundredths; 1 without one).
double ratioOf(const benchmark::State& state, int argument)
{
    const double ratio = state.range(argument) / 100.0;
    return ratio > 0 ? ratio : 1.0;
}

std::string ratioLabel(double ratio)
{
    return "ratio " + std::to_string(ratio).substr(0, 4);
}

QString fileOfForm(int vertices, bool xml)
{
    const QString text = textFile(vertices);
    if (!xml)
        return text;
    const QString path = folder().filePath(QStringLiteral("graph%1.bxx").arg(vertices));
    // The second form is made by opening the text file and saving it under the other extension,
    // once per folder. The block ends the converting editor before the path is returned.
    if (!QFile::exists(path)) {
        Editor editor;
        editor.app->host()->openDocumentFile(text);
        editor.doc().OnSaveDocument(path);
    }
    return path;
}

void BM_OpenAndFirstPaint(benchmark::State& state)
{
    // Fetched before the editor is created, so generating and converting the file stay out of the
    // timing and the two editors never exist together.
    const QString file = fileOfForm(100000, state.range(0) != 0);
    Editor editor;
    for (auto _ : state) {
        editor.doc().setModifiedFlag(false);
        editor.app->host()->openDocumentFile(file);
        // repaint() paints immediately instead of queuing a request, which keeps the paint inside
        // the timed iteration.
        editor.view().viewport()->repaint();
    }
    state.SetLabel(state.range(0) ? "xml" : "text");
}
BENCHMARK(BM_OpenAndFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One cold start of open_paint on the file: the wall time from the spawn to its report, and the
// times it reports from its own start; nothing when it fails.
struct ColdRun {
    double wall = 0, ready = 0, open = 0, painted = 0;
};

std::optional<ColdRun> startOpenPaint(const QString& file)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = BX_OPEN_PAINT_PROGRAM;
    const std::string path = file.toStdString();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got;
         spawned == 0 && report.find('\n') == std::string::npos && (got = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ColdRun run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    if (std::sscanf(report.c_str(), "ready %lf open %lf painted %lf", &run.ready, &run.open, &run.painted) != 3)
        return std::nullopt;
    return run;
}

// Start to first paint in a fresh process for each repetition: no font, shaped label or allocator
// of an earlier open helps. The time runs from the spawn; the counters are the milliseconds from
// the program's start to the editor being ready, the file open and the paint done.
void BM_ColdOpenAndFirstPaint(benchmark::State& state)
{
    const QString file = fileOfForm(100000, state.range(0) != 0);
    ColdRun sum;
    for (auto _ : state) {
        const std::optional<ColdRun> run = startOpenPaint(file);
        if (!run) {
            state.SkipWithError("open_paint did not report a first paint");
            return;
        }
        state.SetIterationTime(run->wall);
        sum.ready += run->ready;
        sum.open += run->open;
        sum.painted += run->painted;
    }
    const auto average = [&](double total) {
        return benchmark::Counter(total / static_cast<double>(state.iterations()));
    };
    state.counters["ready_ms"] = average(sum.ready);
    state.counters["open_ms"] = average(sum.open);
    state.counters["painted_ms"] = average(sum.painted);
    state.SetLabel(state.range(0) ? "xml" : "text");
}
BENCHMARK(BM_ColdOpenAndFirstPaint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The first vertex of the drawing's 21st column in its 11th row: in the window at every size.
const QPoint dragStart(20 * 20 + 10, 20 * 10 + 10);

// A repaint of the whole window over the drawing of the given size (after the first), at the ratio.
void BM_FullWindowRepaint(benchmark::State& state)
{
    Editor editor(ratioOf(state, 1));
    editor.app->host()->openDocumentFile(textFile(static_cast<int>(state.range(0))));
    editor.view().viewport()->repaint();
    for (auto _ : state) {
        editor.view().OnUpdate();
        editor.view().viewport()->repaint();
    }
    state.SetLabel(ratioLabel(ratioOf(state, 1)));
}
BENCHMARK(BM_FullWindowRepaint)
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({100000, 200})
    ->Unit(benchmark::kMillisecond);

// One step of the vertical scroll bar's arrow over the drawing of 10^5 vertices, with its repaint,
// at the ratio: down and back up in turn.
void BM_ScrollStep(benchmark::State& state)
{
    Editor editor(ratioOf(state, 1));
    editor.app->host()->openDocumentFile(textFile(static_cast<int>(state.range(0))));
    editor.view().viewport()->repaint();
    QScrollBar& bar = *editor.view().verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar.triggerAction(step++ % 2 == 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        editor.view().viewport()->repaint();
    }
    state.SetLabel(ratioLabel(ratioOf(state, 1)));
}
BENCHMARK(BM_ScrollStep)->Args({100000, 100})->Args({100000, 200})->Unit(benchmark::kMillisecond);

// The floor of that repaint: the same scene through a bare QPainter into an image of the window's
// size, every primitive (0) or only those whose box meets the image (1).
void BM_PainterFloorWindow(benchmark::State& state)
{
    Editor editor;
    editor.app->host()->openDocumentFile(textFile(static_cast<int>(state.range(0))));
    const bxbench::PainterFloor floor(*editor.doc().m_pGraphView);
    QImage image(editor.view().viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state)
        floor.paint(image, QPoint(0, 0), state.range(1) != 0);
    state.SetLabel(state.range(1) ? "culled" : "every primitive");
}
BENCHMARK(BM_PainterFloorWindow)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Drags from the start point, one mouse move per iteration, with the repaint of the event loop's
// next pass or without it.
void dragSteps(Editor& editor, benchmark::State& state, bool repaint)
{
    editor.mouse(QEvent::MouseButtonPress, dragStart, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        editor.mouse(QEvent::MouseMove, dragStart + QPoint(step, step / 2), Qt::NoButton, Qt::LeftButton);
        if (repaint)
            QApplication::processEvents();
    }
    editor.mouse(QEvent::MouseButtonRelease, dragStart, Qt::LeftButton, Qt::NoButton);
}

// One mouse move of a drag with its repaint: vertex count, then edges across the drawing (0) or
// local edges (1), then the device pixel ratio in hundredths.
void BM_DragMove(benchmark::State& state)
{
    Editor editor(ratioOf(state, 2));
    editor.app->host()->openDocumentFile(textFile(static_cast<int>(state.range(0)), state.range(1) != 0));
    state.SetLabel(std::string(state.range(1) ? "local edges" : "edges across the drawing") + ", " +
                   ratioLabel(ratioOf(state, 2)));
    editor.view().viewport()->repaint();
    dragSteps(editor, state, true);
}
BENCHMARK(BM_DragMove)
    ->Args({10000, 0, 100})
    ->Args({10000, 1, 100})
    ->Args({100000, 0, 100})
    ->Args({100000, 1, 100})
    ->Args({100000, 0, 200})
    ->Args({100000, 1, 200})
    ->Unit(benchmark::kMillisecond);

// The same move without its repaint: the graph view's part of a drag move.
void BM_DragMoveWithoutRepaint(benchmark::State& state)
{
    Editor editor;
    editor.app->host()->openDocumentFile(textFile(static_cast<int>(state.range(0)), state.range(1) != 0));
    editor.view().viewport()->repaint();
    dragSteps(editor, state, false);
}
BENCHMARK(BM_DragMoveWithoutRepaint)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// Every vertex selected and shown: an editor ready for a click or a drag of the whole selection.
void selectAll(Editor& editor, int vertices)
{
    editor.app->host()->openDocumentFile(textFile(vertices));
    editor.view().viewport()->repaint();
    editor.doc().m_pGraphView->selectAllVertices();
    editor.view().OnUpdate();
    editor.view().viewport()->repaint();
}

// A click (press and release) on one vertex while all are selected, with the repaint it causes.
void BM_ClickWithAllSelected(benchmark::State& state)
{
    Editor editor;
    selectAll(editor, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        editor.mouse(QEvent::MouseButtonPress, dragStart, Qt::LeftButton, Qt::LeftButton);
        editor.mouse(QEvent::MouseButtonRelease, dragStart, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ClickWithAllSelected)->Arg(100000)->Unit(benchmark::kMillisecond);

// One mouse move of a drag of the whole selection, with its repaint.
void BM_DragMoveWithAllSelected(benchmark::State& state)
{
    Editor editor;
    selectAll(editor, static_cast<int>(state.range(0)));
    dragSteps(editor, state, true);
}
BENCHMARK(BM_DragMoveWithAllSelected)->Arg(100000)->Unit(benchmark::kMillisecond);

// An icon file of 256 x 256 pixels in the documents' folder: 32-bit colour in rings of blue and
// orange with a transparent corner, and its mask.
const std::string& iconFile()
{
    static const std::string name = "rings.ico";
    static bool written = false;
    if (written)
        return name;
    constexpr int side = 256;
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    const std::uint32_t pixels = side * side * 4, mask = side * side / 8, image = 40 + pixels + mask;
    put(0, 2), put(1, 2), put(1, 2);  // the directory of one image
    put(0, 1), put(0, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2), put(image, 4), put(22, 4);
    put(40, 4), put(side, 4), put(2 * side, 4), put(1, 2), put(32, 2);  // its bitmap header
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) {
            const int r = (x * x + y * y) / 2048;
            put(x + y < 24 ? 0u : (r % 2 ? 0xFFE08020u : 0xFF2060D0u), 4);
        }
    bytes.append(mask, '\0');
    std::ofstream(folder().filePath(QString::fromStdString(name)).toStdString(), std::ios::binary) << bytes;
    written = true;
    return name;
}

// The number of times `what` occurs in the file.
qsizetype occurrences(const QString& file, const QByteArray& what)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().count(what) : 0;
}

// A tiled print job to PDF (as `bxedit -pt FILE pdf:OUT` runs it) of the drawing of the given size:
// square dots (0), icon views of a missing icon file (1), or of one 256-pixel icon file (2), each
// of size 32. Reports the pages, the bytes and the image objects of the PDF (masks included).
void BM_PrintToPdf(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const std::string icon = kind == 1 ? "missing.ico" : kind == 2 ? iconFile() : std::string();
    const QString file =
        textFile(vertices, true, icon.empty() ? kSquareDot : "5," + icon + ",,0,0,32,0,0,0,1,0,0,0,5,#");
    Editor editor;
    editor.app->host()->openDocumentFile(file);
    editor.view().viewport()->repaint();
    const QString pdf = folder().filePath(QStringLiteral("printed.pdf"));
    for (auto _ : state) {
        QString reason;
        if (!editor.view().OnFilePrintDirect(QStringLiteral("pdf:") + pdf, reason))
            state.SkipWithError(reason.toStdString().c_str());
    }
    state.counters["pages"] = double(editor.view().m_nPageColumns * editor.view().m_nPageRows);
    state.counters["bytes"] = double(QFileInfo(pdf).size());
    state.counters["images"] = double(occurrences(pdf, "/Subtype /Image"));
    state.SetLabel(kind == 0 ? "square dots" : kind == 1 ? "icons, file missing" : "icons of one 256-pixel file");
}
BENCHMARK(BM_PrintToPdf)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
