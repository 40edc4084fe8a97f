// The editor's application object: start-up, the user's settings, the shell's host and exit.
// A plain object: main makes it, then the QApplication, then runs InitInstance, the event loop and
// ExitInstance.
#pragma once

#include "platform/framework/CommandLine.h"
#include "platform/framework/DialogRunner.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/WizardRunner.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace bx {
class ViewFactories;
}
namespace platform {
class ContextMenuRegistry;
class Document;
class DocumentHost;
class DocumentView;
class MainFrame;
class RecentFileList;
}  // namespace platform

class CBxEditApp {
public:
    // The services the application talks to the user and the settings through.
    struct Services {
        std::unique_ptr<platform::SettingsStore> settings;
        std::unique_ptr<platform::MessageBox> messages;
        std::unique_ptr<platform::FileDialogs> fileDialogs;
        std::unique_ptr<platform::DialogRunner> dialogs;
        std::unique_ptr<platform::WizardRunner> wizards;
        // Null: the Qt popup menus.
        std::unique_ptr<platform::PopupMenu> popups;

        // The user's settings file and the Qt dialogs.
        static Services standard();
    };
    using DocumentFactory = std::function<std::unique_ptr<platform::Document>()>;
    using ViewFactory =
        std::function<std::unique_ptr<platform::DocumentView>(platform::Document&, platform::MainFrame&)>;
    // Binds the document's and the view's commands once the host exists.
    using CommandBinder = std::function<void(platform::DocumentHost&)>;

    // Sets the list separator from the C runtime's decimal point (',' unless it is ',').
    explicit CBxEditApp(Services services = Services::standard());
    ~CBxEditApp();
    CBxEditApp(const CBxEditApp&) = delete;
    CBxEditApp& operator=(const CBxEditApp&) = delete;

    // The live application; null outside its life.
    static CBxEditApp* current();

    // The document and view classes of the host; required before InitInstance.
    void SetDocumentClasses(DocumentFactory makeDocument, ViewFactory makeView, CommandBinder bindCommands = {});

    // Start-up; false ends the program. std::logic_error when no document and view classes were set.
    bool InitInstance(const platform::CommandLineInfo& commandLine);
    // Releases the host, the singletons and the view factories, writes the recent-file list when it
    // changed; the exit status (1 after a failed start-up or a failed write). Runs while the
    // QApplication still exists, also after a failed InitInstance.
    int ExitInstance();

    // Reads the eleven settings, each with its default.
    void ReadSettings();
    // Writes the eleven settings; std::runtime_error when the store could not write them.
    void SaveSettings();
    // Help > About.
    void OnAppAbout();

    // The damping as stored: the nearest whole percent of its exact value (as "%.2f" shows it, so
    // that a stored percent reads back unchanged), clamped to the int range; 0 for NaN.
    static int DampingToPercent(double damping);
    // A stored percent as the damping: 0.9 for 0 or less.
    static double DampingFromPercent(int percent);

    platform::DocumentHost* host() { return m_host.get(); }
    platform::ContextMenuRegistry& GetContextMenuManager() { return *m_contextMenus; }
    platform::SettingsStore& settings() { return *m_services.settings; }
    platform::MessageBox& messageBox() { return *m_services.messages; }
    platform::FileDialogs& fileDialogs() { return *m_services.fileDialogs; }
    platform::DialogRunner& dialogRunner() { return *m_services.dialogs; }
    platform::WizardRunner& wizardRunner() { return *m_services.wizards; }
    platform::RecentFileList& recentFiles() { return *m_recentFiles; }
    platform::PopupMenu& popupMenu();
    // The one printer of the application (print setup, print, preview), made on first use.
    QPrinter& printer();
    // A print from the command line failed: the reason on the standard error stream, exit status 1.
    void ReportShellPrintFailure(const QString& reason);
    // The command line InitInstance processed (the print command reads its printer).
    const platform::CommandLineInfo& commandLine() const { return m_commandLine; }

    int m_nLayerSeparation = 90;
    int m_nSiblingSeparation = 80;
    int m_nSubtreeSeparation = 70;
    int m_nRadialSeparation = 70;
    double m_dRadialDamping = 0.9;
    int m_nForceDirectedSeparation = 65;
    int m_nForceDirectedMaxIter = 500;
    bool m_bFadingEnabled = true;
    int m_nDepthOfField = 7;
    int m_nFadingMaximum = 100;
    std::u16string m_strIconsPath;

private:
    bool ProcessShellCommand(const platform::CommandLineInfo& commandLine);
    void RegisterContextMenus();
    void ApplyIconsPath();

    Services m_services;
    platform::CommandLineInfo m_commandLine;
    int m_exitCode = 0;
    DocumentFactory m_makeDocument;
    ViewFactory m_makeView;
    CommandBinder m_bindCommands;
    bool m_shellPrintFailed = false;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<platform::RecentFileList> m_recentFiles;
    std::unique_ptr<bx::ViewFactories> m_viewFactories;
    std::unique_ptr<platform::ContextMenuRegistry> m_contextMenus;
    std::unique_ptr<platform::DocumentHost> m_host;
};
