// Page 321 of the new-space wizard, "New Space - Actual Vertex and Edge Properties": vertices and
// edges entered one by one through the property dialogs or generated at random.
#pragma once

#include "app/wizard/CNewSpaceWizPage.h"
#include "app/wizard/VertexEdgeTables.h"

class CEdgePropertiesDlg;
class QLineEdit;
class QTableView;

class CNewSpaceWizVerticesEdgesPage : public CNewSpaceWizPage {
    Q_OBJECT
public:
    enum { IDD = 321 };

    CNewSpaceWizVerticesEdgesPage();
    ~CNewSpaceWizVerticesEdgesPage() override;

    // The counts of the random graph, shown in edits 1056 and 1059.
    int m_nRandomVertices = 0;
    int m_nRandomEdges = 0;

    void OnAddVertex();
    void OnDeleteVertex();
    void OnVertexProperties();
    void OnAddEdge();
    void OnDeleteEdge();
    void OnEdgeProperties();
    void OnGenerateRandomGraph();
    bool OnKillActive() override;

    VertexEdgeTables& tables() { return m_tables; }
    QTableView& vertexList() const { return *m_vertexList; }
    QTableView& edgeList() const { return *m_edgeList; }

protected:
    void OnInitDialog() override;

private:
    QTableView* addList(int id, int x, int width, VertexEdgeTableModel& model);
    void addButtons(const int (&ids)[3], int x, int y, void (CNewSpaceWizVerticesEdgesPage::*const (&handlers)[3])());
    // The row last selected in the list, or -1.
    static int selectionMark(const QTableView& list);
    // Reads a count from its edit into `member`; false after the message that refuses the text.
    bool readCount(const QLineEdit& edit, int& member);
    // OK of the edge dialog refuses, with the valid range, ends that name no vertex row.
    void refuseUnknownEnds(CEdgePropertiesDlg& dialog) const;

    VertexEdgeTables m_tables;
    QTableView* m_vertexList = nullptr;
    QTableView* m_edgeList = nullptr;
    QLineEdit* m_randomVertices = nullptr;
    QLineEdit* m_randomEdges = nullptr;
};
