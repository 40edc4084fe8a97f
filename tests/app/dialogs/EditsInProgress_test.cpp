// An edit still open in a dialog's grid when OK is pressed counts: the options and the appearance
// dialogs take the typed text.
#include "app/dialogs/CEdgeAppearanceDlg.h"
#include "app/dialogs/COptionsDlg.h"
#include "app/dialogs/CVertexAppearanceDlg.h"
#include "app/shell/CBxEditApp.h"

#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/GridEditing.h"
#include "tests/app/WidgetTestApp.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using bx::DotView;

// The options test uses the temporary folder, the two appearance tests the factories; the message
// box serves all three.
class EditsInProgress : public ::testing::Test {
protected:
    EditsInProgress() { ensureWidgetApplication(); }

    // Shows the dialog, types the text into the row's editor and presses OK with the editor still open.
    void okWhileEditing(QDialog& dialog, platform::PropertyGrid& grid, platform::PropertyGridRow* row,
                        const QString& text)
    {
        // The caller has already run OnInitDialog and taken the row pointer, so showing the dialog
        // must not rebuild the rows, or the pointer would dangle.
        dialog.show();
        typeIntoEditor(grid, row, text);
        // QAbstractButton::click moves no keyboard focus, so the editor does not close by losing
        // it. The dialog's OK has to take over the pending text before it reads the grid.
        dialog.findChild<QPushButton*>(QStringLiteral("id1"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.shown().empty());
    }

    QTemporaryDir m_dir;
    bx::ViewFactories factories;
    platform::ScriptedMessageBox messages;
};

TEST_F(EditsInProgress, OptionsTakeTheTypedValue)
{
    CBxEditApp::Services services;
    // The other services stay unset; the dialog gets its message box directly from the fixture.
    services.settings = std::make_unique<platform::QtSettingsStore>(m_dir.filePath("BxEdit.ini"));
    CBxEditApp app(std::move(services));
    COptionsDlg dialog(&app, &messages);
    dialog.OnInitDialog();
    okWhileEditing(dialog, *dialog.m_wndPropList, dialog.m_rows[0], QStringLiteral("123"));
    EXPECT_EQ(app.m_nLayerSeparation, 123);
    // The default of 0 differs from 123, so a value that reached the application but not the file
    // fails here.
    EXPECT_EQ(platform::QtSettingsStore(m_dir.filePath("BxEdit.ini"))
                  .readInt(QStringLiteral("HierarchicalLayout"), QStringLiteral("LayerSeparation"), 0),
              123);
}

TEST_F(EditsInProgress, VertexAppearanceTakesTheTypedValue)
{
    CVertexAppearanceDlg dialog(&messages);
    dialog.m_pView =
        factories.vertexViews().getDiamondDotView(true, DotView::Red, DotView::Blue, DotView::N, DotView::S, 12);
    dialog.OnInitDialog();
    // Row 5 holds the last argument of getDiamondDotView, so the expected view differs from the
    // opened one just in 15 instead of 12.
    okWhileEditing(dialog, *dialog.m_wndPropList, dialog.m_wndPropList->row(5), QStringLiteral("15"));
    EXPECT_EQ(dialog.m_pNewView,
              factories.vertexViews().getDiamondDotView(true, DotView::Red, DotView::Blue, DotView::N, DotView::S, 15));
}

TEST_F(EditsInProgress, EdgeAppearanceTakesTheTypedValue)
{
    CEdgeAppearanceDlg dialog(&messages);
    dialog.m_pView = factories.edgeViews().getStraightEdgeView(DotView::Gray);
    dialog.OnInitDialog();
    // The row starts at Gray and typeIntoEditor handles both a combo box and a line edit, so the
    // test does not depend on which one the colour row opens.
    okWhileEditing(dialog, *dialog.m_wndPropList, dialog.m_wndPropList->row(0), QStringLiteral("Red"));
    EXPECT_EQ(dialog.m_pNewView, factories.edgeViews().getStraightEdgeView(DotView::Red));
}

}  // namespace
