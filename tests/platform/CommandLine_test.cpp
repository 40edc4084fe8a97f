/*
 * Runs argument lists through parseCommandLine and checks the action, file name, printer name and
 * error text it returns. Accepted forms and rejected ones have separate tables, because a failure
 * promises an error action and a one-line message, while a success promises an empty message. The
 * usage text is checked for the forms it has to mention.
 */
#include "platform/framework/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = platform::CommandLineInfo::Action;

struct Row {
    std::vector<std::string> arguments;
    Action action;
    QString fileName;
    QString printerName;
};

TEST(CommandLine, ActionsFilesAndPrinters)
{
    // One or two dashes mean the same, but a slash starts no option: "/p" is a file name, and "/pt
    // x" fails as two file names. After "--" everything is a file name, so "-- -p" opens "-p". A
    // lone "-" is a file name too. Help leaves the file name empty even when one is given.
    const Row rows[] = {
        {{}, Action::FileNew, "", ""},
        {{"g.bxx"}, Action::FileOpen, "g.bxx", ""},
        {{"/p"}, Action::FileOpen, "/p", ""},
        {{"/pt", "x"}, Action::Error, "", ""},
        {{"-p", "g.bxx"}, Action::FilePrint, "g.bxx", ""},
        {{"--p", "g.bxx"}, Action::FilePrint, "g.bxx", ""},
        {{"-pt", "g.bxx", "LaserJet"}, Action::FilePrintTo, "g.bxx", "LaserJet"},
        {{"-pt", "my graph.bxx", "Laser Jet 4"}, Action::FilePrintTo, "my graph.bxx", "Laser Jet 4"},
        {{"--", "-p"}, Action::FileOpen, "-p", ""},
        {{"--", "--"}, Action::FileOpen, "--", ""},
        {{"-"}, Action::FileOpen, "-", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-help"}, Action::Help, "", ""},
        {{"-h", "g.bxx"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"-version"}, Action::Version, "", ""},
        {{"gr\xc3\xa4ph.bxx"}, Action::FileOpen, QString::fromUtf8("gr\xc3\xa4ph.bxx"), ""},
    };
    for (const Row& row : rows) {
        const platform::CommandLineInfo info = platform::parseCommandLine(row.arguments);
        const std::string label = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(info.action, row.action) << label;
        // For a failure nothing but the action is compared here; the message has its own test
        // below.
        if (row.action == Action::Error)
            continue;
        EXPECT_EQ(info.fileName, row.fileName) << label;
        EXPECT_EQ(info.printerName, row.printerName) << label;
        EXPECT_TRUE(info.error.isEmpty()) << label;
    }
}

TEST(CommandLine, ErrorsGiveOneLine)
{
    struct ErrorRow {
        std::vector<std::string> arguments;
        const char* fragment;
    };
    // Option names are case-sensitive. Parsing does not stop at --help, so a bad option after it
    // still turns the result into an error.
    const ErrorRow rows[] = {
        {{"-x"}, "unknown option '-x'"},
        {{"--print"}, "unknown option '--print'"},
        {{"-P", "g.bxx"}, "unknown option '-P'"},
        {{"-p"}, "option '-p' needs a file name"},
        {{"-pt"}, "option '-pt' needs a file name and a printer name"},
        {{"-pt", "g.bxx"}, "option '-pt' needs a file name and a printer name"},
        {{"a.bxx", "b.bxx"}, "too many file names"},
        {{"a.bxx", "-p", "b.bxx"}, "too many file names"},
        {{"-p", "a.bxx", "b.bxx"}, "too many file names"},
        {{"-p", "a.bxx", "-pt", "b.bxx", "Printer"}, "too many file names"},
        {{"--help", "-x"}, "unknown option '-x'"},
    };
    for (const ErrorRow& row : rows) {
        const platform::CommandLineInfo info = platform::parseCommandLine(row.arguments);
        const std::string label = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(info.action, Action::Error) << label;
        EXPECT_TRUE(info.error.startsWith("bxedit: ")) << label;
        // Matches a fragment, so the rest of the message may be reworded without touching the
        // table.
        EXPECT_TRUE(info.error.contains(QString::fromUtf8(row.fragment))) << info.error.toStdString();
        EXPECT_FALSE(info.error.contains('\n')) << label;
    }
}

TEST(CommandLine, UsageNamesEveryForm)
{
    const QString usage = platform::commandLineUsage();
    for (const char* form : {"bxedit [FILE]", "bxedit -p FILE", "bxedit -pt FILE PRINTER", "--help", "--version", "--"})
        EXPECT_TRUE(usage.contains(QString::fromLatin1(form))) << form;
}

}  // namespace
