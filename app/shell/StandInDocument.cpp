/*
 * Opens files without loading their content, refuses saves, and supplies a plain white widget as
 * the view.
 */
#include "app/shell/StandInDocument.h"

#include <QFile>
#include <QPalette>

#include <stdexcept>

bool StandInDocument::onOpenDocument(const QString& path)
{
    QFile file(path);
    // Opening tests that the file can be read; a failure throws with Qt's reason.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Failed to open input file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    setModifiedFlag(false);
    return true;
}

bool StandInDocument::onSaveDocument(const QString& path)
{
    throw std::runtime_error("Failed to save " + path.toStdString() + ": this build cannot write documents yet");
}

BlankView::BlankView() : m_widget(std::make_unique<QWidget>())
{
    m_widget->setObjectName(QStringLiteral("view"));
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_widget->setPalette(palette);
    // A child widget would otherwise show its parent's background.
    m_widget->setAutoFillBackground(true);
}
