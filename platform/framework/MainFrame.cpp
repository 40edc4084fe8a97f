/*
 * Forwards closing and file drops to two callbacks that the owner sets. A drag is accepted only if
 * it carries a local file, and the drop then hands over the local paths alone. The close callback
 * can veto closing; without one the window just closes.
 */
#include "platform/framework/MainFrame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace platform {
namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr)
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

}  // namespace

MainFrame::MainFrame()
{
    setObjectName(QStringLiteral("mainFrame"));
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (m_closeQuery && !m_closeQuery())
        event->ignore();
    else
        event->accept();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no drop event for a drag that was not accepted here.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    // A drop without local files is left unaccepted and the handler is not called.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    if (m_dropHandler)
        m_dropHandler(paths);
}

}  // namespace platform
