/*
 * Turns the argument list into one action with its file and printer names. parseCommandLine walks
 * the arguments once, from left to right; switchName tells switches from file names, and the first
 * error returns at once through failure(). Help and version are only noted on the way and decided
 * after the last argument.
 */
#include "platform/framework/CommandLine.h"

#include <QFile>

namespace platform {
namespace {

using Action = CommandLineInfo::Action;

// Builds a new result, so no file name parsed before the error reaches the caller.
CommandLineInfo failure(const QString& text)
{
    CommandLineInfo info;
    info.action = Action::Error;
    info.error = QStringLiteral("bxedit: ") + text + QStringLiteral(" (see bxedit --help)");
    return info;
}

QString decode(const std::string& argument)
{
    return QFile::decodeName(QByteArray::fromStdString(argument));
}

// "-x" or "--x" gives "x"; anything else is not a switch.
bool switchName(const std::string& argument, std::string& name)
{
    // A lone "-" is too short for a switch and so counts as a file name.
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    name = argument.substr(argument[1] == '-' ? 2 : 1);
    return !name.empty();
}

}  // namespace

CommandLineInfo parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineInfo info;
    bool help = false;
    bool version = false;
    bool switchesEnded = false;
    int files = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name;
        if (!switchesEnded && argument == "--") {
            switchesEnded = true;
            continue;
        }
        if (switchesEnded || !switchName(argument, name)) {
            // One file at most: a second name fails, and so does a name after a print switch,
            // which has already taken its own.
            if (++files > 1 || info.action == Action::FilePrint || info.action == Action::FilePrintTo)
                return failure(QStringLiteral("too many file names"));
            info.action = Action::FileOpen;
            info.fileName = decode(argument);
            continue;
        }
        if (name == "help" || name == "h") {
            help = true;
        } else if (name == "version") {
            version = true;
        } else if (name == "p" || name == "pt") {
            const bool printTo = name == "pt";
            const std::size_t needed = printTo ? 2 : 1;
            // Counts what follows the switch: for "-pt a.bx" that is 2 - 0 - 1 = 1, less than the
            // 2 needed. It cannot wrap, as i is below the size.
            if (arguments.size() - i - 1 < needed)
                return failure(QStringLiteral("option '%1' needs %2")
                                   .arg(QString::fromStdString(argument),
                                        printTo ? QStringLiteral("a file name and a printer name")
                                                : QStringLiteral("a file name")));
            if (files > 0 || info.action == Action::FilePrint || info.action == Action::FilePrintTo)
                return failure(QStringLiteral("too many file names"));
            info.action = printTo ? Action::FilePrintTo : Action::FilePrint;
            // The next argument is taken as it stands, so "-p -h" prints a file named "-h"; ++i
            // keeps the loop from reading it again.
            info.fileName = decode(arguments[++i]);
            if (printTo)
                info.printerName = QString::fromStdString(arguments[++i]);
        } else {
            return failure(QStringLiteral("unknown option '%1'").arg(QString::fromStdString(argument)));
        }
    }
    // Decided after the loop, so a bad argument wins over --help, and help wins over version. The
    // fresh result drops any file name.
    if (help || version) {
        CommandLineInfo answer;
        answer.action = help ? Action::Help : Action::Version;
        return answer;
    }
    return info;
}

QString commandLineUsage()
{
    return QStringLiteral(
        "Usage: bxedit [FILE]\n"
        "       bxedit -p FILE\n"
        "       bxedit -pt FILE PRINTER\n"
        "Edits the graph space FILE (.bxx, .bx or .xml), or a new space without one.\n"
        "\n"
        "  -p FILE             print FILE on the default printer, then exit\n"
        "  -pt FILE PRINTER    print FILE on PRINTER, then exit\n"
        "  --help              show this help and exit\n"
        "  --version           show the version and exit\n"
        "  --                  read every following argument as a file name\n");
}

}  // namespace platform
