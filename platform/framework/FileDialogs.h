// Open and save file dialogs. The editor asks through this interface, so that tests script the
// chosen path instead of blocking in exec().
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace platform {

class MessageBox;

struct FileDialogRequest {
    QWidget* owner = nullptr;
    QString caption;
    // Qt's form: "Brellix Files (*.bxx);;All Files (*)".
    QString filter;
    // Appended when the typed name has no suffix; without the dot ("bxx").
    QString defaultSuffix;
    // The folder or file the dialog starts with.
    QString initialPath;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // An existing file, or nullopt when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    // A file to write (the dialog asks before replacing one), or nullopt when cancelled.
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
};

// The path with `suffix` (without the dot) when its file name has no extension: none at all, or an
// empty one after a final '.' ("graph." gives "graph.bxx"), which the dialog leaves as it is.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The save dialog, its answer completed with the request's default suffix. When that names another
// file that exists, the user is asked whether to replace it; No is taken as Cancel.
std::optional<QString> askSavePath(FileDialogs& dialogs, MessageBox& messages, const FileDialogRequest& request);

// "XML Files (*.xml)|*.xml|Brellix Files (*.bx)|*.bx|" as Qt's filter "XML Files (*.xml);;Brellix
// Files (*.bx)": the display names of the pairs, which carry their patterns.
QString filterFromPairs(const QString& pairs);

}  // namespace platform
