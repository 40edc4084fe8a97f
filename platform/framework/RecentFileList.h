// The recent-file list: the last opened or saved documents, newest first, kept in the settings.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class SettingsStore;

class RecentFileList {
public:
    explicit RecentFileList(int capacity);

    // Puts the path (made absolute) in front, dropping an older entry of the same file and the
    // entry beyond the capacity.
    void add(const QString& path);
    void remove(int index);

    int capacity() const { return m_capacity; }
    int size() const { return static_cast<int>(m_paths.size()); }
    bool empty() const { return m_paths.isEmpty(); }
    const QString& path(int index) const { return m_paths.at(index); }
    const QStringList& paths() const { return m_paths; }

    // The menu text of an entry: "&1 name" with the file's name, its '&' doubled.
    QString menuText(int index) const;

    // Section "Recent File List", values "File1" .. "File<capacity>"; empty values are skipped.
    void read(const SettingsStore& store);
    void write(SettingsStore& store) const;
    // Whether the list differs from what read() found.
    bool changedSinceRead() const { return m_paths != m_read; }

    static const QString& section();

private:
    int m_capacity;
    QStringList m_paths;
    QStringList m_read;
};

}  // namespace platform
