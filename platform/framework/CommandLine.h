// The program's command line: bxedit [FILE], bxedit -p FILE, bxedit -pt FILE PRINTER.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace platform {

struct CommandLineInfo {
    enum class Action { FileNew, FileOpen, FilePrint, FilePrintTo, Help, Version, Error };

    Action action = Action::FileNew;
    QString fileName;
    QString printerName;
    // For Error: one line for the standard error stream.
    QString error;
};

// Parses the arguments after the program name. Only '-' starts a switch ("/p" is a path); a switch
// takes one or two dashes; "--" ends the switches. Paths are decoded as the file system names them.
CommandLineInfo parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
QString commandLineUsage();

}  // namespace platform
