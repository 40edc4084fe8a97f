// The editor application offscreen with scripted dialogs and its settings in a given file, as the
// editor benchmarks drive it.
#pragma once

#include "app/document/CBxEditDoc.h"
#include "app/editor/EditorClasses.h"
#include "app/shell/CBxEditApp.h"
#include "app/view/CBxEditView.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>

#include <memory>

namespace bxbench {

// The process's QApplication, offscreen (or on the platform given), made on first use.
inline QApplication& application(const char* programName, const QByteArray& platform = "offscreen")
{
    // QApplication keeps references to argc and argv as long as it lives, so these must be static.
    static int argc = 1;
    static char name[64] = {};
    static char* argv[] = {name, nullptr};
    // Only the first call creates the application; later calls ignore their program name and
    // platform.
    if (!QApplication::instance()) {
        // Qt reads this variable while constructing the application, so it has to be set before.
        qputenv("QT_QPA_PLATFORM", platform);
        // Copies at most 63 characters and always ends the name with a null.
        qstrncpy(name, programName, sizeof name);
        // Never destroyed: at exit Qt's globals may be gone before it.
        new QApplication(argc, argv);
    }
    return *static_cast<QApplication*>(QApplication::instance());
}

// Runs one editor for the lifetime of the object: the constructor starts it with scripted
// services, and the destructor shuts it down. view(), doc() and mouse() reach the running editor
// through the application's host.
struct Editor {
    Editor(const char* programName, const QString& settingsFile, const QByteArray& platform = "offscreen")
    {
        // Widgets need a QApplication, so it must exist before the editor is built.
        application(programName, platform);
        CBxEditApp::Services services;
        services.settings = std::make_unique<platform::QtSettingsStore>(settingsFile);
        services.messages = std::make_unique<platform::ScriptedMessageBox>();
        services.dialogs = std::make_unique<platform::ScriptedDialogRunner>();
        services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        app = std::make_unique<CBxEditApp>(std::move(services));
        UseEditorClasses(*app);
        platform::CommandLineInfo line;
        app->InitInstance(line);
        app->host()->frame().resize(1024, 768);
        // Handles the events that the start and the resize left in the queue, so that they do not
        // run within the caller's first measured step.
        QApplication::processEvents();
    }
    // Runs while the application object still exists; the app member releases it afterwards.
    ~Editor() { app->ExitInstance(); }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    // The cast is unchecked: the host's current view must be a CBxEditView.
    CBxEditView& view() { return static_cast<CBxEditView&>(app->host()->view()); }
    CBxEditDoc& doc() { return static_cast<CBxEditDoc&>(app->host()->document()); }
    // Takes p in viewport coordinates. `button` is the one that caused the event and `held` the
    // state after it: a left press passes LeftButton for both, its release LeftButton and
    // NoButton, and a drag move NoButton and LeftButton.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* target = view().viewport();
        QMouseEvent event(type, p, target->mapToGlobal(p), button, held, Qt::NoModifier);
        // Delivers the event directly, not through the queue, so the handler has finished when
        // this returns and the event can live on the stack.
        QApplication::sendEvent(target, &event);
    }
    std::unique_ptr<CBxEditApp> app;
};

}  // namespace bxbench
