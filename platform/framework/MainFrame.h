// The main window of the single-document host: the menu bar and the view window, nothing else (no
// tool bar, no status bar). It asks its host before it closes and hands dropped files to it.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>

namespace platform {

class MainFrame : public QMainWindow {
public:
    MainFrame();

    // Asked when the window is about to close; false keeps it open.
    void setCloseQuery(std::function<bool()> query) { m_closeQuery = std::move(query); }
    // Called with the local paths of files dropped on the window, once dropping is accepted.
    void setDropHandler(std::function<void(const QStringList&)> handler) { m_dropHandler = std::move(handler); }
    void acceptDroppedFiles() { setAcceptDrops(true); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<bool()> m_closeQuery;
    std::function<void(const QStringList&)> m_dropHandler;
};

}  // namespace platform
