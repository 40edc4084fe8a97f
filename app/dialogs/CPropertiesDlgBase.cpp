/*
 * Moves property values from three per-level lists into a grid when the dialog is first shown, and
 * back again on OK. A derived dialog lays out its controls with the add and place helpers; its
 * InitControls loads them from the members and its UpdateData reads them back. OK works in a fixed
 * order: grid to lists, controls to members, write-back, close. A refusal or a write-back error
 * ends that sequence with the dialog still open, and the next OK reads everything again.
 */
#include "app/dialogs/CPropertiesDlgBase.h"

#include "app/properties/OleVariantConversions.h"
#include "app/properties/PropertyValueRows.h"
#include "app/shell/AppResources.h"
#include "app/shell/CBxEditApp.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PropertyGrid.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <stdexcept>

using platform::PropertyGridRow;

namespace {

constexpr int kGridId = 1048;

struct Level {
    const char* group;
    const char* description;
};
// Indexed by the same level number as the list arrays in fillGrid and OnBnClickedOk, so the order
// space, graph, view must stay the same in all of them.
const Level kLevels[] = {
    {"Space-Level Properties", "Space-Level Property"},
    {"Graph-Level Properties", "Graph-Level Property"},
    {"View-Level Properties", "View-Level Property"},
};

}  // namespace

CPropertiesDlgBase::CPropertiesDlgBase(int dialogId, const QString& caption, int width, int height,
                                       platform::MessageBox* messages, QWidget* parent)
    : InitOnShowDialog(parent),
      m_messages(messages)
{
    platform::DialogUnits::standard().setUpFrame(*this, dialogId, caption, width, height);
}

void CPropertiesDlgBase::initDialog()
{
    // Pure virtual in this class, so it cannot be called from the constructor and waits until the
    // derived object is complete.
    InitControls();
    fillGrid();
}

void CPropertiesDlgBase::fillGrid()
{
    m_wndPropList->removeAll();
    PropertyList* lists[] = {&m_spaceProperties, &m_graphProperties, &m_viewProperties};
    ValueList* values[] = {&m_spaceValues, &m_graphValues, &m_viewValues};
    for (int level = 0; level < 3; ++level) {
        auto group = PropertyGridRow::group(QString::fromLatin1(kLevels[level].group));
        const PropertyList& list = *lists[level];
        ValueList& levelValues = *values[level];
        // A value list shorter than its property list is padded with default values, so
        // levelValues[i] exists for each property: 5 properties with 3 values gain two.
        if (levelValues.size() < list.size())
            levelValues.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            group->addSubRow(MakePropertyValueRow(list[i], InitOleVariant(levelValues[i], list[i]),
                                                  QString::fromLatin1(kLevels[level].description)));
        // The group is added even when its list is empty; this keeps the row index equal to the
        // level, which OnBnClickedOk relies on.
        m_wndPropList->addRow(std::move(group));
    }
}

bool CPropertiesDlgBase::OnBnClickedOk()
{
    // OK can be called before the dialog was shown. Without this the grid would have no groups and
    // the edits would still be blank.
    OnInitDialog();
    // Text still being typed in a cell must reach its row before the values are copied out below.
    m_wndPropList->commitPendingEdit();
    ValueList* values[] = {&m_spaceValues, &m_graphValues, &m_viewValues};
    for (int level = 0; level < 3 && level < m_wndPropList->rowCount(); ++level)
        *values[level] = m_wndPropList->subRowValues(level);
    if (!UpdateData())
        return false;
    // The write-back is optional. It runs after the lists and members are up to date, because it
    // sees nothing but those.
    if (m_writeBack) {
        const std::string error = m_writeBack(*this);
        if (!error.empty()) {
            messages().showError(this, QString::fromStdString(error));
            return false;
        }
    }
    accept();
    return true;
}

QLabel* CPropertiesDlgBase::addLabel(const QString& text, int id, int x, int y, int width, int height)
{
    auto* label = new QLabel(text, this);
    // An id of 0 or less leaves the label without an object name, for text that nobody looks up.
    if (id > 0)
        label->setObjectName(platform::DialogUnits::controlName(id));
    platform::DialogUnits::standard().place(*label, x, y, width, height);
    return label;
}

QCheckBox* CPropertiesDlgBase::addCheckBox(const QString& text, int id, int x, int y, int width, int height)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(platform::DialogUnits::controlName(id));
    platform::DialogUnits::standard().place(*box, x, y, width, height);
    return box;
}

QLineEdit* CPropertiesDlgBase::addEdit(int id, int x, int y, int width, int height, bool digitsOnly)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(platform::DialogUnits::controlName(id));
    // The pattern accepts an empty text and any length, so readInteger still has to check:
    // 99999999999 passes here but does not fit an int. The edit owns the validator.
    if (digitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    platform::DialogUnits::standard().place(*edit, x, y, width, height);
    return edit;
}

void CPropertiesDlgBase::addLine(int x, int y, int width)
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    platform::DialogUnits::standard().place(*line, x, y, width, 1);
}

// Only the height varies. Cancel ends at 164 + 50 = 214, which leaves a margin of 7 in a dialog
// 221 units wide.
void CPropertiesDlgBase::addButtons(int y)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(platform::DialogUnits::controlName(1));
    ok->setDefault(true);
    platform::DialogUnits::standard().place(*ok, 110, y, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(platform::DialogUnits::controlName(2));
    platform::DialogUnits::standard().place(*cancel, 164, y, 50, 14);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A derived constructor must call this, since filling the grid and OK both use m_wndPropList
// without a null test.
void CPropertiesDlgBase::placeGrid(int x, int y, int width, int height)
{
    m_wndPropList = new platform::PropertyGrid(this);
    m_wndPropList->setObjectName(platform::DialogUnits::controlName(kGridId));
    platform::DialogUnits::standard().place(*m_wndPropList, x, y, width, height);
}

void CPropertiesDlgBase::refuse(QLineEdit& edit, const QString& text)
{
    messages().show(
        {this, bx_app_resources::appTitle(), text, platform::MessageIcon::Warning, platform::MessageButtons::Ok});
    edit.setFocus();
    edit.selectAll();
}

bool CPropertiesDlgBase::readInteger(QLineEdit& edit, int& value)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 42 " gives 42, while an empty text, "4.5" and 3000000000
    // are refused. On refusal the caller's value stays as it was.
    const int parsed = edit.text().trimmed().toInt(&ok);
    if (!ok) {
        refuse(edit, QStringLiteral("Please enter an integer."));
        return false;
    }
    value = parsed;
    return true;
}

bool CPropertiesDlgBase::readInteger(QLineEdit& edit, int& value, int min, int max)
{
    // Parsed into a local first, so a number outside the range never reaches the caller: with 1 to
    // 1000, 1001 is refused and the old value remains.
    int parsed = 0;
    if (!readInteger(edit, parsed))
        return false;
    if (parsed < min || parsed > max) {
        refuse(edit, QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max));
        return false;
    }
    value = parsed;
    return true;
}

// The box given to the constructor wins over the running application's; with neither, there is
// nowhere to show a refusal and it throws.
platform::MessageBox& CPropertiesDlgBase::messages() const
{
    if (m_messages)
        return *m_messages;
    if (CBxEditApp* app = CBxEditApp::current())
        return app->messageBox();
    throw std::logic_error("Property dialog: no message box");
}
