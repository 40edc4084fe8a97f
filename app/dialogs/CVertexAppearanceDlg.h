// Dialog 322 "Vertex Appearance": the view class of one vertex (square, diamond or icon) and its
// parameters; OK chooses the matching shared view of the vertex view factory.
#pragma once

#include "app/dialogs/CAppearanceDlgBase.h"

namespace bx {
class VertexView;
}

class CVertexAppearanceDlg final : public CAppearanceDlgBase {
public:
    explicit CVertexAppearanceDlg(platform::MessageBox* messages = nullptr, QWidget* parent = nullptr);

    // Selects the class of m_pView and shows its values (nothing for a class not offered).
    void ShowCurrentView();
    // The combo index of the view's class: square 0, diamond 1, icon 2, else -1.
    static int ViewClassIndex(const bx::VertexView* view);

    // The element's view, set before the dialog runs; the dialog owns no view.
    bx::VertexView* m_pView = nullptr;
    // The view chosen by OK, with one reference for the caller; null otherwise.
    bx::VertexView* m_pNewView = nullptr;

protected:
    void InitView() override;
    void ChooseView() override;
    void OnCbnSelchangeViewClass() override;
    // An icon's file or resource name cannot hold the list separator of its description.
    QString RefusalText() const override;

private:
    // The grid from a view made with the class defaults, released again.
    void showDefaults(bx::VertexView* defaults);
};
