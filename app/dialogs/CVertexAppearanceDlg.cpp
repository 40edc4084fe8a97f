/*
 * Shows the class and parameters of one vertex view and turns the user's choice into a view from
 * the shared factory. Selecting the view's own class shows its current values, and another class
 * shows those of a temporary default view. ChooseView then writes the class code and the grid rows
 * as description text and lets the factory read a view from it. RefusalText reports input that
 * this text could not carry.
 */
#include "app/dialogs/CVertexAppearanceDlg.h"

#include "app/properties/PropertyGrids.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/views/DiamondDotView.h"
#include "bx/views/IconView.h"
#include "bx/views/SquareDotView.h"
#include "bx/views/VertexViewFactory.h"
#include "platform/framework/PropertyGrid.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <sstream>

namespace {

// Positions in the list of names given to the base constructor; the two orders must match.
constexpr int kSquare = 0;
constexpr int kDiamond = 1;
constexpr int kIcon = 2;

// Maps the combo index to the class code that starts from DescriptionText: 0 becomes 1, 1 becomes
// 3 and 2 becomes 5. Any other index, also -1, yields the square's code.
int classCode(int index)
{
    switch (index) {
    case kDiamond: return 3;
    case kIcon: return 5;
    default: return 1;
    }
}

}  // namespace

CVertexAppearanceDlg::CVertexAppearanceDlg(platform::MessageBox* messages, QWidget* parent)
    : CAppearanceDlgBase(322, QStringLiteral("Vertex Appearance"), QStringLiteral("Vertex View Class:"), 1028,
                         {QStringLiteral("Square"), QStringLiteral("Diamond"), QStringLiteral("Icon")}, messages,
                         parent)
{
}

int CVertexAppearanceDlg::ViewClassIndex(const bx::VertexView* view)
{
    if (dynamic_cast<const bx::SquareDotView*>(view))
        return kSquare;
    if (dynamic_cast<const bx::DiamondDotView*>(view))
        return kDiamond;
    if (dynamic_cast<const bx::IconView*>(view))
        return kIcon;
    return -1;
}

void CVertexAppearanceDlg::InitView()
{
    ShowCurrentView();
}

void CVertexAppearanceDlg::ShowCurrentView()
{
    const int index = ViewClassIndex(m_pView);
    {
        // Keeps the combo from announcing this change as a user's selection while m_nViewClass
        // still holds the old index.
        const QSignalBlocker blocker(m_wndViewClass);
        m_wndViewClass->setCurrentIndex(index);
    }
    m_nViewClass = index;
    m_wndPropList->removeAll();
    // This also protects m_pView: a null view gives index -1, so it is not dereferenced and the
    // grid stays empty.
    if (index >= 0)
        FillGridFromDescriptorsAndValues(*m_wndPropList, m_pView->getPropertyDescriptors(),
                                         m_pView->getPropertyValues());
    updateOk();
}

void CVertexAppearanceDlg::showDefaults(bx::VertexView* defaults)
{
    FillGridFromDescriptorsAndValues(*m_wndPropList, defaults->getPropertyDescriptors(), defaults->getPropertyValues());
    // Released only after the grid was filled, since the descriptors and values are taken from
    // this view.
    defaults->release();
}

void CVertexAppearanceDlg::OnCbnSelchangeViewClass()
{
    const int selection = m_wndViewClass->currentIndex();
    // Choosing the same class again must not discard values already edited in the grid.
    if (selection == m_nViewClass)
        return;
    m_wndPropList->removeAll();
    m_nViewClass = selection;
    if (selection < 0)
        return;
    // Returning to the view's own class brings back its values, not the defaults. A class not
    // offered gives -1 here, which cannot match because negative selections have already returned.
    if (selection == ViewClassIndex(m_pView)) {
        ShowCurrentView();
        return;
    }
    bx::VertexViewFactory& factory = *bx::VertexViewFactory::instance();
    using Dot = bx::DotView;
    if (selection == kSquare)
        showDefaults(factory.getSquareDotView(false, Dot::Gray, Dot::Gray, Dot::NE, Dot::E, 9));
    else if (selection == kDiamond)
        showDefaults(factory.getDiamondDotView(false, Dot::Gray, Dot::Gray, Dot::NE, Dot::E, 9));
    else if (selection == kIcon)
        showDefaults(factory.getIconView(u"", u"", 0, -1, 32, {0, 0, 0}, bx::IconView::E, {0, 0, 0}, bx::IconView::SE));
}

QString CVertexAppearanceDlg::RefusalText() const
{
    if (m_wndViewClass->currentIndex() != kIcon)
        return {};
    const QChar separator = QLatin1Char(bx::listSeparator());
    for (int i = 0; i < m_wndPropList->rowCount(); ++i) {
        const platform::PropertyGridRow* row = m_wndPropList->row(i);
        // Only string rows are tested, and the first offender is named. If the separator is a
        // comma, "a,b.ico" would be read as two fields.
        if (row->value().type() == platform::oleaut::VT_BSTR && row->displayText().contains(separator))
            return QStringLiteral(
                       "The icon's %1 cannot contain '%2': it separates the fields of the view's description.")
                .arg(row->name().toLower(), separator);
    }
    return {};
}

void CVertexAppearanceDlg::ChooseView()
{
    std::istringstream text(DescriptionText(classCode(m_wndViewClass->currentIndex()), *m_wndPropList));
    m_pNewView = bx::VertexViewFactory::instance()->readNamedViewText(text);
}
