/*
 * Runs the editor from start to exit: it sets up the services, the document host and the menus,
 * carries out the command line, and keeps the layout, fading and icon settings. The order of use
 * is the constructor, SetDocumentClasses(), InitInstance() and finally ExitInstance(), whose
 * result is the exit code. Start-up, command line and shutdown share m_exitCode, so an error noted
 * early is still reported at the end. The settings live in members; ReadSettings() and
 * SaveSettings() move them from and to the store under the same keys.
 */
#include "app/shell/CBxEditApp.h"

#include "app/properties/CPropertyRegistry.h"
#include "app/shell/AppResources.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Resource.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/ContextMenuRegistry.h"
#include "platform/framework/DialogRunner.h"
#include "platform/framework/Document.h"
#include "platform/framework/DocumentHost.h"
#include "platform/framework/ErrorBarrier.h"
#include "platform/framework/MainFrame.h"
#include "platform/framework/QtFileDialogs.h"
#include "platform/framework/QtMessageBox.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/StandardCommands.h"
#include "platform/framework/WizardRunner.h"
#include "platform/shell/core/IconPath.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPrinter>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

// The object constructed last, returned by current(); null before the first one exists.
CBxEditApp* liveApp = nullptr;

const QString kHierarchicalLayout = QStringLiteral("HierarchicalLayout");
const QString kRadialLayout = QStringLiteral("RadialLayout");
const QString kForceDirectedLayout = QStringLiteral("ForceDirectedLayout");
const QString kFading = QStringLiteral("Fading");
const QString kIcons = QStringLiteral("Icons");

void printError(const QString& text)
{
    std::fprintf(stderr, "bxedit: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

CBxEditApp::Services CBxEditApp::Services::standard()
{
    Services services;
    services.settings =
        std::make_unique<platform::QtSettingsStore>(QStringLiteral("Brellix"), QStringLiteral("BxEdit"));
    services.messages = std::make_unique<platform::QtMessageBox>();
    services.fileDialogs = std::make_unique<platform::QtFileDialogs>();
    services.dialogs = std::make_unique<platform::ExecDialogRunner>();
    services.wizards = std::make_unique<platform::ExecWizardRunner>();
    return services;
}

CBxEditApp::CBxEditApp(Services services)
    : m_services(std::move(services)),
      m_recentFiles(std::make_unique<platform::RecentFileList>(platform::kRecentFileCount)),
      m_contextMenus(std::make_unique<platform::ContextMenuRegistry>())
{
    // localeconv() reports the C locale in force at this moment, so the program must choose its
    // locale before it constructs this object.
    const std::lconv* numbers = std::localeconv();
    const bool decimalComma =
        numbers != nullptr && numbers->decimal_point != nullptr && numbers->decimal_point[0] == ',';
    // Where the comma is the decimal sign, lists use the semicolon; otherwise "1,5" could be one
    // number or two list entries.
    bx::setListSeparator(decimalComma ? ';' : ',');
    liveApp = this;
}

CBxEditApp::~CBxEditApp()
{
    // A later object may have taken the place in the meantime; its entry must survive.
    if (liveApp == this)
        liveApp = nullptr;
}

CBxEditApp* CBxEditApp::current()
{
    return liveApp;
}

void CBxEditApp::SetDocumentClasses(DocumentFactory makeDocument, ViewFactory makeView, CommandBinder bindCommands)
{
    m_makeDocument = std::move(makeDocument);
    m_makeView = std::move(makeView);
    m_bindCommands = std::move(bindCommands);
}

platform::PopupMenu& CBxEditApp::popupMenu()
{
    // Created at the first request unless the caller's Services already brought an implementation;
    // standard() leaves it unset.
    if (!m_services.popups)
        m_services.popups = std::make_unique<platform::QtPopupMenu>();
    return *m_services.popups;
}

QPrinter& CBxEditApp::printer()
{
    // At the printer's own resolution (1200 dpi for PDF files), as a printer's device context
    // has it: the drawing's scale makes every pen as wide on paper as on the screen.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CBxEditApp::ReportShellPrintFailure(const QString& reason)
{
    printError(reason);
    // ProcessShellCommand() reads this flag after the print command, since the command may count
    // as run although the printing failed.
    m_shellPrintFailed = true;
}

bool CBxEditApp::InitInstance(const platform::CommandLineInfo& commandLine)
{
    // Thrown outside the guarded block, so this reaches the caller as an exception instead of a
    // message box. The command binder is optional and not checked.
    if (!m_makeDocument || !m_makeView)
        throw std::logic_error("CBxEditApp::InitInstance: no document and view classes were set");
    // Stays false when the command line ends the program without an exception. A false result of
    // InitInstance() is therefore no proof of an error: after a successful print it comes with
    // exit code 0.
    bool started = false;
    const bool clean = platform::runGuarded(messageBox(), nullptr, [&] {
        // Comes first because the window icon set further down is one of the compiled-in files.
        bx_app_resources::initialise();
        m_commandLine = commandLine;
        // The profile: the user's settings file; the recent files of the last session.
        m_recentFiles->read(settings());
        // The shared views outlive every document.
        m_viewFactories = std::make_unique<bx::ViewFactories>();
        platform::DocumentTemplate documentTemplate{
            platform::DocTemplateStrings::parse(bx_app_resources::templateString()),
            bx_app_resources::mainMenu(),
            [] { return std::make_unique<CMainFrame>(); },
            m_makeDocument,
            m_makeView,
        };
        m_host = std::make_unique<platform::DocumentHost>(std::move(documentTemplate), messageBox(), fileDialogs(),
                                                          *m_recentFiles);
        m_host->setCommandHandler(platform::ID_APP_ABOUT, [this] { OnAppAbout(); });
        if (m_bindCommands)
            m_bindCommands(*m_host);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/bxedit/icon125.png")));
        m_host->frame().resize(800, 600);
        // Boxes without owner stand over the main window once it is shown.
        messageBox().setMainWindow(&m_host->frame());
        // File types: a .desktop file and a MIME package are installed with the program instead.
        // The settings come before the command line, so that a print uses them.
        ReadSettings();
        // Leaves only the lambda. The window has not been shown yet, so a print from the command
        // line runs without it appearing.
        if (!ProcessShellCommand(commandLine))
            return;
        m_host->frame().show();
        m_host->frame().acceptDroppedFiles();
        RegisterContextMenus();
        m_host->updateMenus();
        started = true;
    });
    if (!clean)
        m_exitCode = 1;
    return clean && started;
}

bool CBxEditApp::ProcessShellCommand(const platform::CommandLineInfo& commandLine)
{
    using Action = platform::CommandLineInfo::Action;
    // True means that the program goes on with its window, false that it ends with m_exitCode.
    // FileNew leaves the switch and creates its empty document below.
    switch (commandLine.action) {
    case Action::FileNew: break;
    case Action::FileOpen:
        if (m_host->openDocumentFile(commandLine.fileName))
            return true;
        printError(QStringLiteral("cannot open %1").arg(commandLine.fileName));
        m_exitCode = 1;
        return false;
    case Action::FilePrint:
    case Action::FilePrintTo:
        // Print, then end the program.
        m_exitCode = 1;
        // A file that could not be read leaves an untitled document: nothing to print.
        if (!m_host->openDocumentFile(commandLine.fileName) || m_host->document().pathName().isEmpty()) {
            printError(QStringLiteral("cannot open %1").arg(commandLine.fileName));
            return false;
        }
        // The exit code was set to 1 beforehand, and only a print command that ran without a
        // reported failure turns it into 0. Both print actions take this same path.
        if (!m_host->isCommandEnabled(platform::ID_FILE_PRINT_DIRECT))
            printError(
                QStringLiteral("cannot print %1: printing is not available in this build").arg(commandLine.fileName));
        else if (m_host->runCommand(platform::ID_FILE_PRINT_DIRECT) && !m_shellPrintFailed)
            m_exitCode = 0;
        return false;
    default: m_exitCode = 1; return false;
    }
    if (m_host->fileNew())
        return true;
    m_exitCode = 1;
    return false;
}

// Also works after a start that failed early: resetting a pointer that was never filled does
// nothing, and the recent-file list exists from the constructor on.
int CBxEditApp::ExitInstance()
{
    // The document goes first: it may still refer to the registry and the shared views.
    m_host.reset();
    m_printer.reset();
    CPropertyRegistry::DeleteInstance();
    m_contextMenus.reset();
    m_viewFactories.reset();
    // An unchanged list is not written, so a session without new files leaves the store alone
    // here.
    if (m_recentFiles->changedSinceRead()) {
        m_recentFiles->write(settings());
        // A failed save goes to stderr and the exit code, as the main window is already gone.
        if (!settings().sync()) {
            printError(QStringLiteral("could not save the recent-file list: ") + settings().errorText());
            m_exitCode = 1;
        }
    }
    return m_exitCode;
}

void CBxEditApp::ReadSettings()
{
    platform::SettingsStore& store = settings();
    m_nLayerSeparation = store.readInt(kHierarchicalLayout, QStringLiteral("LayerSeparation"), 90);
    m_nSiblingSeparation = store.readInt(kHierarchicalLayout, QStringLiteral("SiblingSeparation"), 80);
    m_nSubtreeSeparation = store.readInt(kHierarchicalLayout, QStringLiteral("SubtreeSeparation"), 70);
    m_nRadialSeparation = store.readInt(kRadialLayout, QStringLiteral("Separation"), 70);
    // A missing entry gives -1, which DampingFromPercent() turns into the default of 0.9.
    m_dRadialDamping = DampingFromPercent(store.readInt(kRadialLayout, QStringLiteral("Damping"), -1));
    m_nForceDirectedSeparation = store.readInt(kForceDirectedLayout, QStringLiteral("Separation"), 65);
    m_nForceDirectedMaxIter = store.readInt(kForceDirectedLayout, QStringLiteral("MaxIter"), 500);
    // Any number other than 0 switches fading on; SaveSettings() writes just 1 or 0.
    m_bFadingEnabled = store.readInt(kFading, QStringLiteral("FadingEnabled"), 1) != 0;
    m_nDepthOfField = store.readInt(kFading, QStringLiteral("DepthOfField"), 7);
    m_nFadingMaximum = store.readInt(kFading, QStringLiteral("Maximum"), 100);
    m_strIconsPath = store.readString(kIcons, QStringLiteral("IconsPath"), QString()).toStdU16String();
    ApplyIconsPath();
}

void CBxEditApp::SaveSettings()
{
    platform::SettingsStore& store = settings();
    store.writeInt(kHierarchicalLayout, QStringLiteral("LayerSeparation"), m_nLayerSeparation);
    store.writeInt(kHierarchicalLayout, QStringLiteral("SiblingSeparation"), m_nSiblingSeparation);
    store.writeInt(kHierarchicalLayout, QStringLiteral("SubtreeSeparation"), m_nSubtreeSeparation);
    store.writeInt(kRadialLayout, QStringLiteral("Separation"), m_nRadialSeparation);
    // Stored as a whole percentage, so finer steps are lost: 0.456 is written as 46 and read back
    // as 0.46.
    store.writeInt(kRadialLayout, QStringLiteral("Damping"), DampingToPercent(m_dRadialDamping));
    store.writeInt(kForceDirectedLayout, QStringLiteral("Separation"), m_nForceDirectedSeparation);
    store.writeInt(kForceDirectedLayout, QStringLiteral("MaxIter"), m_nForceDirectedMaxIter);
    store.writeInt(kFading, QStringLiteral("FadingEnabled"), m_bFadingEnabled ? 1 : 0);
    store.writeInt(kFading, QStringLiteral("DepthOfField"), m_nDepthOfField);
    store.writeInt(kFading, QStringLiteral("Maximum"), m_nFadingMaximum);
    store.writeString(kIcons, QStringLiteral("IconsPath"), QString::fromStdU16String(m_strIconsPath));
    // Puts a changed path into force at once, before the store is synchronised; the exception
    // below therefore concerns the storing alone.
    ApplyIconsPath();
    if (!store.sync())
        throw std::runtime_error("Failed to save the settings: " + store.errorText().toStdString());
}

void CBxEditApp::OnAppAbout()
{
    // The null record selects this build's own. Without a host there is no main window, and the
    // box opens without a parent.
    CAboutDlg dialog(nullptr, m_host ? &m_host->frame() : nullptr);
    dialogRunner().run(dialog);
}

int CBxEditApp::DampingToPercent(double damping)
{
    // The product in double would round first (0.29 * 100 gives 28.999...); in long double it is exact.
    static_assert(std::numeric_limits<long double>::digits >= std::numeric_limits<double>::digits + 7);
    // A factor of 100 needs at most 7 more binary digits, which the assertion above guarantees, so
    // nearbyint() does the only rounding. In the default rounding mode ties go to the even number:
    // 0.125 gives 12 and 0.375 gives 38.
    const long double percent = std::nearbyint(static_cast<long double>(damping) * 100.0L);
    // NaN and values outside the range of int are dealt with before the cast, whose result would
    // be undefined for them. Infinities end at the int limits.
    if (std::isnan(percent))
        return 0;
    if (percent <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (percent >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(percent);
}

double CBxEditApp::DampingFromPercent(int percent)
{
    // Zero and negative numbers stand for "not set" and give 0.9, so a stored damping of 0 does
    // not come back as 0; 29 gives 0.29.
    return percent <= 0 ? 0.9 : percent / 100.0;
}

void CBxEditApp::RegisterContextMenus()
{
    for (const auto& menu : bx_app_resources::contextMenus())
        m_contextMenus->registerMenu(QString::fromLatin1(menu.name), menu.id, menu.items);
}

void CBxEditApp::ApplyIconsPath()
{
    // The UTF-16 text is converted to the file system's encoding first, so the path holds the
    // bytes under which the folder is found. Both reading and saving the settings end up here,
    // which keeps the search path in step with m_strIconsPath.
    const QByteArray local = QFile::encodeName(QString::fromStdU16String(m_strIconsPath));
    bx::platform::IconSearchPaths::current().iconsPath = std::filesystem::path(local.toStdString());
}
