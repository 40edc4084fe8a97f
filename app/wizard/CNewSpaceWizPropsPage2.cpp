/*
 * Sets up the shared schema-list page with three lists for graph, vertex and edge properties at
 * graph level; the graph list later drives the first group of CNewSpaceWizCreateGraphPage.
 */
#include "app/wizard/CNewSpaceWizPropsPage2.h"

#include "app/wizard/NewSpaceSheet.h"

// Ids such as 1002 and 1009 also occur on CNewSpaceWizPropsPage, so they tell controls apart only
// within one page.
CNewSpaceWizPropsPage2::CNewSpaceWizPropsPage2()
    : SchemaListsPage(
          IDD, QStringLiteral("New Space - Formal Graph-Level Properties"), Back | Next,
          {
              {"Graph Properties:", 56, 0, 1001, {1005, 1006, 1007, 1008}, {}, &NewSpaceAnswers::m_graphProperties},
              {"Graph Vertex Properties:",
               78,
               140,
               1002,
               {1009, 1010, 1011, 1012},
               {},
               &NewSpaceAnswers::m_graphVertexProperties},
              {"Graph Edge Properties:",
               74,
               279,
               1003,
               {1013, 1015, 1017, 1019},
               {},
               &NewSpaceAnswers::m_graphEdgeProperties},
          })
{
}
