#include "platform/framework/FileDialogs.h"

#include "platform/framework/MessageBox.h"

#include <QFileInfo>
#include <QStringList>

namespace platform {

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    const QString name = QFileInfo(path).fileName();
    if (suffix.isEmpty() || name.isEmpty())
        return path;
    if (name.endsWith(QLatin1Char('.')))
        return path + suffix;
    if (!name.contains(QLatin1Char('.')))
        return path + QLatin1Char('.') + suffix;
    return path;
}

std::optional<QString> askSavePath(FileDialogs& dialogs, MessageBox& messages, const FileDialogRequest& request)
{
    const std::optional<QString> chosen = dialogs.saveFile(request);
    if (!chosen)
        return std::nullopt;
    const QString path = withDefaultSuffix(*chosen, request.defaultSuffix);
    if (path == *chosen || !QFileInfo::exists(path))
        return path;
    const QString question =
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    const MessageAnswer answer =
        messages.show({request.owner, request.caption, question, MessageIcon::Warning, MessageButtons::YesNo});
    return answer == MessageAnswer::Yes ? std::optional<QString>(path) : std::nullopt;
}

QString filterFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        names.append(parts[i]);
    }
    return names.join(QStringLiteral(";;"));
}

}  // namespace platform
