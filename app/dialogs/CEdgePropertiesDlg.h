// Dialog 320 "Edge Properties": the values of an edge at the three levels and its end vertices; when
// creating, either existing end vertices or how many edges to create.
#pragma once

#include "app/dialogs/CPropertiesDlgBase.h"

class CEdgePropertiesDlg final : public CPropertiesDlgBase {
public:
    explicit CEdgePropertiesDlg(platform::MessageBox* messages = nullptr, QWidget* parent = nullptr);

    // Check boxes 1051 and 1057 exclude each other: ticking one clears and disables the other.
    void OnBnClickedUseExistingVertices();
    void OnBnClickedCreateMultiple();

    bool m_bUseExistingVertices = false;
    int m_nFirstVertexId = 0;
    int m_nSecondVertexId = 0;
    // Disables the two vertex id edits (the ends of an existing edge).
    bool m_bLockEnds = false;

protected:
    void InitControls() override;
    bool UpdateData() override;

private:
    void updateChecks();

    QLabel* m_id;
    QCheckBox* m_useExisting;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QCheckBox* m_createMultiple;
    QLineEdit* m_count;
};
