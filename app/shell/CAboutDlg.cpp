/*
 * Builds the About box in code, placing each control in dialog units, and fills in the revision
 * line last. The constructor creates the labels under fixed object names; OnInitDialog() finds the
 * revision label by such a name and sets the text that RevisionLine() composes. The controls are
 * children of the dialog and are deleted with it.
 */
#include "app/shell/CAboutDlg.h"

#include "app/shell/AppResources.h"
#include "app/shell/BxEditRevisionInfo.h"
#include "app/shell/Resource.h"
#include "platform/framework/DialogUnits.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kLegalNotice[] = {
    "This program is distributed in the hope that it will be useful,",
    "but without any warranty; without even the implied warranty of",
    "merchantability or fitness for a particular purpose. The authors",
    "are not liable for any damage or loss of data arising from its",
    "use. Keep copies of the documents you edit.",
};

// The dialog owns the returned label; callers use the pointer only to name it or adjust it
// further.
QLabel* addLabel(QDialog& dialog, const QString& text, int x, int y, int width, int height)
{
    auto* label = new QLabel(text, &dialog);
    label->setFont(platform::DialogUnits::dialogFont());
    platform::DialogUnits::standard().place(*label, x, y, width, height);
    return label;
}

}  // namespace

// Only a reference to the record is kept, so a record passed in must outlive the dialog. Without
// one the global theRevisionInfo is used.
CAboutDlg::CAboutDlg(const bx::IRevisionInfo* revisionInfo, QWidget* parent)
    : QDialog(parent),
      m_revisionInfo(revisionInfo != nullptr ? *revisionInfo : theRevisionInfo)
{
    // The icon below comes from the compiled-in files, so they are registered here too and the
    // dialog does not depend on InitInstance() having run.
    bx_app_resources::initialise();
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    units.setUpFrame(*this, IDD_ABOUTBOX, QStringLiteral("About BxEdit"), 260, 125);

    QLabel* icon = addLabel(*this, QString(), 14, 13, 21, 20);
    icon->setObjectName(QStringLiteral("icon%1").arg(IDR_MAINFRAME));
    const QRect iconArea = units.toPixels(14, 13, 21, 20);
    // The area may not be square in pixels, as horizontal and vertical dialog units scale
    // differently; the smaller side makes the icon fit both ways.
    const int side = std::min(iconArea.width(), iconArea.height());
    icon->setPixmap(QIcon(QStringLiteral(":/bxedit/icon125.png")).pixmap(side, side));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    addLabel(*this, QStringLiteral("Brellix Editor, Version 1.1,"), 42, 15, 94, 8)->setObjectName("version");
    addLabel(*this, QStringLiteral("Copyright \u00A9 Brellix"), 42, 24, 211, 8)->setObjectName("maker");
    QLabel* revision = addLabel(*this, QStringLiteral("Revision "), 135, 15, 118, 8);
    revision->setObjectName(platform::DialogUnits::controlName(IDC_REVISION));
    int line = 0;
    // The five lines start at 50, 59, 68, 77 and 86 units. The last ends at 94, above the button
    // at 104, so there is room for one more line.
    for (const char* text : kLegalNotice) {
        addLabel(*this, QString::fromUtf8(text), 20, 50 + 9 * line, 222, 8)
            ->setObjectName(QStringLiteral("notice%1").arg(line + 1));
        ++line;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setFont(platform::DialogUnits::dialogFont());
    ok->setDefault(true);
    units.place(*ok, 203, 104, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last because it looks up the revision label, which must already exist and carry its
    // name.
    OnInitDialog();
}

bool CAboutDlg::OnInitDialog()
{
    if (auto* revision = findChild<QLabel*>(platform::DialogUnits::controlName(IDC_REVISION)))
        revision->setText(RevisionLine(m_revisionInfo));
    return true;
}

QString CAboutDlg::RevisionLine(const bx::IRevisionInfo& info)
{
    QString text = QStringLiteral("Revision ") + QString::fromStdString(info.getRevisionString());
    // The numbers are compared but the texts are shown, so any suffix on a revision text stays
    // visible.
    if (info.getLastChangedRevision() != info.getRevision())
        text += QStringLiteral(" / ") + QString::fromStdString(info.getLastChangedRevisionString());
    text += QStringLiteral(" (") + QString::fromStdString(info.getLastChangedDate()) + QStringLiteral(")");
    return text;
}
