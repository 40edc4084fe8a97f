// The document of the single-document host: its path, title and modified flag, and the three
// operations the host calls for New, Open and Save.
#pragma once

#include <QString>

#include <utility>

namespace platform {

class Document {
public:
    virtual ~Document() = default;

    // File > New and the start-up document. The base step empties the path and clears the modified
    // flag; overrides call it first.
    virtual bool onNewDocument();
    // Reads the file; false when nothing was read (the document is as it was).
    virtual bool onOpenDocument(const QString& path) = 0;
    // Writes the file; false when nothing was written.
    virtual bool onSaveDocument(const QString& path) = 0;

    bool isModified() const { return m_modified; }
    void setModifiedFlag(bool modified = true) { m_modified = modified; }

    const QString& pathName() const { return m_pathName; }
    // Sets the path and takes its file name as the title.
    void setPathName(const QString& path);
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // True once after an open that could not read its file and made a new document instead: the
    // host then keeps no path and adds nothing to the recent files.
    bool takeOpenReplacedByNew() { return std::exchange(m_openReplacedByNew, false); }

protected:
    void markOpenReplacedByNew() { m_openReplacedByNew = true; }

private:
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    bool m_openReplacedByNew = false;
};

}  // namespace platform
