#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

// Thrown for wrong command-line use; printed with the usage text.
struct CliUsageError {
    QString Message;
};

// A positional argument; the optional ones follow the required ones. The last one may
// be repeated: "FILE...".
struct CliArgument {
    QString Name;
    QString Description;
    bool Optional = false;
    bool Repeated = false;

    // "NAME", "NAME..."
    QString Syntax() const;
};

// One command of tarnwick-cli: its arguments and options, and what it runs with them read.
// Run finds exactly the required arguments and at most the optional ones in the parser,
// and any number after the first of a repeated one.
struct CliCommand {
    QString Name;
    QString Description;
    std::vector<CliArgument> Arguments;
    QList<QCommandLineOption> Options;
    std::function<int(const QCommandLineParser& commandLine)> Run;

    // "NAME ARG [OPTIONAL] [--option VALUE] [--flag]"
    QString Usage() const;
    // The usage, the description and a line for each argument and option.
    QString Help() const;
};

// -h and --help, which every command takes.
QCommandLineOption HelpOption();
// An option's name as it is written: "-h", "--mods".
QString DashedName(const QString& name);

// Reads the arguments after the command's name and runs it: 0 or 1 as the command returns
// (1 with "ClassName: message" on standard error when it throws), 2 with the message and
// the usage on standard error for wrong use. --help prints the help instead and gives 0.
int RunCommand(const CliCommand& command, const QStringList& args);

// How long a command that uses the working folder waits while another run holds it.
inline constexpr std::chrono::seconds CliLockWait{30};

// Output of the commands: UTF-8 on standard output and standard error.
void PrintOut(const QString& text);
void PrintErr(const QString& text);
void WriteOut(const QByteArray& bytes);
// The operation log's lines as plain text, one a line, leaving out empty ones; on standard
// error with toError.
void PrintLog(const QStringList& lines, bool toError = false);

std::vector<CliCommand> PackageCommands();
std::vector<CliCommand> GameCommands();
std::vector<CliCommand> ResourceCommands();
std::vector<CliCommand> BundleCommands();
std::vector<CliCommand> ReportCommands();
std::vector<CliCommand> InstallCommands();
std::vector<CliCommand> EditCommands();
std::vector<CliCommand> JournalCommands();
std::vector<CliCommand> CollectionCommands();
