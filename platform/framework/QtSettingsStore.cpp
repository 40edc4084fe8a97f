#include "platform/framework/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

QString userFile(const QString& organisation, const QString& application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + organisation + '/' +
           application + QStringLiteral(".ini");
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& organisation, const QString& application)
    : QtSettingsStore(userFile(organisation, application))
{
}

QtSettingsStore::QtSettingsStore(const QString& fileName) : m_fileName(fileName)
{
    m_refused = refusal();
    if (m_refused.isEmpty())
        m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    else
        std::fprintf(stderr, "Settings: %s; the defaults are used\n", m_refused.toLocal8Bit().constData());
}

QtSettingsStore::~QtSettingsStore()
{
    if (!m_changes.isEmpty())
        sync();
}

QString QtSettingsStore::refusal() const
{
    struct stat status {};
    if (::stat(QFile::encodeName(m_fileName).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? QString()
                                                   : QStringLiteral("the file %1 cannot be read: %2")
                                                         .arg(m_fileName, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("the file %1 is not a regular file").arg(m_fileName);
    return QString();
}

std::optional<QString> QtSettingsStore::value(const QString& section, const QString& name) const
{
    const auto changed = m_changes.constFind(key(section, name));
    if (changed != m_changes.constEnd())
        return *changed;
    if (!m_settings)
        return std::nullopt;
    const QVariant stored = m_settings->value(key(section, name));
    if (!stored.isValid())
        return std::nullopt;
    // A list ("a, b") is not a value of ours: treat it as unparsable text.
    if (stored.typeId() == QMetaType::QStringList)
        return QString();
    return stored.toString();
}

void QtSettingsStore::setValue(const QString& section, const QString& name, const QString& text)
{
    m_changes.insert(key(section, name), text);
}

void QtSettingsStore::remove(const QString& section, const QString& name)
{
    m_changes.insert(key(section, name), std::nullopt);
}

bool QtSettingsStore::sync()
{
    m_refused = refusal();
    if (!m_refused.isEmpty())
        return false;
    if (!m_settings)
        m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    // The file's sections are parsed before the changes, so that a damaged old file is not taken for
    // this write's error.
    m_settings->allKeys();
    for (auto change = m_changes.constBegin(); change != m_changes.constEnd(); ++change) {
        if (change->has_value())
            m_settings->setValue(change.key(), **change);
        else
            m_settings->remove(change.key());
    }
    m_changes.clear();
    // QSettings keeps the first error of its life, also after a later write succeeded. The write goes
    // through a fresh object on the same file, which shares the values set above, so that its status
    // is this write's alone.
    QSettings writer(m_fileName, QSettings::IniFormat);
    writer.sync();
    m_writeStatus = writer.status();
    return m_writeStatus == QSettings::NoError;
}

QString QtSettingsStore::errorText() const
{
    if (!m_refused.isEmpty())
        return m_refused;
    switch (m_writeStatus) {
    case QSettings::NoError: return QString();
    case QSettings::AccessError: return QStringLiteral("cannot write the file %1").arg(m_fileName);
    case QSettings::FormatError: return QStringLiteral("the file %1 is not a settings file").arg(m_fileName);
    }
    return QString();
}

}  // namespace platform
