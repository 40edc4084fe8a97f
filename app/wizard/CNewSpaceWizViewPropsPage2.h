// Page 312 of the new-space wizard, "New Space - Default View Classes": the default vertex and edge
// view classes, each with a grid of its parameters.
#pragma once

#include "app/wizard/CNewSpaceWizPage.h"

class QComboBox;

namespace bx {
class View;
}
namespace platform {
class PropertyGrid;
}

class CNewSpaceWizViewPropsPage2 : public CNewSpaceWizPage {
    Q_OBJECT
public:
    enum { IDD = 312 };

    CNewSpaceWizViewPropsPage2();

    // The classes whose parameters the grids show; -1 before the first choice.
    int m_nVertexViewClass = -1;
    int m_nEdgeViewClass = -1;

    void OnCbnSelchangeVertexViewClass();
    void OnCbnSelchangeEdgeViewClass();
    bool OnKillActive() override;

    QComboBox& vertexClasses() const { return *m_vertexClasses; }
    QComboBox& edgeClasses() const { return *m_edgeClasses; }
    platform::PropertyGrid& vertexGrid() const { return *m_vertexGrid; }
    platform::PropertyGrid& edgeGrid() const { return *m_edgeGrid; }

protected:
    void OnInitDialog() override;
    void OnSetActive() override;

private:
    QComboBox* addClassCombo(int id, int x, const char* label, int labelWidth, const QStringList& items);
    platform::PropertyGrid* addGridUnder(const QComboBox& combo);
    // The vertex view of the combo index with the page's default parameters; null for no class.
    static bx::View* makeVertexView(int index);
    // Empties the grid and shows the defaults of the view's class; releases the view once.
    static void showClassDefaults(platform::PropertyGrid& grid, bx::View* view);

    QComboBox* m_vertexClasses = nullptr;
    QComboBox* m_edgeClasses = nullptr;
    platform::PropertyGrid* m_vertexGrid = nullptr;
    platform::PropertyGrid* m_edgeGrid = nullptr;
};
