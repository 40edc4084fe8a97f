// Saved and exported files open again: the names the save dialogs give, the extensions Save takes
// and the forms Import offers.
#include "tests/app/EditorFixture.h"

namespace {

using Kind = platform::ScriptedFileDialogs::Kind;

class SavedFiles : public EditorTest {
protected:
    // A modified document of two vertices, under `name` when given, else untitled.
    void prepare(const char* name)
    {
        // Loops call this again with a document that may still be modified. With the flag off,
        // replacing the content leaves nothing to ask about saving. A null name only adds a vertex
        // to the current document, so the loops pass null first, while it is still untitled.
        doc().setModifiedFlag(false);
        if (name != nullptr)
            openHandMade(QString::fromLatin1(name), kTextGraph);
        else
            addVertex(50, 50);
        doc().setModifiedFlag();
        // Drops whatever the preparation showed, so a test counts only the boxes of its own step.
        messages->clear();
    }
    // Judges the form by the first bytes, never by the extension, so text written under an XML
    // name is noticed.
    bool isXml(const QString& file) { return readFile(file).startsWith("<?xml"); }
    bool isText(const QString& file) { return readFile(file).startsWith("Brellix"); }
    QStringList recent() { return app->recentFiles().paths(); }
};

TEST_F(SavedFiles, ANameEndingInADotGetsTheDefaultSuffix)
{
    // The cast gives both elements the type const char*; a bare nullptr would have its own type
    // and the list could not be deduced.
    for (const char* name : {static_cast<const char*>(nullptr), "in.bx"}) {
        SCOPED_TRACE(name ? name : "untitled");
        prepare(name);
        // The dot is not doubled: "graph." becomes graph.bxx. The default suffix wins even when
        // the document was opened as in.bx, so the file turns from text to XML.
        ASSERT_TRUE(saveAs(path("graph.")));
        EXPECT_TRUE(isXml(path("graph.bxx")));
        EXPECT_FALSE(QFile::exists(path("graph.")));
        EXPECT_EQ(doc().pathName(), path("graph.bxx"));
        EXPECT_EQ(frame().windowTitle(), QStringLiteral("graph.bxx - BxEdit"));
        // value(0) gives an empty string for an empty list, so a missing entry fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(recent().value(0), path("graph.bxx"));
        EXPECT_FALSE(doc().isModified());
        EXPECT_TRUE(messages->shown().empty());
        // Without this the second pass would find graph.bxx in place, and the question about
        // replacing it would break the check for no messages.
        QFile::remove(path("graph.bxx"));
    }
    // A name without any '.' (a dialog that adds no suffix itself).
    doc().setModifiedFlag();
    ASSERT_TRUE(saveAs(path("plain")));
    EXPECT_TRUE(isXml(path("plain.bxx")));

    // Export: "xml", and the document's path, title and flag stay.
    doc().setModifiedFlag();
    files->pushAnswer(path("copy."));
    ASSERT_TRUE(host().runCommand(ID_FILE_EXPORT));
    EXPECT_TRUE(isXml(path("copy.xml")));
    EXPECT_FALSE(QFile::exists(path("copy.")));
    EXPECT_EQ(doc().pathName(), path("plain.bxx"));
    EXPECT_TRUE(doc().isModified());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(SavedFiles, TheExitsSaveQuestionSavesAnUntitledDocumentUnderADottedName)
{
    prepare(nullptr);
    // Two answers are queued for one call: Yes to the save question, then the name for the dialog
    // that an untitled document needs.
    messages->pushAnswer(platform::MessageAnswer::Yes);
    files->pushAnswer(path("graph."));
    EXPECT_TRUE(host().saveModified());
    EXPECT_TRUE(isXml(path("graph.bxx")));
    EXPECT_FALSE(doc().isModified());
}

TEST_F(SavedFiles, ACompletedNameReplacesAnExistingFileOnlyWhenTheUserAgrees)
{
    prepare("in.bx");
    // The content is not a graph at all, so any write to the file would show in the comparison
    // after the No.
    const QString existing = writeFile("graph.bxx", "kept");
    messages->pushAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(saveAs(path("graph.")));
    EXPECT_EQ(readFile(existing), QByteArray("kept"));
    ASSERT_EQ(messages->shown().size(), 1u);
    const platform::MessageRequest& question = messages->shown().front();
    EXPECT_EQ(question.caption, QStringLiteral("Save As"));
    // The question names the completed file, not the typed "graph.", and leaves out the folder.
    EXPECT_EQ(question.text, QStringLiteral("graph.bxx already exists.\nDo you want to replace it?"));
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(doc().pathName(), path("in.bx"));
    EXPECT_TRUE(doc().isModified());

    messages->pushAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(saveAs(path("graph.")));
    EXPECT_TRUE(isXml(existing));
    // A name the user typed in full was confirmed by the dialog itself.
    messages->clear();
    EXPECT_TRUE(saveAs(existing));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(SavedFiles, SaveRefusesAnExtensionThatOpenCannotRead)
{
    for (const char* name : {static_cast<const char*>(nullptr), "in.bx"}) {
        SCOPED_TRACE(name ? name : "untitled");
        prepare(name);
        // Taken before the attempt because the expected state differs between the passes: the
        // first document is untitled, the second is in.bx.
        const QString pathBefore = doc().pathName();
        const QString titleBefore = frame().windowTitle();
        const QStringList recentBefore = recent();
        EXPECT_FALSE(saveAs(path("out.graph")));
        EXPECT_FALSE(QFile::exists(path("out.graph")));
        ASSERT_EQ(messages->shown().size(), 1u);
        const platform::MessageRequest& box = messages->shown().front();
        EXPECT_EQ(box.caption, QStringLiteral("Error"));
        EXPECT_EQ(box.text, QStringLiteral("Can only save .bxx, .bx or .xml files"));
        EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
        EXPECT_EQ(doc().pathName(), pathBefore);
        EXPECT_EQ(frame().windowTitle(), titleBefore);
        EXPECT_EQ(recent(), recentBefore);
        EXPECT_TRUE(doc().isModified());
    }
    // Export writes a copy for other tools: XML under any other extension.
    files->pushAnswer(path("copy.graph"));
    ASSERT_TRUE(host().runCommand(ID_FILE_EXPORT));
    EXPECT_TRUE(isXml(path("copy.graph")));
    EXPECT_EQ(doc().pathName(), path("in.bx"));
    EXPECT_TRUE(doc().isModified());
}

// The file type chosen in the save dialog completes a name typed without an extension, as the
// system's save dialog does: with the type's extension when it names one, else the default; an
// extension the user typed stays, and Save still refuses one that Open cannot read.
TEST_F(SavedFiles, TheChosenFileTypeCompletesANameWithoutExtension)
{
    enum Form { Xml, Text, Refused };
    // The filter completes a name only if it has no extension: "e1" with *.bx becomes e1.bx. "All
    // Files" names none, so Export falls back to xml and Save As to bxx. "e7.data" stays as typed,
    // and "e8.BX" is written as text, so case does not matter.
    const struct {
        int command;
        const char* typed;
        const char* filter;
        const char* written;
        Form form;
    } rows[] = {
        {ID_FILE_EXPORT, "e1", "Brellix Files (*.bx)", "e1.bx", Text},
        {ID_FILE_EXPORT, "e2.", "Brellix Files (*.bx)", "e2.bx", Text},
        {ID_FILE_EXPORT, "e3", "Brellix Files (*.bxx)", "e3.bxx", Xml},
        {ID_FILE_EXPORT, "e4", "XML Files (*.xml)", "e4.xml", Xml},
        {ID_FILE_EXPORT, "e5", "All Files (*)", "e5.xml", Xml},
        {ID_FILE_EXPORT, "e6.xml", "Brellix Files (*.bx)", "e6.xml", Xml},
        {ID_FILE_EXPORT, "e7.data", "Brellix Files (*.bx)", "e7.data", Xml},
        {ID_FILE_EXPORT, "e8.BX", "XML Files (*.xml)", "e8.BX", Text},
        {platform::ID_FILE_SAVE_AS, "s1", "Brellix Files (*.bxx)", "s1.bxx", Xml},
        {platform::ID_FILE_SAVE_AS, "s2.", "All Files (*)", "s2.bxx", Xml},
        {platform::ID_FILE_SAVE_AS, "s3.bx", "All Files (*)", "s3.bx", Text},
        {platform::ID_FILE_SAVE_AS, "s4.txt", "Brellix Files (*.bxx)", "s4.txt", Refused},
    };
    prepare("in.bx");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        messages->clear();
        // Set again for each row, since a successful Save As clears it.
        doc().setModifiedFlag();
        files->pushAnswer(path(row.typed), QString::fromLatin1(row.filter));
        host().runCommand(row.command);
        const QString written = path(row.written);
        if (row.form == Refused) {
            EXPECT_FALSE(QFile::exists(written));
            // Compares the whole list, so a second error would fail as well as a missing one.
            EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Can only save .bxx, .bx or .xml files")});
            continue;
        }
        EXPECT_TRUE(row.form == Text ? isText(written) : isXml(written)) << row.written;
        EXPECT_TRUE(messages->shown().empty());
        // Where the name was completed, as from "e2." to e2.bx, nothing may be left under the
        // typed name. For "e6.xml" both names are the same file, which must exist.
        if (QString::fromLatin1(row.typed) != row.written) {
            EXPECT_FALSE(QFile::exists(path(row.typed)));
        }
        // Only Save As moves the document to the new file, so the path is not compared for
        // exports.
        if (row.command == platform::ID_FILE_SAVE_AS) {
            EXPECT_EQ(doc().pathName(), written);
        }
    }
    // Without a choice the dialog keeps its first file type, the default one.
    files->pushAnswer(path("plain"));
    ASSERT_TRUE(host().runCommand(ID_FILE_EXPORT));
    EXPECT_TRUE(isXml(path("plain.xml")));
}

TEST_F(SavedFiles, ImportOffersEveryFormItReads)
{
    prepare("in.bx");
    // The document is modified, so Import first asks about saving; No drops the changes and lets
    // the file dialog follow.
    messages->pushAnswer(platform::MessageAnswer::No);
    files->pushAnswer(writeFile("other.bxx", kXmlGraph));
    ASSERT_TRUE(host().runCommand(ID_FILE_IMPORT));
    const platform::ScriptedFileDialogs::Asked& asked = files->asked().back();
    EXPECT_EQ(asked.kind, Kind::Open);
    // Qt separates the file types of a dialog with two semicolons.
    const QStringList filters = asked.request.filter.split(QStringLiteral(";;"));
    for (const char* filter : {"XML Files (*.xml)", "Brellix Files (*.bxx)", "Brellix Files (*.bx)", "All Files (*)"})
        EXPECT_TRUE(filters.contains(QString::fromLatin1(filter)))
            << filter << " in " << asked.request.filter.toStdString();
    EXPECT_EQ(doc().m_pGraph->edgeCount(), 1u);
    // Import takes only the content: the document keeps the path in.bx and does not become
    // other.bxx.
    EXPECT_EQ(doc().pathName(), path("in.bx"));
}

}  // namespace
