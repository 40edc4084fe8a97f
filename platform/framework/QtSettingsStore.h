// Settings in an INI file through QSettings: one group per section.
#pragma once

#include "platform/framework/SettingsStore.h"

#include <QSettings>

namespace platform {

class QtSettingsStore final : public SettingsStore {
public:
    // The user's file of the organisation and application (for example ~/.config/Brellix/BxEdit.ini).
    QtSettingsStore(const QString& organisation, const QString& application);
    // A given file (tests).
    explicit QtSettingsStore(const QString& fileName);

    std::optional<QString> value(const QString& section, const QString& name) const override;
    void setValue(const QString& section, const QString& name, const QString& text) override;
    void remove(const QString& section, const QString& name) override;
    // Judged by this write alone: a failure before it, or a damaged file that it replaced, does not count.
    bool sync() override;
    QString errorText() const override;

    QString fileName() const { return m_settings.fileName(); }

private:
    static QString key(const QString& section, const QString& name) { return section + '/' + name; }

    mutable QSettings m_settings;
    // The outcome of the last sync().
    QSettings::Status m_writeStatus = QSettings::NoError;
};

}  // namespace platform
