#include "platform/framework/QtSettingsStore.h"

namespace platform {

QtSettingsStore::QtSettingsStore(const QString& organisation, const QString& application)
    : m_settings(QSettings::IniFormat, QSettings::UserScope, organisation, application)
{
}

QtSettingsStore::QtSettingsStore(const QString& fileName) : m_settings(fileName, QSettings::IniFormat) {}

std::optional<QString> QtSettingsStore::value(const QString& section, const QString& name) const
{
    const QVariant stored = m_settings.value(key(section, name));
    // A missing value is reported as nullopt, which keeps it apart from one stored as empty text.
    if (!stored.isValid())
        return std::nullopt;
    // A list ("a, b") is not a value of ours: treat it as unparsable text.
    if (stored.typeId() == QMetaType::QStringList)
        return QString();
    return stored.toString();
}

void QtSettingsStore::setValue(const QString& section, const QString& name, const QString& text)
{
    m_settings.setValue(key(section, name), text);
}

void QtSettingsStore::remove(const QString& section, const QString& name)
{
    m_settings.remove(key(section, name));
}

bool QtSettingsStore::sync()
{
    // QSettings keeps the first error of its life, also after a later write succeeded. Each write goes
    // through a fresh object on the same file, which shares the values set here, so that its status is
    // this write's alone; the file's sections are parsed first, so that a damaged old file is not taken
    // for this write's error.
    m_settings.allKeys();
    QSettings writer(m_settings.fileName(), QSettings::IniFormat);
    writer.sync();
    m_writeStatus = writer.status();
    return m_writeStatus == QSettings::NoError;
}

QString QtSettingsStore::errorText() const
{
    switch (m_writeStatus) {
    case QSettings::NoError: return QString();
    case QSettings::AccessError: return QStringLiteral("cannot write the file %1").arg(m_settings.fileName());
    case QSettings::FormatError: return QStringLiteral("the file %1 is not a settings file").arg(m_settings.fileName());
    }
    return QString();
}

}  // namespace platform
