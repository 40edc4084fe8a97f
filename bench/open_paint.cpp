// open_paint: starts the editor offscreen, opens one space file and paints the window once, then
// prints the milliseconds from the program's start to the editor being ready, to the file being
// open and to the first paint being done, on one line ("ready R open O painted P"), and exits at
// once. Editor_bench starts it once per repetition to time a cold start.
//
//   open_paint FILE
#include "bench/EditorFixture.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_paint FILE\n");
        return 2;
    }
    QTemporaryDir settings;
    if (!settings.isValid()) {
        std::fprintf(stderr, "open_paint: cannot make a settings folder\n");
        return 1;
    }
    bxbench::Editor editor("open_paint", settings.filePath("BxEdit.ini"));
    const double ready = millisecondsSince(start);
    if (!editor.app->host()->openDocumentFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "open_paint: cannot open %s\n", argv[1]);
        return 1;
    }
    const double open = millisecondsSince(start);
    editor.view().viewport()->repaint();
    const double painted = millisecondsSince(start);
    std::printf("ready %.1f open %.1f painted %.1f\n", ready, open, painted);
    std::fflush(stdout);
    // The measurement is over: no tear-down.
    std::_Exit(0);
}
