/*
 * Keeps file paths newest first, without duplicates and no longer than the capacity. read() fills
 * the list from numbered settings values, and write() stores it back in the same order.
 */
#include "platform/framework/RecentFileList.h"

#include "platform/framework/SettingsStore.h"

#include <QFileInfo>

namespace platform {
namespace {

QString valueName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

RecentFileList::RecentFileList(int capacity) : m_capacity(capacity) {}

const QString& RecentFileList::section()
{
    static const QString name = QStringLiteral("Recent File List");
    return name;
}

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Made absolute before comparing, so a file given once relatively and once absolutely stays
    // one entry, moved to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > m_capacity)
        m_paths.removeLast();
}

void RecentFileList::remove(int index)
{
    if (index >= 0 && index < size())
        m_paths.removeAt(index);
}

QString RecentFileList::menuText(int index) const
{
    QString name = QFileInfo(m_paths.at(index)).fileName();
    // A single '&' would mark a shortcut key, so it is doubled: "a&b.txt" at index 0 gives "&1
    // a&&b.txt".
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

void RecentFileList::read(const SettingsStore& store)
{
    m_paths.clear();
    for (int i = 0; i < m_capacity; ++i) {
        const QString path = store.readString(section(), valueName(i), QString());
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
    m_read = m_paths;
}

void RecentFileList::write(SettingsStore& store) const
{
    for (int i = 0; i < m_capacity; ++i) {
        // Slots past the end are removed, or a shortened list would bring old entries back at the
        // next read.
        if (i < size())
            store.writeString(section(), valueName(i), m_paths.at(i));
        else
            store.remove(section(), valueName(i));
    }
}

}  // namespace platform
