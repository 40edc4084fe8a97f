// Dialog 324 "Edge Appearance": the view class of one edge (straight) and its colour; OK chooses the
// matching shared view of the edge view factory.
#pragma once

#include "app/dialogs/CAppearanceDlgBase.h"

namespace bx {
class EdgeView;
}

class CEdgeAppearanceDlg final : public CAppearanceDlgBase {
public:
    explicit CEdgeAppearanceDlg(platform::MessageBox* messages = nullptr, QWidget* parent = nullptr);

    // The element's view, set before the dialog runs; the dialog owns no view.
    bx::EdgeView* m_pView = nullptr;
    // The view chosen by OK, with one reference for the caller; null otherwise.
    bx::EdgeView* m_pNewView = nullptr;

protected:
    void InitView() override;
    void ChooseView() override;
    void OnCbnSelchangeViewClass() override;
};
