/*
 * Describes the space-level page to its base class as two lists, vertex and edge properties, each
 * naming through a member pointer the sheet vector it belongs to.
 */
#include "app/CNewSpaceWizPropsPage.h"

#include "app/CNewSpaceWiz.h"

CNewSpaceWizPropsPage::CNewSpaceWizPropsPage()
    : SchemaListsPage(
          IDD, QStringLiteral("New Space - Formal Space-Level Properties"), Next,
          {
              {"Vertex Properties:",
               56,
               0,
               1002,
               {1009, 1010, 1011, 1012},
               {"Name"},
               &CNewSpaceWiz::m_vertexProperties},
              {"Edge Properties:", 53, 140, 1003, {1013, 1015, 1017, 1019}, {"Name"}, &CNewSpaceWiz::m_edgeProperties},
          })
{
}
