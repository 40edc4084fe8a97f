// Open and save file dialogs. The editor asks through this interface, so that tests script the
// chosen path instead of blocking in exec().
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace platform {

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

// "XML Files (*.xml)|*.xml|Brellix Files (*.bx)|*.bx|" as Qt's filter "XML Files (*.xml);;Brellix
// Files (*.bx)": the display names of the pairs, which carry their patterns.
QString filterFromPairs(const QString& pairs);

}  // namespace platform
