// The one QApplication that the widget tests of this folder need.
#pragma once

#include <QApplication>

// Made on first use and never destroyed: at process exit Qt's own globals may already be gone,
// and a QApplication destroyed after them crashes in its input devices.
inline void ensureWidgetApplication()
{
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}
