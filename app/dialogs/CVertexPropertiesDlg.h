// Dialog 318 "Vertex Properties": the values of a vertex (or of the graph) at the three levels; when
// creating, also how many vertices to create.
#pragma once

#include "app/dialogs/CPropertiesDlgBase.h"

class CVertexPropertiesDlg final : public CPropertiesDlgBase {
public:
    explicit CVertexPropertiesDlg(platform::MessageBox* messages = nullptr, QWidget* parent = nullptr);

    // Check box 1050: the count edit is editable only while it is ticked.
    void OnBnClickedCreateMultiple();

protected:
    void InitControls() override;
    bool UpdateData() override;

private:
    QLabel* m_id;
    QCheckBox* m_createMultiple;
    QLineEdit* m_count;
};
