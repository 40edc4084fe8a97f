/*
 * Edits one edge's end vertices and, when creating, offers a count of edges as the alternative to
 * existing ends. InitControls moves the members into the controls, UpdateData moves them back, and
 * the two click handlers keep the check boxes exclusive in between.
 */
#include "app/dialogs/CEdgePropertiesDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CEdgePropertiesDlg::CEdgePropertiesDlg(platform::MessageBox* messages, QWidget* parent)
    : CPropertiesDlgBase(320, QStringLiteral("Edge Properties"), 221, 268, messages, parent)
{
    addLabel(QStringLiteral("Edge ID: "), 1055, 7, 7, 28, 8);
    m_id = addLabel(QString(), 1054, 38, 7, 42, 8);
    placeGrid(7, 20, 207, 156);
    m_useExisting = addCheckBox(QStringLiteral("Use existing vertices"), 1051, 7, 184, 82, 10);
    addLabel(QStringLiteral("First vertex Id:"), 0, 7, 200, 50, 8);
    m_first = addEdit(1052, 59, 198, 40, 14, true);
    addLabel(QStringLiteral("Second vertex Id:"), 0, 111, 200, 59, 8);
    m_second = addEdit(1053, 173, 198, 40, 14, true);
    addLine(8, 217, 207);
    m_createMultiple = addCheckBox(QStringLiteral("Create multiple number of edges"), 1057, 7, 225, 120, 10);
    m_count = addEdit(1049, 133, 223, 31, 14, true);
    addLine(7, 242, 207);
    addButtons(247);
    connect(m_useExisting, &QCheckBox::clicked, this, [this] { OnBnClickedUseExistingVertices(); });
    connect(m_createMultiple, &QCheckBox::clicked, this, [this] { OnBnClickedCreateMultiple(); });
}

// setChecked does not emit clicked, so the two handlers can call this without setting each other
// off.
void CEdgePropertiesDlg::updateChecks()
{
    m_useExisting->setChecked(m_bUseExistingVertices);
    m_createMultiple->setChecked(m_bCreateMultiple);
}

void CEdgePropertiesDlg::InitControls()
{
    // An existing edge overrides whatever the caller put in the two flags: its ends are real
    // vertices and there is one edge. The id edits are therefore writable below, unless
    // m_bLockEnds disables them.
    if (!m_bCreating) {
        m_bCreateMultiple = false;
        m_bUseExistingVertices = true;
        m_createMultiple->setEnabled(false);
        m_useExisting->setEnabled(false);
        m_createMultiple->hide();
        m_count->hide();
    }
    updateChecks();
    m_first->setText(QString::number(m_nFirstVertexId));
    m_second->setText(QString::number(m_nSecondVertexId));
    m_count->setText(QString::number(m_nCount));
    m_first->setReadOnly(!m_bUseExistingVertices);
    m_second->setReadOnly(!m_bUseExistingVertices);
    m_count->setReadOnly(!m_bCreateMultiple);
    if (m_bLockEnds) {
        m_first->setEnabled(false);
        m_second->setEnabled(false);
    }
    m_id->setText(QString::number(m_nId));
}

// Stops at the first edit that is refused. The count is read even while its edit is hidden, so
// m_nCount must start within 1 to 1000 for an existing edge too.
bool CEdgePropertiesDlg::UpdateData()
{
    m_bCreateMultiple = m_createMultiple->isChecked();
    m_bUseExistingVertices = m_useExisting->isChecked();
    return readInteger(*m_count, m_nCount, 1, 1000) && readInteger(*m_first, m_nFirstVertexId) &&
           readInteger(*m_second, m_nSecondVertexId);
}

void CEdgePropertiesDlg::OnBnClickedUseExistingVertices()
{
    // Makes sure the controls hold the initial values before the boxes are read, in case the
    // handler is called before the dialog is shown.
    OnInitDialog();
    m_bUseExistingVertices = m_useExisting->isChecked();
    m_bCreateMultiple = m_createMultiple->isChecked();
    if (m_bUseExistingVertices) {
        if (m_bCreateMultiple) {
            // Both boxes can be ticked at this point if the dialog opened with m_bCreateMultiple
            // set, because InitControls disables neither box while creating.
            m_bCreateMultiple = false;
            updateChecks();
        }
        m_createMultiple->setEnabled(false);
    } else {
        m_createMultiple->setEnabled(true);
    }
    m_first->setReadOnly(!m_bUseExistingVertices);
    m_second->setReadOnly(!m_bUseExistingVertices);
}

void CEdgePropertiesDlg::OnBnClickedCreateMultiple()
{
    OnInitDialog();
    m_bUseExistingVertices = m_useExisting->isChecked();
    m_bCreateMultiple = m_createMultiple->isChecked();
    if (m_bCreateMultiple) {
        if (m_bUseExistingVertices) {
            m_bUseExistingVertices = false;
            updateChecks();
        }
        // The other box stays disabled until this one is unticked, so the user has to undo one
        // choice before making the other.
        m_useExisting->setEnabled(false);
    } else {
        m_useExisting->setEnabled(true);
    }
    m_count->setReadOnly(!m_bCreateMultiple);
}
