/*
 * Lets the user pick a default view class for vertices and one for edges and edit that class's
 * property values. Choosing a class makes a short-lived view, fills the grid from its descriptors
 * and gives the view up; the grid then holds the values until OnKillActive stores them with the
 * class index. m_nVertexViewClass and m_nEdgeViewClass remember which class a grid shows, so
 * repeated calls for the same class leave edited values alone.
 */
#include "app/wizard/CNewSpaceWizViewPropsPage2.h"

#include "app/properties/PropertyGrids.h"
#include "app/wizard/NewSpaceSheet.h"

#include "bx/model/support/ListSeparator.h"
#include "bx/views/DotView.h"
#include "bx/views/EdgeView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexView.h"
#include "bx/views/VertexViewFactory.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PropertyGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// The refusal of a text row that holds the list separator, which ends every field of the view's
// description text; empty when every text row is fit.
QString separatorRefusal(const platform::PropertyGrid& grid)
{
    const QChar separator = QLatin1Char(bx::listSeparator());
    for (int i = 0; i < grid.rowCount(); ++i) {
        const platform::PropertyGridRow* row = grid.row(i);
        // Only string values are searched. If the separator were a comma, a text row holding "a,b"
        // would be refused, and the first such row is the one named.
        if (row->value().type() == platform::oleaut::VT_BSTR && row->displayText().contains(separator))
            return QStringLiteral(
                       "The icon's %1 cannot contain '%2': it separates the fields of the view's description.")
                .arg(row->name().toLower(), separator);
    }
    return {};
}

}  // namespace

CNewSpaceWizViewPropsPage2::CNewSpaceWizViewPropsPage2()
    : CNewSpaceWizPage(IDD, QStringLiteral("New Space - Default View Classes"), Back | Next)
{
    m_vertexClasses = addClassCombo(1028, 0, "Default Vertex View Class:", 84,
                                    {QStringLiteral("Square"), QStringLiteral("Diamond"), QStringLiteral("Icon")});
    m_vertexGrid = addGridUnder(*m_vertexClasses);
    m_edgeClasses = addClassCombo(1030, 205, "Default Edge View Class:", 80, {QStringLiteral("Straight")});
    m_edgeGrid = addGridUnder(*m_edgeClasses);
    // Connected only after the combos are filled: adding the first item changes the index from -1
    // to 0, and a handler run then would call sheet() before the page belongs to a wizard, which
    // throws.
    connect(m_vertexClasses, &QComboBox::currentIndexChanged, this,
            [this] { sheet().guarded([this] { return OnCbnSelchangeVertexViewClass(), true; }); });
    connect(m_edgeClasses, &QComboBox::currentIndexChanged, this,
            [this] { sheet().guarded([this] { return OnCbnSelchangeEdgeViewClass(), true; }); });
}

QComboBox* CNewSpaceWizViewPropsPage2::addClassCombo(int id, int x, const char* label, int labelWidth,
                                                     const QStringList& items)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    auto* text = new QLabel(QString::fromLatin1(label), this);
    units.place(*text, x, 4, labelWidth, 8);
    auto* combo = new QComboBox(this);
    combo->setObjectName(controlName(id));
    combo->addItems(items);
    // A drop-down list: the height in the layout is the opened list's; the closed box is one line.
    combo->setGeometry(units.toPixelsX(x), units.toPixelsY(15), units.toPixelsX(130), combo->sizeHint().height());
    return combo;
}

platform::PropertyGrid* CNewSpaceWizViewPropsPage2::addGridUnder(const QComboBox& combo)
{
    auto* grid = new platform::PropertyGrid(this);
    grid->setGeometry(combo.x(), combo.geometry().bottom() + 1 + 5, 280, 160);
    return grid;
}

void CNewSpaceWizViewPropsPage2::OnInitDialog()
{
    {
        // Signals are blocked so that each class is shown by the direct calls below, which are
        // needed anyway: when the index is already 0, no change would be signalled.
        const QSignalBlocker vertexBlocker(m_vertexClasses);
        const QSignalBlocker edgeBlocker(m_edgeClasses);
        m_vertexClasses->setCurrentIndex(0);
        m_edgeClasses->setCurrentIndex(0);
    }
    OnCbnSelchangeVertexViewClass();
    OnCbnSelchangeEdgeViewClass();
}

void CNewSpaceWizViewPropsPage2::OnSetActive()
{
    // Both return at once while the selection matches the class shown, so values edited on an
    // earlier visit are kept.
    OnCbnSelchangeVertexViewClass();
    OnCbnSelchangeEdgeViewClass();
}

bx::View* CNewSpaceWizViewPropsPage2::makeVertexView(int index)
{
    bx::VertexViewFactory& factory = *bx::VertexViewFactory::instance();
    using bx::DotView;
    // Cases follow the order of the combo's items, so a new item needs its case here; another
    // index, such as -1 for no selection, gives null.
    switch (index) {
    case 0: return factory.getSquareDotView(false, DotView::Gray, DotView::Gray, DotView::NE, DotView::E, 9);
    case 1: return factory.getDiamondDotView(false, DotView::Gray, DotView::Gray, DotView::NE, DotView::E, 9);
    case 2:
        return factory.getIconView(u"", u"", 0, 0, 32, bx::RgbColor{0, 0, 0}, bx::IconView::NE, bx::RgbColor{0, 0, 0},
                                   bx::IconView::SE);
    default: return nullptr;
    }
}

void CNewSpaceWizViewPropsPage2::showClassDefaults(platform::PropertyGrid& grid, bx::View* view)
{
    if (!view)
        return;
    FillGridFromDescriptors(grid, view->getPropertyDescriptors());
    // The view is needed only for its descriptors and is released here, so the caller must not use
    // it afterwards.
    view->release();
    grid.viewport()->update();
}

void CNewSpaceWizViewPropsPage2::OnCbnSelchangeVertexViewClass()
{
    const int selection = m_vertexClasses->currentIndex();
    if (selection == m_nVertexViewClass)
        return;
    // The old rows belong to another class. Going from Square to Icon and back to Square therefore
    // shows the defaults again, not earlier edits.
    m_vertexGrid->removeAll();
    m_nVertexViewClass = selection;
    showClassDefaults(*m_vertexGrid, makeVertexView(selection));
}

void CNewSpaceWizViewPropsPage2::OnCbnSelchangeEdgeViewClass()
{
    const int selection = m_edgeClasses->currentIndex();
    if (selection == m_nEdgeViewClass)
        return;
    m_edgeGrid->removeAll();
    m_nEdgeViewClass = selection;
    if (selection == 0)
        showClassDefaults(*m_edgeGrid, bx::EdgeViewFactory::instance()->getStraightEdgeView(bx::DotView::Gray));
}

bool CNewSpaceWizViewPropsPage2::OnKillActive()
{
    // Pending edits come first, so that the separator check and the stored values both see them.
    m_vertexGrid->commitPendingEdit();
    m_edgeGrid->commitPendingEdit();
    const QString refusal = separatorRefusal(*m_vertexGrid);
    // Nothing is stored on a refusal, so the sheet keeps its earlier answers. Next then stays on
    // the page, while Back leaves it all the same.
    if (!refusal.isEmpty()) {
        sheet().messageBox().showError(this, refusal);
        return false;
    }
    NewSpaceSheet& owner = sheet();
    owner.m_vertexViewValues = m_vertexGrid->valueSequence();
    owner.m_nVertexViewClass = m_nVertexViewClass;
    owner.m_edgeViewValues = m_edgeGrid->valueSequence();
    owner.m_nEdgeViewClass = m_nEdgeViewClass;
    return true;
}
