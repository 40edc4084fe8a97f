/*
 * Lays out the shared controls of the appearance dialogs and runs the OK sequence, leaving the
 * view-specific steps to virtual methods. initDialog calls InitView, a combo change calls
 * OnCbnSelchangeViewClass, and OK calls RefusalText and then ChooseView. DescriptionText turns the
 * grid into the text from which a derived class can have its view read.
 */
#include "app/dialogs/CAppearanceDlgBase.h"

#include "app/properties/OleVariantConversions.h"
#include "app/shell/CBxEditApp.h"
#include "bx/model/support/ListSeparator.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PropertyGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <exception>
#include <sstream>
#include <stdexcept>

CAppearanceDlgBase::CAppearanceDlgBase(int dialogId, const QString& caption, const QString& label, int comboId,
                                       const QStringList& classes, platform::MessageBox* messages, QWidget* parent)
    : InitOnShowDialog(parent),
      m_messages(messages)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    units.setUpFrame(*this, dialogId, caption, 222, 219);

    units.place(*new QLabel(label, this), 7, 4, 84, 8);
    m_wndViewClass = new QComboBox(this);
    m_wndViewClass->setObjectName(platform::DialogUnits::controlName(comboId));
    m_wndViewClass->addItems(classes);
    // Adding items to an empty combo box selects the first one, so the choice is taken back to
    // none.
    m_wndViewClass->setCurrentIndex(-1);
    units.place(*m_wndViewClass, 7, 15, 130, 12);
    m_wndPropList = new platform::PropertyGrid(this);
    m_wndPropList->setObjectName(platform::DialogUnits::controlName(1048));
    units.place(*m_wndPropList, 7, 32, 207, 150);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    units.place(*line, 7, 189, 208, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(platform::DialogUnits::controlName(1));
    ok->setDefault(true);
    units.place(*ok, 111, 198, 50, 14);
    m_ok = ok;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(platform::DialogUnits::controlName(2));
    units.place(*cancel, 165, 198, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the combo is filled, because a change signal during construction would call
    // a pure virtual method.
    connect(m_wndViewClass, &QComboBox::currentIndexChanged, this, [this] {
        OnCbnSelchangeViewClass();
        updateOk();
    });
}

void CAppearanceDlgBase::initDialog()
{
    // Reset before InitView, so that a selected class counts as a change and fills the grid.
    m_nViewClass = -1;
    InitView();
    // InitView may block the combo's signals, in which case the handler above has not updated the
    // button.
    updateOk();
}

void CAppearanceDlgBase::updateOk()
{
    m_ok->setEnabled(m_wndViewClass->currentIndex() >= 0);
}

bool CAppearanceDlgBase::OnBnClickedOk()
{
    OnInitDialog();
    // Takes in a value still being typed, which the grid's values would otherwise lack.
    m_wndPropList->commitPendingEdit();
    if (m_wndViewClass->currentIndex() < 0)
        return false;
    const QString refusal = RefusalText();
    if (!refusal.isEmpty()) {
        messages().showError(this, refusal);
        return false;
    }
    // The grid is cleared only after ChooseView succeeds, so after a failure the user still has
    // the entered values to correct.
    try {
        ChooseView();
    } catch (const std::exception& error) {
        messages().showError(this,
                             QStringLiteral("Failed to read the view description: ") + QString::fromUtf8(error.what()));
        return false;
    }
    m_wndPropList->removeAll();
    accept();
    return true;
}

// With class code 1, the values 5 and 2 and a comma as separator, the text is "1,5,2,#".
std::string CAppearanceDlgBase::DescriptionText(int classCode, const platform::PropertyGrid& grid)
{
    const char separator = bx::listSeparator();
    std::ostringstream text;
    text << classCode;
    for (const platform::oleaut::Variant& value : grid.valueSequence()) {
        text << separator;
        WriteOleVariant(text, value, false);
    }
    text << separator << '#';
    return text.str();
}

// The box given to the constructor wins over the application's; with neither, this throws, since
// an error could not be shown.
platform::MessageBox& CAppearanceDlgBase::messages() const
{
    if (m_messages)
        return *m_messages;
    if (CBxEditApp* app = CBxEditApp::current())
        return app->messageBox();
    throw std::logic_error("Appearance dialog: no message box");
}
