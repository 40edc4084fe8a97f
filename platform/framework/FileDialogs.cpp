/*
 * Turns a save dialog's answer into the path to write and rewrites '|' filter lists for Qt.
 * askSavePath runs the dialog, takes the suffix from the chosen filter, completes the name and may
 * ask about replacing. The other functions work on strings alone and hold no state.
 */
#include "platform/framework/FileDialogs.h"

#include "platform/framework/MessageBox.h"

#include <QFileInfo>
#include <QStringList>

namespace platform {

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    // Looks at the file name alone, so the dot in "/a.b/graph" does not count as an extension.
    const QString name = QFileInfo(path).fileName();
    if (suffix.isEmpty() || name.isEmpty())
        return path;
    if (name.endsWith(QLatin1Char('.')))
        return path + suffix;
    if (!name.contains(QLatin1Char('.')))
        return path + QLatin1Char('.') + suffix;
    return path;
}

QString filterSuffix(const QString& filter)
{
    // The patterns stand in the last parentheses: "XML Files (*.xml *.XML)".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    const QString first = patterns.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString suffix = first.mid(2);
    static const QString wildcards = QStringLiteral("*?[]");
    // "*.*" leaves "*", a pattern and not a suffix, so suffixForFilter falls back to the default.
    for (const QChar c : suffix)
        if (wildcards.contains(c))
            return QString();
    return suffix.startsWith(QLatin1Char('.')) || suffix.endsWith(QLatin1Char('.')) ? QString() : suffix;
}

QString suffixForFilter(const FileDialogRequest& request, const QString& filter)
{
    const QString suffix = filterSuffix(filter);
    return suffix.isEmpty() ? request.defaultSuffix : suffix;
}

std::optional<QString> askSavePath(FileDialogs& dialogs, MessageBox& messages, const FileDialogRequest& request)
{
    const std::optional<SaveFileAnswer> chosen = dialogs.saveFile(request);
    if (!chosen)
        return std::nullopt;
    const QString path = withDefaultSuffix(chosen->path, suffixForFilter(request, chosen->filter));
    // The dialog has asked about the path it returned; only a name changed here, "graph" to
    // "graph.bxx", can hit a file the user has not confirmed.
    if (path == chosen->path || !QFileInfo::exists(path))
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
    // The bound drops an unpaired last part: "A|*.a|" splits into three, and the empty third is
    // not read as a name.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        names.append(parts[i]);
    }
    return names.join(QStringLiteral(";;"));
}

}  // namespace platform
