/*
 * Adds an ID label and an optional vertex count to the common property dialog. The constructor
 * places the controls, InitControls fills them from the members, and UpdateData reads them back on
 * OK.
 */
#include "app/dialogs/CVertexPropertiesDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CVertexPropertiesDlg::CVertexPropertiesDlg(platform::MessageBox* messages, QWidget* parent)
    : CPropertiesDlgBase(318, QStringLiteral("Vertex Properties"), 221, 242, messages, parent)
{
    addLabel(QStringLiteral("Vertex ID: "), 1046, 7, 7, 36, 8);
    m_id = addLabel(QString(), 1047, 44, 7, 42, 8);
    placeGrid(7, 18, 207, 174);
    m_createMultiple = addCheckBox(QStringLiteral("Create multiple number of vertices"), 1050, 7, 198, 126, 10);
    m_count = addEdit(1049, 133, 196, 31, 14, false);
    addLine(7, 215, 207);
    addButtons(221);
    connect(m_createMultiple, &QCheckBox::clicked, this, [this] { OnBnClickedCreateMultiple(); });
}

void CVertexPropertiesDlg::InitControls()
{
    // When an existing vertex is edited, the flag is forced off so that a value left by the caller
    // cannot request several vertices.
    if (!m_bCreating) {
        m_bCreateMultiple = false;
        m_createMultiple->setEnabled(false);
        m_createMultiple->hide();
        m_count->hide();
    }
    m_createMultiple->setChecked(m_bCreateMultiple);
    m_count->setText(QString::number(m_nCount));
    m_count->setReadOnly(!m_bCreateMultiple);
    m_id->setText(QString::number(m_nId));
}

bool CVertexPropertiesDlg::UpdateData()
{
    m_bCreateMultiple = m_createMultiple->isChecked();
    // The count is checked even when its edit is hidden or read-only, so m_nCount must start
    // within 1 to 1000 for OK to close the dialog.
    return readInteger(*m_count, m_nCount, 1, 1000);
}

void CVertexPropertiesDlg::OnBnClickedCreateMultiple()
{
    // Initialization runs once; doing it first keeps a later first show from resetting the state
    // set below.
    OnInitDialog();
    m_bCreateMultiple = m_createMultiple->isChecked();
    m_count->setReadOnly(!m_bCreateMultiple);
}
