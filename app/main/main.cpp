// bxedit: the command line first (help, version and errors need no display), then the application
// object, the QApplication, start-up, the event loop and exit.
#include "app/editor/EditorClasses.h"
#include "app/shell/BxEditRevisionInfo.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CBxEditApp.h"
#include "platform/framework/CommandLine.h"
#include "platform/framework/GuardedApplication.h"
#include "platform/framework/StderrMessageBox.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const platform::CommandLineInfo commandLine =
        platform::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    using Action = platform::CommandLineInfo::Action;
    switch (commandLine.action) {
    case Action::Help: std::fputs(platform::commandLineUsage().toLocal8Bit().constData(), stdout); return 0;
    case Action::Version:
        std::printf("BxEdit 1.1, %s\n", CAboutDlg::RevisionLine(theRevisionInfo).toLocal8Bit().constData());
        return 0;
    case Action::Error: std::fprintf(stderr, "%s\n", commandLine.error.toLocal8Bit().constData()); return 1;
    default: break;
    }

    // Printing from the command line needs no display.
    const bool printing = commandLine.action == Action::FilePrint || commandLine.action == Action::FilePrintTo;
    if (printing && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The list separator comes from the C runtime's locale before Qt sets the user's.
    CBxEditApp::Services services = CBxEditApp::Services::standard();
    if (printing)
        services.messages = std::make_unique<platform::StderrMessageBox>();
    CBxEditApp app(std::move(services));
    UseEditorClasses(app);
    platform::GuardedApplication application(argc, argv, app.messageBox());
    QGuiApplication::setDesktopFileName(QStringLiteral("bxedit"));
    if (!app.InitInstance(commandLine))
        return app.ExitInstance();
    const int loopStatus = application.exec();
    const int exitStatus = app.ExitInstance();
    return loopStatus != 0 ? loopStatus : exitStatus;
}
