#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

// Thrown for wrong command-line use; printed with the usage text.
struct CliUsageError {
    QString Message;
};

struct CliCommand {
    QString Name;
    QString Usage;
    std::function<int(const QStringList& args)> Run;
};

// How long a command that uses the working folder waits while another run holds it.
inline constexpr std::chrono::seconds CliLockWait{30};

// Output of the commands: UTF-8 on standard output and standard error.
void PrintOut(const QString& text);
void PrintErr(const QString& text);
void WriteOut(const QByteArray& bytes);
// The operation log's lines as plain text, one a line, leaving out empty ones.
void PrintLog(const QStringList& lines);
// The argument at index, or a usage error naming what is missing.
QString RequireArg(const QStringList& args, int index, const QString& what);

std::vector<CliCommand> PackageCommands();
std::vector<CliCommand> ResourceCommands();
std::vector<CliCommand> BundleCommands();
std::vector<CliCommand> ReportCommands();
std::vector<CliCommand> InstallCommands();
