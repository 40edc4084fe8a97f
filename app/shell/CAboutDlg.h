// The About box (dialog 100): the product's name and version and the build's revision line.
#pragma once

#include "app/shell/IRevisionInfo.h"

#include <QDialog>
#include <QString>

class CAboutDlg final : public QDialog {
public:
    // Without a record: this build's.
    explicit CAboutDlg(const bx::IRevisionInfo* revisionInfo = nullptr, QWidget* parent = nullptr);

    // Sets the revision line into control 1062.
    bool OnInitDialog();

    // "Revision 57 / 52 (03 Mar 2011)", or "Revision 57 (03 Mar 2011)" when the last change is the
    // build's own revision.
    static QString RevisionLine(const bx::IRevisionInfo& info);

private:
    const bx::IRevisionInfo& m_revisionInfo;
};
