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

// A save dialog's answer: the path and the file type chosen, one of the request's filters ("Brellix
// Files (*.bx)").
struct SaveFileAnswer {
    QString path;
    QString filter;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // An existing file, or nullopt when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    // A file to write (the dialog asks before replacing one) with the file type chosen, or nullopt
    // when cancelled.
    virtual std::optional<SaveFileAnswer> saveFile(const FileDialogRequest& request) = 0;
};

// The path with `suffix` (without the dot) when its file name has no extension: none at all, or an
// empty one after a final '.' ("graph." gives "graph.bxx"), which the dialog leaves as it is.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The extension a file type names, without the dot: that of its first pattern when it is "*.ext"
// ("Brellix Files (*.bx)" gives "bx"); empty for one that names none ("All Files (*)").
QString filterSuffix(const QString& filter);

// The suffix a name without an extension gets when that file type is chosen: the type's own, else
// the request's default.
QString suffixForFilter(const FileDialogRequest& request, const QString& filter);

// The save dialog, its answer completed with the suffix of the file type chosen (else the request's
// default suffix); an extension the user typed is kept. When the completed name is another file
// that exists, the user is asked whether to replace it; No is taken as Cancel.
std::optional<QString> askSavePath(FileDialogs& dialogs, MessageBox& messages, const FileDialogRequest& request);

// "XML Files (*.xml)|*.xml|Brellix Files (*.bx)|*.bx|" as Qt's filter "XML Files (*.xml);;Brellix
// Files (*.bx)": the display names of the pairs, which carry their patterns.
QString filterFromPairs(const QString& pairs);

}  // namespace platform
