// The one QApplication that the widget tests of this folder need.
#pragma once

#include <QApplication>

#include <memory>

inline void ensureWidgetApplication()
{
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app =
        QApplication::instance() ? nullptr : std::make_unique<QApplication>(argc, argv);
}
