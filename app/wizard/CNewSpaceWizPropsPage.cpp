/*
 * Sets up the shared schema-list page with two lists, each bound by member pointer to its answer;
 * the later graph page and the vertex and edge dialogs take their space-level properties from
 * these.
 */
#include "app/wizard/CNewSpaceWizPropsPage.h"

#include "app/wizard/NewSpaceSheet.h"

// Only Next is offered, since AddNewSpacePages adds this page first.
CNewSpaceWizPropsPage::CNewSpaceWizPropsPage()
    : SchemaListsPage(IDD, QStringLiteral("New Space - Formal Space-Level Properties"), Next,
                      {
                          {"Vertex Properties:",
                           56,
                           0,
                           1002,
                           {1009, 1010, 1011, 1012},
                           {"Name"},
                           &NewSpaceAnswers::m_vertexProperties},
                          {"Edge Properties:",
                           53,
                           140,
                           1003,
                           {1013, 1015, 1017, 1019},
                           {"Name"},
                           &NewSpaceAnswers::m_edgeProperties},
                      })
{
}
