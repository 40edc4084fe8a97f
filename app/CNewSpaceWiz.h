// The new-space wizard's sheet: seven pages collect the schemas, default views, graph values,
// vertex and edge rows and the initial layout of a new space. The sheet only holds the answers;
// the document reads them after a finished run.
#pragma once

#include "app/VertexEdgeRows.h"

#include "platform/oleaut/Variant.h"

#include <QWizard>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bx {
class Property;
}

namespace platform {
class DialogRunner;
class MessageBox;
class WizardRunner;
}  // namespace platform

class CNewSpaceWizVerticesEdgesPage;

class CNewSpaceWiz : public QWizard {
    Q_OBJECT
public:
    // What DoModal returns after Finish; any other result means the answers are not taken.
    enum { ID_WIZFINISH = 12325, IDCANCEL = 2 };

    // The value texts of a list of rows: one entry per row at each of the three levels, holding one
    // text per entry of the level's schema, as WriteOleVariant writes it quoted (a colour by its
    // name). Each text is one token for bx::Property::parseToken; rows made without a dialog have none.
    struct RowTexts {
        std::vector<ValueTexts> space;
        std::vector<ValueTexts> graph;
        std::vector<ValueTexts> view;

        void clear();
    };

    // A sheet with the caption "New Space" and no pages; sub-dialogs and messages go through the
    // given services, which outlive the sheet.
    CNewSpaceWiz(platform::DialogRunner& dialogs, platform::MessageBox& messages, QWidget* parent = nullptr);

    // Adds the seven pages in their order; the vertices-and-edges page gets the random counts.
    void AddNewSpacePages(int randomVertices = 30, int randomEdges = 50);
    // Runs the wizard from its first page: ID_WIZFINISH after Finish, IDCANCEL otherwise.
    int DoModal(platform::WizardRunner& runner);

    platform::DialogRunner& dialogRunner() const { return m_dialogs; }
    platform::MessageBox& messageBox() const { return m_messages; }
    // Runs a page's handler; an exception is shown in an error box and counts as false.
    bool guarded(const std::function<bool()>& work);
    // While a cancel or restart cleans the pages up.
    bool isClosing() const { return m_closing; }
    void done(int result) override;

    std::vector<bx::Property*> m_graphProperties;
    std::vector<bx::Property*> m_vertexProperties;
    std::vector<bx::Property*> m_edgeProperties;
    std::vector<bx::Property*> m_graphVertexProperties;
    std::vector<bx::Property*> m_graphEdgeProperties;
    std::vector<bx::Property*> m_vertexViewProperties;
    std::vector<bx::Property*> m_edgeViewProperties;
    std::vector<platform::oleaut::Variant> m_vertexViewValues;
    std::vector<platform::oleaut::Variant> m_edgeViewValues;
    int m_nVertexViewClass = -1;
    int m_nEdgeViewClass = -1;
    std::vector<platform::oleaut::Variant> m_graphValues;
    std::vector<platform::oleaut::Variant> m_graphVertexValues;
    RowTexts m_vertexRows;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_edgeEnds;
    RowTexts m_edgeRows;
    int m_nLayout = 0;

private:
    void OnCurrentPageChanged(int id);

    platform::DialogRunner& m_dialogs;
    platform::MessageBox& m_messages;
    bool m_closing = false;
};
