// The new-space wizard's sheet: seven pages collect the schemas, default views, graph values,
// vertex and edge rows and the initial layout of a new space into its answers; the document reads
// them after a finished run.
#pragma once

#include "app/wizard/NewSpaceSheet.h"

#include <QWizard>

#include <functional>

namespace platform {
class DialogRunner;
class MessageBox;
class WizardRunner;
}  // namespace platform

class CNewSpaceWiz : public QWizard, public NewSpaceSheet {
    Q_OBJECT
public:
    // What DoModal returns after Finish; any other result means the answers are not taken.
    enum { ID_WIZFINISH = 12325, IDCANCEL = 2 };

    // A sheet with the caption "New Space" and no pages; sub-dialogs and messages go through the
    // given services, which outlive the sheet.
    CNewSpaceWiz(platform::DialogRunner& dialogs, platform::MessageBox& messages, QWidget* parent = nullptr);

    // Adds the seven pages in their order; the vertices-and-edges page gets the random counts.
    void AddNewSpacePages(int randomVertices = 30, int randomEdges = 50);
    // Runs the wizard from its first page: ID_WIZFINISH after Finish, IDCANCEL otherwise.
    int DoModal(platform::WizardRunner& runner);

    platform::DialogRunner& dialogRunner() const override { return m_dialogs; }
    platform::MessageBox& messageBox() const override { return m_messages; }
    bool guarded(const std::function<bool()>& work) override;
    bool isClosing() const override { return m_closing; }
    void done(int result) override;

private:
    void OnCurrentPageChanged(int id);

    platform::DialogRunner& m_dialogs;
    platform::MessageBox& m_messages;
    bool m_closing = false;
};
