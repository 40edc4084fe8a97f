// The document template string: "\n"-separated fields naming the window title, the default document
// name, the new-file type name, the file-dialog filter name, the default extension, the registered
// type identifier and the registered type name.
#pragma once

#include <QString>

namespace platform {

struct DocTemplateStrings {
    QString windowTitle;
    QString docName;
    QString fileNewName;
    QString filterName;
    QString filterExt;
    QString regFileTypeId;
    QString regFileTypeName;

    // Missing fields stay empty.
    static DocTemplateStrings parse(const QString& text);

    // Qt's file-dialog filter: "Brellix Files (*.bxx);;All Files (*)".
    QString fileDialogFilter() const;
    // The default extension without its dot ("bxx").
    QString defaultSuffix() const;
};

}  // namespace platform
