// The editor end to end, offscreen: files in both forms, mouse editing, context menus by hit test,
// Import/Export and printing.
#include "tests/app/EditorFixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(EditorTest, StartsWithTheDefaultDocument)
{
    // The start-up document comes with a graph and its view schemas already filled, yet counts as
    // unchanged, so closing it would have nothing to save.
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - BxEdit"));
    ASSERT_NE(doc().m_pGraph, nullptr);
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
    // View and document must share one graph object; a copy would let edits in the window miss the
    // document.
    EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
    EXPECT_EQ(doc().m_pVertexViewProperties->count(), 3u);
    EXPECT_EQ(doc().m_pEdgeViewProperties->count(), 2u);
    EXPECT_EQ(doc().m_pEdgeViewProperties->getProperty(0)->className(), "_I1");
    EXPECT_EQ(doc().m_pEdgeViewProperties->getProperty(1)->className(), "Selected");
    // An empty graph scrolls over the margins only.
    view().UpdateScrollSizes();
    EXPECT_EQ(view().TotalSize(), QSize(50, 30));
}

TEST_F(EditorTest, SaveAndReloadBothForms)
{
    for (const char* name : {"graph.bx", "graph.bxx"}) {
        SCOPED_TRACE(name);
        // Each pass begins from an empty document, so the second form does not build on the graph
        // of the first.
        ASSERT_TRUE(newDefault());
        const QString file = savedGraph(QString::fromLatin1(name));
        const std::vector<bx::Point> saved = positions();
        EXPECT_FALSE(doc().isModified());
        const QByteArray text = readFile(file);
        // Both sides are truth values: the XML header must be there for "graph.bxx" and must be
        // missing for "graph.bx".
        EXPECT_EQ(text.startsWith("<?xml"), QByteArray(name).endsWith("bxx"));
        // Empties the document before opening, so that the three vertices found afterwards can
        // only come from the file.
        ASSERT_TRUE(newDefault());
        ASSERT_TRUE(host().openDocumentFile(file));
        EXPECT_FALSE(doc().isModified());
        EXPECT_EQ(doc().pathName(), QFileInfo(file).absoluteFilePath());
        EXPECT_EQ(frame().windowTitle(), QString::fromLatin1(name) + QStringLiteral(" - BxEdit"));
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 3u);
        EXPECT_EQ(doc().m_pGraph->edgeCount(), 2u);
        std::vector<bx::Point> read = positions();
        EXPECT_EQ(read.size(), saved.size());
        // The order of vertices after reading is left open: equal sizes and each saved point found
        // again are enough.
        for (const bx::Point& p : saved)
            EXPECT_NE(std::find(read.begin(), read.end(), p), read.end()) << p.x << "," << p.y;
        EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
    }
}

TEST_F(EditorTest, HandMadeFilesOpenInBothForms)
{
    const struct {
        const char* name;
        // References to the fixture's constant texts, so the table does not copy them.
        const QByteArray& text;
    } cases[] = {{"hand.bx", kTextGraph}, {"hand.bxx", kXmlGraph}, {"hand.xml", kXmlGraph}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message box is shared by all passes; clearing it ties the check for errors to the
        // current file.
        messages->clear();
        openHandMade(QString::fromLatin1(c.name), c.text);
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join("; ").toStdString();
        EXPECT_EQ(doc().m_pGraph->edgeCount(), 1u);
        EXPECT_NE(vertexAt({100, 100}), nullptr);
        EXPECT_NE(vertexAt({300, 100}), nullptr);
        // The two vertices lie at x 100 and 300 on one line, so x 200 is the middle of the edge.
        EXPECT_NE(graphView().findEdgeAt({200, 100}).edge, nullptr);
        EXPECT_FALSE(doc().isModified());
        // The vertices are on the screen image: dark pixels at their centres, white between.
        EXPECT_NE(view().ScreenImage().pixelColor(100, 100), QColor(Qt::white));
        EXPECT_EQ(view().ScreenImage().pixelColor(200, 300), QColor(Qt::white));
    }
}

TEST_F(EditorTest, DraggingAVertexMovesItMarksModifiedAndSaves)
{
    for (const char* name : {"drag.bx", "drag.bxx"}) {
        SCOPED_TRACE(name);
        // "drag.bxx" ends in "xx" and so fails the test for "bx", which sends it to the XML text.
        openHandMade(QString::fromLatin1(name), QByteArray(name).endsWith("bx") ? kTextGraph : kXmlGraph);
        // This pointer is good until the file is opened again below. After that the content is new
        // and vertices are looked up by position.
        bx::Vertex* a = vertexAt({100, 100});
        drag({100, 100}, {150, 140});
        // Repaints are delivered as events; they must run before the pixels of the screen image
        // are compared.
        QApplication::processEvents();
        EXPECT_EQ(position(a), bx::Point(150, 140));
        EXPECT_TRUE(doc().isModified());
        // The moved vertex is drawn at its new place, its old place is background again.
        EXPECT_NE(view().ScreenImage().pixelColor(150, 140), QColor(Qt::white));
        EXPECT_EQ(view().ScreenImage().pixelColor(100, 100), QColor(Qt::white));
        ASSERT_TRUE(host().fileSave());
        EXPECT_FALSE(doc().isModified());
        // The same path is read again, which shows that the move reached the file and not just the
        // document in memory.
        ASSERT_TRUE(host().openDocumentFile(path(QString::fromLatin1(name))));
        EXPECT_NE(vertexAt({150, 140}), nullptr);
        EXPECT_EQ(vertexAt({100, 100}), nullptr);
    }
}

TEST_F(EditorTest, DragAfterScrollingUsesLogicalPoints)
{
    openHandMade("scroll.bx", kTextGraph);
    bx::Vertex* b = vertexAt({300, 100});
    frame().resize(200, 200);
    QApplication::processEvents();
    // The scroll ranges depend on the window size, so they are brought up to date after the resize
    // and before the bar is moved.
    view().UpdateScrollSizes();
    view().horizontalScrollBar()->setValue(150);
    // A scroll bar limits a value to its range without complaint, so this makes sure that the full
    // 150 was taken; otherwise the points below would mean something else.
    ASSERT_EQ(view().horizontalScrollBar()->value(), 150);
    paint();
    // The helper takes logical points: with 150 scrolled away, x 300 lies at x 150 of the window.
    drag({300, 100}, {320, 120});
    EXPECT_EQ(position(b), bx::Point(320, 120));
    // The horizontal offset is added to the window point, 10 + 150 = 160; the vertical bar is at
    // 0, so 20 stays 20.
    EXPECT_EQ(view().LogicalPoint(QPoint(10, 20)), bx::Point(160, 20));
}

TEST_F(EditorTest, RubberBandSelectsTheVerticesInside)
{
    openHandMade("band.bx", kTextGraph);
    // Starts on empty space, since a press on a vertex would drag it. The band from (50, 50) to
    // (350, 150) then encloses both vertices at y 100.
    press({50, 50});
    move({200, 80});
    move({350, 150});
    release({350, 150});
    EXPECT_TRUE(selected({100, 100}));
    EXPECT_TRUE(selected({300, 100}));
    // A band over empty space with nothing inside clears the selection.
    press({50, 200});
    move({80, 260});
    release({80, 260});
    EXPECT_FALSE(selected({100, 100}));
    EXPECT_FALSE(selected({300, 100}));
}

TEST_F(EditorTest, NewEdgeByRubberLineFromTheVertexMenu)
{
    openHandMade("edge.bxx", kXmlGraph);
    for (const int command : {int(ID_VERTEX_NEW_OUTCOMING_EDGE), int(ID_VERTEX_NEW_INCOMING_EDGE)}) {
        SCOPED_TRACE(command);
        // Counted anew in each pass because the edge of the first pass stays in the graph, so the
        // second one joins the same two vertices again.
        const std::size_t before = doc().m_pGraph->edgeCount();
        // The choice has to be queued before the right-click, as the menu is shown and answered
        // inside that call.
        popups->pushChoice(command);
        rightClick({300, 100});
        EXPECT_EQ(view().m_pContextVertex, vertexAt({300, 100}));
        EXPECT_TRUE(graphView().isNewEdgeMode());
        // No button is held here: after the menu command the line follows the bare mouse until the
        // next press.
        move({200, 100}, Qt::NoButton);
        move({100, 100}, Qt::NoButton);
        // The press on the other vertex completes the edge and ends the mode.
        press({100, 100});
        release({100, 100});
        EXPECT_FALSE(graphView().isNewEdgeMode());
        ASSERT_EQ(doc().m_pGraph->edgeCount(), before + 1);
        EXPECT_TRUE(doc().isModified());
    }
    // Right-clicking while drawing a new edge cancels it and shows no menu.
    popups->pushChoice(ID_VERTEX_NEW_OUTCOMING_EDGE);
    rightClick({300, 100});
    // Counted after the menu that started the edge, so the cancelling click must leave the number
    // as it is and the click after it must raise it by one.
    const std::size_t shown = popups->shown().size();
    rightClick({100, 100});
    EXPECT_FALSE(graphView().isNewEdgeMode());
    EXPECT_EQ(popups->shown().size(), shown);
    rightClick({100, 100});
    EXPECT_EQ(popups->shown().size(), shown + 1);
}

TEST_F(EditorTest, ContextMenuByHitTest)
{
    openHandMade("menu.bx", kTextGraph);
    // One point for each result of the hit test: on a vertex, halfway along the edge, and well
    // below both. The edge point is off both vertices, because a vertex takes precedence there in
    // the expected flags.
    const struct {
        bx::Point point;
        const char* menu;
        bool vertex, edge;
    } cases[] = {
        {{100, 100}, "id316", true, false},
        {{200, 100}, "id317", false, true},
        {{200, 300}, "id318", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        // No choice is queued, so the menu is recorded as shown and then dismissed.
        rightClick(c.point);
        ASSERT_FALSE(popups->shown().empty());
        EXPECT_EQ(popups->shown().back().objectName, QString::fromLatin1(c.menu));
        EXPECT_EQ(view().m_pContextVertex != nullptr, c.vertex);
        // The clicked point is kept in logical units for commands that need it later, such as the
        // one that adds a vertex.
        EXPECT_EQ(graphView().contextPoint, c.point);
    }
    // A dismissed menu runs nothing.
    EXPECT_FALSE(doc().isModified());
    // The content replaced: the context elements are gone.
    ASSERT_TRUE(newDefault());
    // The old elements went with the old content, so pointers to them must be null before another
    // command could use them.
    EXPECT_EQ(view().m_pContextVertex, nullptr);
    EXPECT_EQ(view().m_pContextEdge, nullptr);
}

TEST_F(EditorTest, GraphMenuGreysByVertexCount)
{
    const int layouts[] = {ID_GRAPH_HIERARCHICAL_TREE_LAYOUT, ID_GRAPH_RADIAL_LAYOUT, ID_GRAPH_FORCE_DIRECTED_LAYOUT,
                           ID_GRAPH_SELECT_ALL_VERTICES};
    const int turns[] = {ID_GRAPH_ROTATE_RIGHT, ID_GRAPH_ROTATE_LEFT, ID_GRAPH_FLIP_VERTICAL, ID_GRAPH_FLIP_HORIZONTAL};
    // Layouts and Select All need one vertex, turning and flipping need two, as a single point has
    // nothing to be turned against.
    const struct {
        int vertices;
        bool layoutsEnabled, turnsEnabled;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertices);
        ASSERT_TRUE(newDefault());
        // Places the vertices at x 100 and 200, clear of the right-click at (250, 300), which must
        // open the menu for empty space.
        for (int i = 0; i < c.vertices; ++i)
            addVertex(100 + 100 * i, 100);
        rightClick({250, 300});
        ASSERT_FALSE(popups->shown().empty());
        const auto& shown = popups->shown().back();
        ASSERT_EQ(shown.objectName, QStringLiteral("id318"));
        for (int id : layouts)
            EXPECT_EQ(shown.enabled.at(id), c.layoutsEnabled) << id;
        // The recorded states are those the menu had when it was shown, one per command id.
        for (int id : turns)
            EXPECT_EQ(shown.enabled.at(id), c.turnsEnabled) << id;
        // Adding a vertex must stay possible at every count, or an empty graph could never be
        // filled from this menu.
        EXPECT_TRUE(shown.enabled.at(ID_GRAPH_NEW_VERTEX));
    }
}

TEST_F(EditorTest, ContextMenuCommandRunsUnderTheDocumentMutex)
{
    openHandMade("lock.bx", kTextGraph);
    bool ran = false;
    // Replaces what the menu command does, so the test body runs at the place where the real
    // command would, with the mutex held.
    view().SetContextCommand(ID_GRAPH_NEW_VERTEX, [&] {
        ran = true;
        // A repaint inside the command takes the same mutex again on this thread.
        view().OnUpdate();
        view().viewport()->repaint();
    });
    popups->pushChoice(ID_GRAPH_NEW_VERTEX);
    rightClick({200, 300});
    // Without this check a command that was never called would pass as well.
    EXPECT_TRUE(ran);
}

TEST_F(EditorTest, DamagedFileFallsBackToAnUntitledDefaultDocument)
{
    for (const char* name : {"damaged.bxx", "damaged.bx"}) {
        SCOPED_TRACE(name);
        messages->clear();
        const int recent = app->recentFiles().size();
        // The count announces nine properties and none follow, so the XML reader runs out of
        // input; the same bytes do not have the opening that the text form is written with.
        const QString file = writeFile(QString::fromLatin1(name), "<Space><VertexFormalProperties Count=\"9\">\n");
        // Returns true although reading failed, because the document was replaced, by the default
        // one; the message box carries the error.
        EXPECT_TRUE(host().openDocumentFile(file));
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_FALSE(doc().isModified());
        EXPECT_TRUE(doc().pathName().isEmpty());
        EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - BxEdit"));
        // A file that could not be read must not enter the recent-file list.
        EXPECT_EQ(app->recentFiles().size(), recent);
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
        EXPECT_EQ(doc().m_pVertexViewProperties->count(), 3u);
        // The damaged file is left as it was: Save asks for a name.
        files->pushAnswer(std::nullopt);
        EXPECT_FALSE(host().fileSave());
        EXPECT_EQ(files->asked().back().kind, platform::ScriptedFileDialogs::Kind::Save);
        // The bytes are compared after the cancelled save to show that neither opening nor saving
        // wrote over the file.
        EXPECT_EQ(readFile(file), QByteArray("<Space><VertexFormalProperties Count=\"9\">\n"));
    }
}

TEST_F(EditorTest, OpenChoosesTheFormByTheFileNamesExtension)
{
    // A folder with a dot in its name: for "my.data/graph" the dot belongs to the folder, so the
    // file counts as having no extension.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("my.data"));
    const QString refused = QStringLiteral("Can only open .bxx, .bx or .xml files");
    const struct {
        const char* name;
        const QByteArray& text;
        bool opens;
    } cases[] = {
        {"Graph.BX", kTextGraph, true},  {"graph.XmL", kXmlGraph, true},      {"GRAPH.BXX", kXmlGraph, true},
        {"graph.txt", kXmlGraph, false}, {"my.data/graph", kXmlGraph, false}, {"graph", kXmlGraph, false},
    };
    const QString kept = writeFile("kept.bx", kTextGraph);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused row leaves the document modified; dropping the flag lets the next line open
        // the known file without a question.
        doc().setModifiedFlag(false);
        ASSERT_TRUE(host().openDocumentFile(kept));
        // Set on purpose, so that a refusal can be seen to leave the flag as well as the path and
        // title.
        doc().setModifiedFlag();
        messages->pushAnswer(platform::MessageAnswer::No);  // do not save the changes
        messages->clear();
        const QString file = writeFile(QString::fromLatin1(c.name), c.text);
        // A refusal gives false and keeps the current document, unlike a file of a known extension
        // that cannot be read, which is replaced by the default document.
        EXPECT_EQ(host().openDocumentFile(file), c.opens);
        if (c.opens) {
            EXPECT_TRUE(errorTexts().isEmpty());
            EXPECT_EQ(doc().pathName(), QFileInfo(file).absoluteFilePath());
            EXPECT_EQ(doc().m_pGraph->edgeCount(), 1u);
            EXPECT_FALSE(doc().isModified());
        } else {
            EXPECT_EQ(errorTexts(), QStringList{refused});
            EXPECT_EQ(doc().pathName(), QFileInfo(kept).absoluteFilePath());
            EXPECT_EQ(frame().windowTitle(), QStringLiteral("kept.bx - BxEdit"));
            EXPECT_TRUE(doc().isModified());
        }
    }
}

TEST_F(EditorTest, SaveFormByExtensionAndSaveFailures)
{
    openHandMade("in.bx", kTextGraph);
    // A dotted folder in the path again, this time for saving: ".local" must not be taken for the
    // extension of "out.bx".
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(".local/share"));
    const struct {
        const char* name;
        bool text;
    } cases[] = {{"out.bx", true}, {"out.xml", false}, {"OUT.BX", true}, {".local/share/out.bx", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each save so that the cleared flag afterwards is the work of the save.
        doc().setModifiedFlag();
        ASSERT_TRUE(saveAs(path(QString::fromLatin1(c.name))));
        // Files of the text form open with this word, those of the XML form do not, so one look at
        // the start tells which writer ran.
        EXPECT_EQ(readFile(path(QString::fromLatin1(c.name))).startsWith("Brellix"), c.text);
        EXPECT_FALSE(doc().isModified());
    }
    // The Save As dialog adds the default suffix.
    EXPECT_EQ(files->asked().back().request.defaultSuffix, QStringLiteral("bxx"));
    // A failed save: the error in a box, the document still modified under its old path.
    messages->clear();
    const QString before = doc().pathName();
    doc().setModifiedFlag();
    // The folders in this path were never made, so the output file cannot be created.
    EXPECT_FALSE(saveAs(path("missing/folder/out.bxx")));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().front().contains("Failed to open output file"));
    EXPECT_TRUE(doc().isModified());
    // The path must not move to the name that failed, or the next plain save would aim at it.
    EXPECT_EQ(doc().pathName(), before);
}

TEST_F(EditorTest, ExportAndImportFollowTheModifiedFlagTable)
{
    openHandMade("base.bxx", kXmlGraph);
    const QString base = doc().pathName();
    // Export keeps the flag either way and writes the form of its extension.
    for (const bool modified : {false, true}) {
        // Export is tried with both states, since leaving a set flag set and leaving a clear one
        // clear are separate promises.
        doc().setModifiedFlag(modified);
        files->pushAnswer(path("copy.bx"));
        ASSERT_TRUE(host().runCommand(ID_FILE_EXPORT));
        EXPECT_EQ(doc().isModified(), modified);
        EXPECT_TRUE(readFile(path("copy.bx")).startsWith("Brellix"));
        // Export writes a copy: the document goes on belonging to the file it was opened from.
        EXPECT_EQ(doc().pathName(), base);
    }
    EXPECT_EQ(files->asked().back().request.defaultSuffix, QStringLiteral("xml"));
    // Import of a modified document asks first; then the flag is set and the path kept.
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("other.bx", kTextGraph));
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    // All queued answers were used, which shows that the question about unsaved changes really
    // came up.
    EXPECT_TRUE(messages->exhausted());
    EXPECT_TRUE(doc().isModified());
    // Only the content comes from the imported file. Keeping the old path with the flag set means
    // that a later save writes the import over the original file.
    EXPECT_EQ(doc().pathName(), base);
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 2u);
    // Another extension: refused, nothing changes.
    messages->clear();
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("other.txt", kTextGraph));
    // True says that the command was carried out, not that the import succeeded; the refusal shows
    // in the error text.
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Can only import .bxx, .bx or .xml files")});
    EXPECT_TRUE(doc().isModified());
    // A damaged file: the default document, untitled and not modified.
    messages->clear();
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("bad.bx", "Brellix1.0.0\nnonsense\n"));
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    EXPECT_EQ(errorTexts().size(), 1);
    // Once the content is lost there is nothing of the old file left to save, so flag and path are
    // both reset, unlike after a refused extension.
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(doc().pathName().isEmpty());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - BxEdit"));
}

TEST_F(PrintTest, PagesTileTheDrawing)
{
    paint();
    // Even an empty drawing gives one page, not none.
    EXPECT_EQ(printPages(path("empty.pdf")), 1);
    // The scales are back after printing.
    EXPECT_FLOAT_EQ(graphView().scaleX, 1.0f);
    EXPECT_FALSE(graphView().printing);

    const QSizeF page = pageInLogicalUnits();
    // The vertex lies two and a half pages across and 1.2 pages down, which needs 3 columns and 2
    // rows, hence 6 pages.
    addVertex(int(page.width() * 2.5), int(page.height() * 1.2));
    addVertex(10, 10);
    EXPECT_EQ(printPages(path("wide.pdf")), 6);
    EXPECT_EQ(view().m_nPageColumns, 3);
    EXPECT_EQ(view().m_nPageRows, 2);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A page of 1000 by 800 units; with the three columns left from the print above, page 4 starts
    // row two.
    const CBxEditView::PrinterPage size{1000, 800, 100, 80};
    // Page 4 is the left-most page of the second row.
    EXPECT_EQ(view().PageOrigin(4, size), bx::Point(0, -800));
    // Pages count from 1 along each row: page 3 is the third column of the first row, so the
    // drawing is shifted left by 2 * 1000 and not at all in height.
    EXPECT_EQ(view().PageOrigin(3, size), bx::Point(-2000, 0));
    EXPECT_FLOAT_EQ(graphView().scaleX, 1.0f);
    // The screen still draws after the print job released its context.
    paint();
    // Looks at the small vertex added near the corner, the one that is surely inside the window.
    EXPECT_NE(view().ScreenImage().pixelColor(10, 10), QColor(Qt::white));
}

TEST(PrintFromCommandLine, PrintsToAPdfPrinterAndFailsForAnUnknownOne)
{
    ensureWidgetApplication();
    QTemporaryDir dir;
    QFile file(dir.filePath("graph.bx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kTextGraph);
    // Closing writes out what is buffered, so the application finds the whole file when it opens
    // it.
    file.close();
    const struct {
        QString printer;
        // The order of the rows matters: the PDF made by the first is still there when the second
        // checks for it.
        bool prints;
    } cases[] = {{QStringLiteral("pdf:") + dir.filePath("out.pdf"), true},
                 {QStringLiteral("no such printer here"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        CBxEditApp::Services services;
        services.settings = std::make_unique<platform::QtSettingsStore>(dir.filePath("BxEdit.ini"));
        services.messages = std::make_unique<platform::ScriptedMessageBox>();
        services.dialogs = std::make_unique<platform::ScriptedDialogRunner>();
        services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
        services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
        CBxEditApp app(std::move(services));
        // The document classes must be known before InitInstance, which makes the document from
        // them.
        UseEditorClasses(app);
        platform::CommandLineInfo line;
        line.action = Action::FilePrintTo;
        line.fileName = file.fileName();
        line.printerName = c.printer;
        // False here means that no event loop should follow, whether the job was printed or not.
        // The outcome is told by ExitInstance, 0 for printed and 1 for an unknown printer.
        EXPECT_FALSE(app.InitInstance(line));
        // The host and its frame exist, as printing needs a document and a view, but the window is
        // never shown.
        EXPECT_FALSE(app.host()->frame().isVisible());
        EXPECT_EQ(app.ExitInstance(), c.prints ? 0 : 1);
        EXPECT_EQ(QFile::exists(dir.filePath("out.pdf")), true);
    }
}

}  // namespace

namespace {

TEST_F(EditorTest, NewVertexAndDeletionsFromTheContextMenus)
{
    openHandMade("cmd.bx", kTextGraph);
    // New Vertex at the logical point of the right-click, also when scrolled.
    frame().resize(200, 200);
    QApplication::processEvents();
    view().UpdateScrollSizes();
    // With the view scrolled by 100, a vertex placed at the window point instead of the logical
    // one would land at x 150 and fail the check.
    view().horizontalScrollBar()->setValue(100);
    popups->pushChoice(ID_GRAPH_NEW_VERTEX);
    rightClick({250, 150});
    ASSERT_EQ(doc().m_pGraph->vertexCount(), 3u);
    EXPECT_TRUE(doc().isModified());
    // After the command the context vertex is the new one, so it can be reached here without a
    // search.
    EXPECT_EQ(position(view().m_pContextVertex), bx::Point(250, 150));
    // Scrolls back so that the vertex at x 100 is in view for the clicks below.
    view().horizontalScrollBar()->setValue(0);

    // Delete Vertex asks; No keeps it, Yes takes it and its edge out of the graph (not the space).
    const struct {
        // The vertex just added makes three. No leaves 3 vertices and 1 edge; Yes leaves 2 and
        // takes the only edge too, because an edge cannot stay in the graph without one of its
        // ends.
        platform::MessageAnswer answer;
        std::size_t vertices, edges;
    } cases[] = {{platform::MessageAnswer::No, 3, 1}, {platform::MessageAnswer::Yes, 2, 0}};
    for (const auto& c : cases) {
        messages->clear();
        // The new vertex has set the flag, so it is cleared to see what each answer does by
        // itself.
        doc().setModifiedFlag(false);
        // The pointer is used once more after the deletion, for the id in the expected text; that
        // works because the vertex leaves the graph but stays in the space.
        const bx::Vertex* a = vertexAt({100, 100});
        ASSERT_NE(a, nullptr);
        popups->pushChoice(ID_VERTEX_DELETE);
        messages->pushAnswer(c.answer);
        rightClick({100, 100});
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown().front().caption, QStringLiteral("Delete Vertex"));
        EXPECT_EQ(messages->shown().front().text,
                  QStringLiteral("Do you want to remove vertex %1 from the graph?").arg(a->id()));
        EXPECT_EQ(doc().m_pGraph->vertexCount(), c.vertices);
        EXPECT_EQ(doc().m_pGraph->edgeCount(), c.edges);
        EXPECT_EQ(doc().isModified(), c.answer == platform::MessageAnswer::Yes);
    }
    // The edge is likewise still held by the space, though the graph counts none.
    EXPECT_EQ(doc().m_pSpace->edgeFactory.count(), 1u);
}

TEST_F(EditorTest, GraphMenuCommandsAndTheirUpdateRules)
{
    const int turns[] = {ID_GRAPH_ROTATE_RIGHT, ID_GRAPH_ROTATE_LEFT, ID_GRAPH_FLIP_VERTICAL, ID_GRAPH_FLIP_HORIZONTAL};
    for (int id : turns)
        EXPECT_FALSE(host().isCommandEnabled(id));
    EXPECT_FALSE(host().isCommandEnabled(ID_GRAPH_SELECT_ALL_VERTICES));
    openHandMade("turn.bx", kTextGraph);
    for (int id : turns)
        EXPECT_TRUE(host().isCommandEnabled(id));
    // A vertical flip of vertices on one line changes nothing and leaves the flag; a rotation marks.
    const struct {
        int command;
        bool modified;
    } cases[] = {{ID_GRAPH_FLIP_VERTICAL, false},
                 {ID_GRAPH_FLIP_HORIZONTAL, true},
                 {ID_GRAPH_ROTATE_RIGHT, true},
                 {ID_GRAPH_SELECT_ALL_VERTICES, true},
                 {ID_GRAPH_FORCE_DIRECTED_LAYOUT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        doc().setModifiedFlag(false);
        ASSERT_TRUE(host().runCommand(c.command));
        EXPECT_EQ(doc().isModified(), c.modified);
    }
    // The flips, the rotation and the layout have moved the vertices, so the position is asked for
    // instead of written down.
    EXPECT_TRUE(selected(position(graphView().getVertexSequence().front().vertex)));
}

TEST_F(EditorTest, ALayoutErrorIsShownAndLeavesTheFlag)
{
    openHandMade("cycle.bx", kTextGraph);
    bx::Vertex* a = vertexAt({100, 100});
    bx::Vertex* b = vertexAt({300, 100});
    // The file already has an edge from a to b; the way back closes a cycle, which a tree layout
    // cannot place.
    addEdge(b, a);
    // Cleared after the edge was added, so that a set flag at the end could only come from the
    // failed layout.
    doc().setModifiedFlag(false);
    messages->clear();
    ASSERT_TRUE(host().runCommand(ID_GRAPH_HIERARCHICAL_TREE_LAYOUT));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, VertexAndEdgePropertiesWriteBackMarkOnlyAChangeAndCancelChangesNothing)
{
    openHandMade("props.bx", kTextGraph);
    // The rows build on each other: the second gives the name that the first has just stored, and
    // an edit without a difference must not set the flag. In the cancelled rows the name is not
    // used, as the script types its own.
    const struct {
        const char* name;
        int menuCommand;
        bx::Point at;
        bool ok;
        const char16_t* newName;
        bool modified;
    } cases[] = {
        {"vertex, new name", ID_VERTEX_PROPERTIES, {100, 100}, true, u"Alpha", true},
        {"vertex, same name", ID_VERTEX_PROPERTIES, {100, 100}, true, u"Alpha", false},
        {"vertex, cancel", ID_VERTEX_PROPERTIES, {100, 100}, false, u"Other", false},
        {"edge, new name", ID_EDGE_PROPERTIES, {200, 100}, true, u"link", true},
        {"edge, cancel", ID_EDGE_PROPERTIES, {200, 100}, false, u"other", false},
    };
    bx::Edge* edge = graphView().findEdgeAt({200, 100}).edge;
    ASSERT_NE(edge, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        const bool isVertex = c.menuCommand == ID_VERTEX_PROPERTIES;
        const bx::ActualProperties* target = isVertex ? vertexA()->properties() : edge->properties();
        // Taken before the menu opens; a cancelled dialog must leave exactly this name.
        const std::u16string before = nameOf(target);
        if (c.ok)
            dialogs->push(editValue(0, 0, text(c.newName)));
        else
            dialogs->push([](QDialog& shown) {
                // The cast holds because both the vertex and the edge dialog derive from this
                // base; the script gets them as plain dialogs.
                auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
                // The script stands in for running the dialog, so it starts the initialisation
                // itself; the property list has its rows only after that.
                dialog.OnInitDialog();
                // A value is really changed before the rejection, otherwise the row would not show
                // that Cancel throws typed text away.
                dialog.m_wndPropList->setValue(dialog.m_wndPropList->row(0)->subRow(0), text(u"Other"));
                return int(QDialog::Rejected);
            });
        popups->pushChoice(c.menuCommand);
        rightClick(c.at);
        // Confirms that the menu command opened a dialog; with the script unused the other checks
        // could pass by accident.
        ASSERT_TRUE(dialogs->exhausted());
        EXPECT_EQ(nameOf(target), c.ok ? std::u16string(c.newName) : before);
        EXPECT_EQ(doc().isModified(), c.modified);
    }
    // The edge dialog shows the edge's ends, locked.
    dialogs->push([&](QDialog& shown) {
        auto& dialog = static_cast<CEdgePropertiesDlg&>(shown);
        // These members are filled by the caller before the dialog runs, so they can be read
        // without initialising it. Ends are fixed for an existing edge and would be open only
        // while creating one.
        EXPECT_FALSE(dialog.m_bCreating);
        EXPECT_TRUE(dialog.m_bLockEnds);
        EXPECT_EQ(dialog.m_nFirstVertexId, int(edge->first()->id()));
        EXPECT_EQ(dialog.m_nSecondVertexId, int(edge->second()->id()));
        EXPECT_EQ(dialog.m_nId, int(edge->id()));
        return int(QDialog::Rejected);
    });
    popups->pushChoice(ID_EDGE_PROPERTIES);
    rightClick({200, 100});
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CommandTest, AWrongValueIsRefusedWithItsTextAndNoLevelChanges)
{
    openHandMade("wrong.bx", kTextGraph);
    doc().setModifiedFlag(false);
    const bx::Point before = position(vertexA());
    // Name at space level is fine, X at view level cannot be read: nothing is written.
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
        dialog.OnInitDialog();
        platform::PropertyGrid& grid = *dialog.m_wndPropList;
        // The valid change comes first on purpose: it shows that the good value is held back when
        // a later one fails.
        grid.setValue(grid.row(0)->subRow(0), text(u"Changed"));
        grid.setValue(grid.row(2)->subRow(0), text(u"12abc"));
        // OK is refused and the dialog would stay open. All levels are checked before any is
        // written, so name, position and flag are as before.
        EXPECT_FALSE(dialog.OnBnClickedOk());
        return int(QDialog::Rejected);
    });
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({100, 100});
    ASSERT_EQ(errorTexts().size(), 1);
    // The message has to quote the offending text, so that the user can find it among the rows.
    EXPECT_NE(errorTexts().front().indexOf("12abc"), -1) << errorTexts().front().toStdString();
    EXPECT_EQ(nameOf(vertexA()->properties()), u"A");
    EXPECT_EQ(position(vertexA()), before);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, GraphPropertiesWriteTheGraphsOwnValues)
{
    openHandMade("graph.bx", kTextGraph);
    doc().setModifiedFlag(false);
    dialogs->push([this](QDialog& shown) {
        auto& dialog = static_cast<CVertexPropertiesDlg&>(shown);
        EXPECT_EQ(dialog.m_nId, int(doc().m_pGraph->id()));
        // A graph has no properties at view level, so the shared vertex dialog gets an empty list
        // for it.
        EXPECT_TRUE(dialog.m_viewProperties.empty());
        // The helper returns a script; it is called at once on the same dialog, after the checks
        // above have looked at the values passed in.
        return editValue(0, 0, text(u"Main graph"))(shown);
    });
    popups->pushChoice(ID_GRAPH_PROPERTIES);
    rightClick({500, 400});
    EXPECT_EQ(nameOf(doc().m_pGraph->properties()), u"Main graph");
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CommandTest, GraphPropertiesReportEachListUnderItsOwnCaption)
{
    // Gives the graph an integer property of its own, so its dialog has a second list whose text
    // can be unreadable.
    pushFinishedWizard([](CNewSpaceWiz& sheet) { sheet.m_graphProperties = {prototype("Int")}; });
    ASSERT_TRUE(host().fileNew());
    messages->clear();
    doc().setModifiedFlag(false);
    // The first list is written; the second cannot be read and stays as it was.
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CPropertiesDlgBase&>(shown);
        dialog.OnInitDialog();
        platform::PropertyGrid& grid = *dialog.m_wndPropList;
        grid.setValue(grid.row(0)->subRow(0), text(u"G"));
        grid.setValue(grid.row(1)->subRow(0), text(u"12abc"));
        // Here OK succeeds in spite of the bad text, unlike in the vertex dialog: the lists are
        // written one by one afterwards, and a failure is reported as a warning for its own list.
        EXPECT_TRUE(dialog.OnBnClickedOk());
        return dialog.result();
    });
    popups->pushChoice(ID_GRAPH_PROPERTIES);
    rightClick({300, 300});
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().caption, QStringLiteral("Error Setting Graph Properties"));
    EXPECT_EQ(messages->shown().front().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(nameOf(doc().m_pGraph->properties()), u"G");
    // The refused text leaves the integer at 0; no part of "12abc" is used.
    EXPECT_EQ(doc().m_pGraph->graphProperties()->get<bx::PropertyTemplate::Int>().value(), 0);
    // The first list was written, so the document has changed even though the second failed.
    EXPECT_TRUE(doc().isModified());
}

TEST_F(CommandTest, AClassWithoutAConversionIsReportedAndTheProgramGoesOn)
{
    openHandMade("wide.bx", kTextGraph);
    // Extends the schema by a type that the property grid cannot show. Vertices made from now on
    // carry it, those read from the file do not.
    doc().m_pVertexProperties->add(bx::PropertyTemplate::Primitive<long long>(5));
    addVertex(400, 300);
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({400, 300});
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(errorTexts().front(), QStringLiteral("Error in Property2OleVariant: property type is not supported yet"));
    // The conversion fails before a dialog is made, so none is asked for.
    EXPECT_TRUE(dialogs->asked().empty());
    // The other vertices still edit.
    dialogs->push(editValue(0, 0, text(u"still")));
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    // This vertex was made before the schema grew, so its properties can still be converted and
    // edited.
    rightClick({100, 100});
    EXPECT_EQ(nameOf(vertexA()->properties()), u"still");
}

TEST_F(CommandTest, AppearanceSetsANewViewOnlyAndKeepsTheReferenceCounts)
{
    openHandMade("look.bx", kTextGraph);
    bx::Vertex* a = vertexA();
    bx::VertexView* square = graphView().getVertexView(a);
    // Views are shared and counted, so the checks compare with the count found here instead of a
    // fixed number.
    const std::uint64_t squareCount = square->getRefCount();
    const struct {
        const char* name;
        int viewClass;  // -1: left as shown
        bool ok;
        bool newView;
    } cases[] = {
        {"unchanged OK", -1, true, false},
        {"cancel after choosing the diamond", 1, false, false},
        {"the diamond", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        dialogs->push([&c](QDialog& shown) {
            auto& dialog = static_cast<CVertexAppearanceDlg&>(shown);
            dialog.OnInitDialog();
            // At -1 the list is left alone, which makes this a plain OK on the current view.
            if (c.viewClass >= 0)
                dialog.m_wndViewClass->setCurrentIndex(c.viewClass);
            if (!c.ok)
                return int(QDialog::Rejected);
            EXPECT_TRUE(dialog.OnBnClickedOk());
            return dialog.result();
        });
        popups->pushChoice(ID_VERTEX_APPEARANCE);
        rightClick({100, 100});
        EXPECT_EQ(doc().isModified(), c.newView);
        EXPECT_EQ(graphView().getVertexView(a) != square, c.newView);
    }
    // The vertex gave its reference of the square back; the diamond holds one for the vertex.
    EXPECT_EQ(square->getRefCount(), squareCount - 1);
    bx::VertexView* diamond = graphView().getVertexView(a);
    const std::uint64_t diamondCount = diamond->getRefCount();
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CVertexAppearanceDlg&>(shown);
        dialog.OnInitDialog();
        // OK without a change on the new view as well: taking a reference without releasing the
        // old one would raise the count each time the dialog is used.
        EXPECT_TRUE(dialog.OnBnClickedOk());
        return dialog.result();
    });
    popups->pushChoice(ID_VERTEX_APPEARANCE);
    rightClick({100, 100});
    EXPECT_EQ(diamond->getRefCount(), diamondCount);

    // The edge likewise: an unchanged OK keeps the count and the flag.
    bx::Edge* edge = graphView().findEdgeAt({200, 100}).edge;
    ASSERT_NE(edge, nullptr);
    bx::EdgeView* straight = graphView().getEdgeView(edge);
    const std::uint64_t straightCount = straight->getRefCount();
    doc().setModifiedFlag(false);
    dialogs->push([](QDialog& shown) {
        auto& dialog = static_cast<CEdgeAppearanceDlg&>(shown);
        dialog.OnInitDialog();
        EXPECT_TRUE(dialog.OnBnClickedOk());
        return dialog.result();
    });
    popups->pushChoice(ID_EDGE_APPEARANCE);
    rightClick({200, 100});
    EXPECT_EQ(graphView().getEdgeView(edge), straight);
    EXPECT_EQ(straight->getRefCount(), straightCount);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, OptionsGiveTheGraphViewTheFadingSettings)
{
    openHandMade("options.bx", kTextGraph);
    doc().setModifiedFlag(false);
    const struct {
        bool ok;
        int depth;
        // Cancel must leave fading off although a depth of 3 is at hand; OK passes the 3 on.
        // Fading is enabled by default, so the depth itself arrives and not the off value.
        std::uint64_t expected;
    } cases[] = {{false, 3, bx::GraphView::fadingOff}, {true, 3, 3}};
    // Starts from a known state, as the view could otherwise already hold the value the test waits
    // for.
    graphView().setFadingDepth(bx::GraphView::fadingOff);
    for (const auto& c : cases) {
        dialogs->push([&c](QDialog& shown) {
            auto& dialog = static_cast<COptionsDlg&>(shown);
            dialog.OnInitDialog();
            if (!c.ok)
                return int(QDialog::Rejected);
            // The depth row of the list; after OK the value is found in the application's
            // m_nDepthOfField as well as in the view.
            dialog.m_wndPropList->setValue(dialog.m_rows[8], platform::oleaut::Variant::fromInt(c.depth));
            dialog.OnBnClickedOk();
            return dialog.result();
        });
        ASSERT_TRUE(host().runCommand(ID_GRAPH_OPTIONS));
        EXPECT_EQ(graphView().getFadingDepth(), c.expected);
    }
    EXPECT_EQ(app->m_nDepthOfField, 3);
    // These are settings of the program and not of the document, so the flag stays clear.
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, RadialLayoutCentresAndATreeOnACycle)
{
    // A star a -> b, a -> c from the wizard, with the layouts' system values.
    pushFinishedWizard([](CNewSpaceWiz& sheet) {
        sheet.m_vertexProperties = {prototype("Name")};
        sheet.m_vertexViewProperties = {prototype("X"), prototype("Y"), prototype("Selected")};
        // The rows hold values as they are written in a file, which is why a name carries its own
        // quotation marks.
        sheet.m_vertexRows.space = {{"\"a\""}, {"\"b\""}, {"\"c\""}};
        // Each pair gives the row numbers of an edge's ends, counted from 0: a to b, then a to c.
        sheet.m_edgeEnds = {{0, 1}, {0, 2}};
        sheet.m_nLayout = 3;
    });
    ASSERT_TRUE(host().fileNew());
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
    const auto& sequence = graphView().getVertexSequence();
    ASSERT_EQ(sequence.size(), 3u);
    // The sequence follows the order of the rows, so the first three entries are a, b and c.
    bx::Vertex* a = sequence[0].vertex;
    bx::Vertex* b = sequence[1].vertex;
    bx::Vertex* c = sequence[2].vertex;
    const auto distance = [this](bx::Vertex* from, bx::Vertex* to) {
        const bx::Point p = position(from), q = position(to);
        return std::hypot(double(p.x - q.x), double(p.y - q.y));
    };
    // The edge added by the second row stays for the third. A null centre skips the distance
    // checks, and a null second neighbour skips only the comparison of the two radii.
    const struct {
        const char* name;
        std::function<void()> run;
        bx::Vertex* centre;
        bx::Vertex* near1;
        bx::Vertex* near2;
    } cases[] = {
        {"the root is the centre", [this] { ASSERT_TRUE(host().runCommand(ID_GRAPH_RADIAL_LAYOUT)); }, a, b, c},
        {"without roots the layout chooses",
         [this, a, b] {
             // Now a and b each have an edge coming in, and c has one from a, so no vertex is left
             // that could serve as a root.
             addEdge(b, a);
             ASSERT_TRUE(host().runCommand(ID_GRAPH_RADIAL_LAYOUT));
         },
         nullptr, nullptr, nullptr},
        {"the context vertex is the centre",
         [this, b] {
             popups->pushChoice(ID_VERTEX_CENTER_OF_RADIAL_LAYOUT);
             // The position is read when the row runs, since the layouts before it have moved b.
             rightClick(position(b));
         },
         b, a, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        doc().setModifiedFlag(false);
        row.run();
        EXPECT_TRUE(messages->shown().empty()) << messages->shown().back().text.toStdString();
        EXPECT_TRUE(doc().isModified());
        EXPECT_NE(position(a), position(b));
        if (row.near2) {
            // Both neighbours lie on the same circle, but positions are whole numbers, so the two
            // distances may differ a little from rounding.
            EXPECT_NEAR(distance(row.centre, row.near1), distance(row.centre, row.near2), 1.5);
        }
        if (row.centre) {
            EXPECT_GT(distance(row.centre, row.near1), 0.0);
        }
    }
    // The cycle a -> b -> a is no tree: the layout's text, the flag as it was.
    doc().setModifiedFlag(false);
    // The command runs and returns true; the failure is told by the message and by the untouched
    // flag.
    ASSERT_TRUE(host().runCommand(ID_GRAPH_HIERARCHICAL_TREE_LAYOUT));
    ASSERT_EQ(errorTexts().size(), 1) << errorTexts().join("; ").toStdString();
    EXPECT_EQ(errorTexts().front(), QStringLiteral("TreeLayout error: Graph is not a tree"));
    EXPECT_FALSE(doc().isModified());
}

TEST_F(CommandTest, TheModifiedFlagAfterEachOperation)
{
    const QString saved = path("flags.bxx");
    // The rows are one continuous session: each starts with the document and the flag that the row
    // before left, so they cannot be reordered or run alone.
    const struct {
        const char* operation;
        std::function<void()> run;
        bool modified;
    } rows[] = {
        {"New, wizard cancelled", [this] { ASSERT_TRUE(newDefault()); }, false},
        {"New, wizard finished",
         [this] {
             // The empty script changes no answer. A finished wizard still makes a new space that
             // is worth saving, so the flag is set, unlike after a cancelled one.
             pushFinishedWizard([](CNewSpaceWiz&) {});
             ASSERT_TRUE(host().fileNew());
         },
         true},
        {"Save",
         [this, saved] {
             files->pushAnswer(saved);
             ASSERT_TRUE(host().runCommand(platform::ID_FILE_SAVE_AS));
         },
         false},
        {"Open",
         [this, saved] {
             // The save just before has cleared the flag; it is set again so that opening has
             // unsaved changes to ask about.
             doc().setModifiedFlag(true);
             messages->pushAnswer(platform::MessageAnswer::No);  // the save question
             ASSERT_TRUE(host().openDocumentFile(saved));
         },
         false},
        {"property edit",
         [this] {
             openHandMade("flags.bx", kTextGraph);
             dialogs->push(editValue(0, 0, text(u"v")));
             popups->pushChoice(ID_VERTEX_PROPERTIES);
             rightClick({100, 100});
         },
         true},
        {"Open, another extension",
         [this] {
             messages->pushAnswer(platform::MessageAnswer::No);
             // The flag stays set because the refusal keeps the document with the property edit
             // from the row before.
             ASSERT_FALSE(host().openDocumentFile(writeFile("x.txt", "x")));
         },
         true},
        {"Open, read error",
         [this] {
             messages->pushAnswer(platform::MessageAnswer::No);
             // Opening gives true with the default document in place, hence the clear flag.
             ASSERT_TRUE(host().openDocumentFile(writeFile("bad.bx", "garbage")));
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        row.run();
        EXPECT_EQ(doc().isModified(), row.modified);
    }
}

TEST_F(CommandTest, APropertyEditAsksToSaveAtExit)
{
    openHandMade("exit.bx", kTextGraph);
    dialogs->push(editValue(0, 0, text(u"Renamed")));
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({100, 100});
    // Drops what opening and editing may have shown, so that the one box counted below is the save
    // question.
    messages->clear();
    messages->pushAnswer(platform::MessageAnswer::Yes);
    // With Yes the document is written to its own path and the caller may go on to close; the file
    // is read below to confirm that the new name got there.
    EXPECT_TRUE(host().saveModified());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().text, QStringLiteral("Save changes to exit.bx?"));
    EXPECT_NE(readFile(path("exit.bx")).indexOf("Renamed"), -1);
}

TEST_F(CommandTest, TheWizardWithOnlyNextGivesItsDefaultSchemas)
{
    wizards->push([](QWizard& shown) {
        // Six steps forward from the first page reach the last one, where Finish can be clicked;
        // no answer is touched on the way.
        for (int i = 0; i < 6; ++i)
            shown.next();
        shown.button(QWizard::FinishButton)->click();
        return shown.result();
    });
    ASSERT_TRUE(host().fileNew());
    EXPECT_TRUE(doc().isModified());
    const auto names = [](const bx::FormalProperties& schema) {
        std::vector<std::string> result;
        for (std::uint64_t i = 0; i < schema.count(); ++i)
            result.push_back(schema.getProperty(i)->className());
        // The names are returned in the order of the schema, so the comparisons below also fix the
        // order of the properties.
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(*doc().m_pVertexProperties), Names{"Name"});
    EXPECT_EQ(names(*doc().m_pEdgeProperties), Names{"Name"});
    // The outer brackets are needed: a macro would split the braced list at its commas and take
    // the pieces for further arguments.
    EXPECT_EQ(names(*doc().m_pVertexViewProperties), (Names{"X", "Y", "Selected", "Fading"}));
    EXPECT_EQ(names(*doc().m_pEdgeViewProperties), (Names{"Selected", "Fading", "_I1"}));
    EXPECT_EQ(names(*doc().m_pGraphVertexProperties), Names{});
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 0u);
    EXPECT_EQ(graphView().getGraph(), doc().m_pGraph);
}

TEST_F(CommandTest, ARandomWizardGraphGetsTheForceDirectedLayout)
{
    wizards->push([](QWizard& shown) {
        for (int i = 0; i < 5; ++i)
            shown.next();
        // The generator button is on the sixth page, so five steps come before it. The layout is
        // chosen on the page after that, and only then is the wizard accepted.
        shown.currentPage()->findChild<QPushButton*>(QStringLiteral("id1058"))->click();
        shown.next();
        shown.currentPage()->findChild<QRadioButton*>(QStringLiteral("id1064"))->setChecked(true);
        shown.accept();
        return shown.result();
    });
    ASSERT_TRUE(host().fileNew());
    ASSERT_EQ(doc().m_pGraph->vertexCount(), 30u);
    EXPECT_EQ(doc().m_pGraph->edgeCount(), 50u);
    EXPECT_EQ(doc().m_pGraphVertexProperties->count(), 6u);
    std::vector<bx::Point> placed = positions();
    // std::unique drops equal neighbours only, so the points are sorted by x and then y to bring
    // duplicates together.
    std::sort(placed.begin(), placed.end(),
              [](bx::Point l, bx::Point r) { return std::pair(l.x, l.y) < std::pair(r.x, r.y); });
    // Thirty different places for thirty vertices: the layout must not leave two of them on the
    // same spot.
    EXPECT_EQ(std::unique(placed.begin(), placed.end()) - placed.begin(), 30);
    for (const bx::Point& p : placed) {
        // The layout's result has to be shifted into the positive range, since the view scrolls
        // from 0 and could not reach negative positions.
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CommandTest, WizardAnswersThatCannotBeUsedAreLeftOutOrReported)
{
    pushFinishedWizard([](CNewSpaceWiz& sheet) {
        sheet.m_vertexProperties = {prototype("Name")};
        sheet.m_edgeProperties = {prototype("Name")};
        sheet.m_vertexViewProperties = {prototype("X"), prototype("Y")};
        sheet.m_nVertexViewClass = 7;  // no such class: the view text cannot be read
        sheet.m_vertexRows.space = {{"\"a\""}, {"\"b\""}, {"\"c\""}};
        // The second vertex has no view text at all, which is allowed; it gets the defaults
        // instead of an error.
        sheet.m_vertexRows.view = {{"10", "20"}, {}, {"30", "40"}};
        sheet.m_vertexRows.graph = {{}, {}, {}};
        // The second pair names no vertex row; the third keeps its own text.
        sheet.m_edgeEnds = {{0, 1}, {1, 9}, {2, 0}, {-1, 0}};
        sheet.m_edgeRows.space = {{"\"e0\""}, {"\"e1\""}, {"\"e2\""}, {"\"e3\""}};
        sheet.m_nLayout = 2;  // a tree layout on the cycle 0 -> 1, 2 -> 0 is fine; not a cycle
    });
    ASSERT_TRUE(host().fileNew());
    // The single error is the one about the view class; the pairs without a vertex are dropped
    // silently.
    ASSERT_EQ(errorTexts().size(), 1) << errorTexts().join("; ").toStdString();
    EXPECT_EQ(doc().m_pGraph->vertexCount(), 3u);
    ASSERT_EQ(doc().m_pGraph->edgeCount(), 2u);
    std::vector<std::u16string> edgeNames;
    for (std::uint64_t i = 0; i < doc().m_pSpace->edgeFactory.count(); ++i)
        edgeNames.push_back(nameOf(doc().m_pSpace->edgeFactory.getEdge(i)->properties()));
    // The texts go with the number of the pair and not with the number of edges made so far: {2,
    // 0} is the second edge created but carries "e2".
    EXPECT_EQ(edgeNames, (std::vector<std::u16string>{u"e0", u"e2"}));
    EXPECT_TRUE(doc().isModified());
    // The unusable class must not leave the view without a default, which the vertices need to be
    // drawn.
    EXPECT_NE(graphView().getDefaultVertexView(), nullptr);
}

}  // namespace
