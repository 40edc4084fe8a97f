/*
 * Shows the integer, true-or-false and choice parameters of an edge's straight view and, on OK,
 * has the edge view factory read a new view from the edited values. The base class drives it:
 * InitView selects the class, the change handler fills the grid and ChooseView sets m_pNewView.
 */
#include "app/dialogs/CEdgeAppearanceDlg.h"

#include "app/properties/PropertyGrids.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/StraightEdgeView.h"
#include "platform/framework/PropertyGrid.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <sstream>

namespace {

bool isStraight(const bx::EdgeView* view)
{
    return dynamic_cast<const bx::StraightEdgeView*>(view) != nullptr;
}

}  // namespace

CEdgeAppearanceDlg::CEdgeAppearanceDlg(platform::MessageBox* messages, QWidget* parent)
    : CAppearanceDlgBase(324, QStringLiteral("Edge Appearance"), QStringLiteral("Edge View Class:"), 1030,
                         {QStringLiteral("Straight")}, messages, parent)
{
}

void CEdgeAppearanceDlg::InitView()
{
    if (isStraight(m_pView)) {
        // With the signal blocked, the grid is filled by the explicit call below, which also
        // serves a view that is not straight.
        const QSignalBlocker blocker(m_wndViewClass);
        m_wndViewClass->setCurrentIndex(0);
    }
    OnCbnSelchangeViewClass();
}

void CEdgeAppearanceDlg::OnCbnSelchangeViewClass()
{
    const int selection = m_wndViewClass->currentIndex();
    // Choosing the same class again must not refill the grid and lose the edits.
    if (selection == m_nViewClass)
        return;
    m_wndPropList->removeAll();
    m_nViewClass = selection;
    if (selection != 0 || !m_pView)
        return;
    // Integer, true-or-false and choice parameters only.
    bx::View::PropertyDescriptors descriptors;
    std::vector<std::string> values;
    const bx::View::PropertyDescriptors& all = m_pView->getPropertyDescriptors();
    const std::vector<std::string>& current = m_pView->getPropertyValues();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind != bx::View::Integer && all[i].kind != bx::View::Boolean && all[i].kind != bx::View::Choice)
            continue;
        descriptors.push_back(all[i]);
        // The index i counts all descriptors, including skipped ones, so each value still matches
        // its descriptor. Missing values fall back to the default.
        values.push_back(isStraight(m_pView) && i < current.size() ? current[i] : all[i].defaultValue);
    }
    FillGridFromDescriptorsAndValues(*m_wndPropList, descriptors, values);
}

void CEdgeAppearanceDlg::ChooseView()
{
    // Here m_pNewView is left alone although the dialog still closes with OK, so a caller has to
    // test it for null.
    if (!isStraight(m_pView) || m_nViewClass != 0)
        return;
    // The class code in the text is 1, while the same class has combo index 0.
    std::istringstream text(DescriptionText(1, *m_wndPropList));
    m_pNewView = bx::EdgeViewFactory::instance()->readNamedViewText(text);
}
