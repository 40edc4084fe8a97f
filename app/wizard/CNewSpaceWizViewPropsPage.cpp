/*
 * Sets up the shared schema-list page with a vertex list and an edge list at view level; the
 * dialogs of CNewSpaceWizVerticesEdgesPage take their view properties from the two answers bound
 * here.
 */
#include "app/wizard/CNewSpaceWizViewPropsPage.h"

#include "app/wizard/NewSpaceSheet.h"

CNewSpaceWizViewPropsPage::CNewSpaceWizViewPropsPage()
    : SchemaListsPage(IDD, QStringLiteral("New Space - Formal View-Level Properties"), Back | Next,
                      {
                          {"Vertex View Properties:",
                           98,
                           0,
                           1014,
                           {1018, 1020, 1021, 1022},
                           {"X", "Y", "Selected", "Fading"},
                           &NewSpaceAnswers::m_vertexViewProperties},
                          {"Edge View Properties:",
                           95,
                           140,
                           1016,
                           {1023, 1024, 1025, 1026},
                           {"Selected", "Fading"},
                           &NewSpaceAnswers::m_edgeViewProperties},
                      })
{
}
