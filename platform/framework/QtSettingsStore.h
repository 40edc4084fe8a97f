// Settings in an INI file through QSettings: one group per section.
#pragma once

#include "platform/framework/SettingsStore.h"

#include <QMap>
#include <QSettings>

#include <memory>

namespace platform {

// Only a regular file (or none yet) is read and written: a FIFO would block the read, and a save
// would replace a device or a FIFO with a file. Anything else gives the defaults, one line on the
// standard error stream at the start, and a refused sync. Changes are kept here and handed to
// QSettings only by sync(), after the file has been checked again.
class QtSettingsStore final : public SettingsStore {
public:
    // The user's file of the organisation and application (for example ~/.config/Brellix/BxEdit.ini).
    QtSettingsStore(const QString& organisation, const QString& application);
    // A given file (tests).
    explicit QtSettingsStore(const QString& fileName);
    // Writes what sync() has not written yet, as QSettings does.
    ~QtSettingsStore() override;

    std::optional<QString> value(const QString& section, const QString& name) const override;
    void setValue(const QString& section, const QString& name, const QString& text) override;
    void remove(const QString& section, const QString& name) override;
    // Judged by this write alone: a failure before it, or a damaged file that it replaced, does not count.
    bool sync() override;
    QString errorText() const override;

    QString fileName() const { return m_fileName; }

private:
    static QString key(const QString& section, const QString& name) { return section + '/' + name; }
    // Why the file may not be read or written, or an empty text when it is regular or absent.
    QString refusal() const;

    QString m_fileName;
    std::unique_ptr<QSettings> m_settings;            // null while the file is not a regular one
    QMap<QString, std::optional<QString>> m_changes;  // nullopt: removed
    QString m_refused;
    // The outcome of the last sync() that reached QSettings.
    QSettings::Status m_writeStatus = QSettings::NoError;
};

}  // namespace platform
