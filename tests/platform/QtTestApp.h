// The one QGuiApplication that the Qt-based tests of this folder need (fonts, pixmaps).
#pragma once

#include <QGuiApplication>

#include <memory>

inline void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app =
        QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
}
