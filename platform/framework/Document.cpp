/*
 * Base behaviour shared by documents: New forgets the path but leaves the title for the caller to
 * set.
 */
#include "platform/framework/Document.h"

#include <QFileInfo>

namespace platform {

bool Document::onNewDocument()
{
    m_pathName.clear();
    m_modified = false;
    return true;
}

void Document::setPathName(const QString& path)
{
    m_pathName = path;
    m_title = QFileInfo(path).fileName();
}

}  // namespace platform
