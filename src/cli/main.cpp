// tarnwick-cli: package, report and install operations from the command line.
#include "app/ReportFolders.h"
#include "base/Exceptions.h"
#include "cli/CliCommand.h"
#include "settings/WorkFolder.h"

#include <QCoreApplication>

namespace {

std::vector<CliCommand> AllCommands() {
    std::vector<CliCommand> all;
    for (auto&& group :
         {PackageCommands(), ResourceCommands(), BundleCommands(), ReportCommands(), InstallCommands()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

void PrintUsage(const std::vector<CliCommand>& commands) {
    PrintErr(QStringLiteral("usage:"));
    for (const CliCommand& command : commands)
        PrintErr(QStringLiteral("  tarnwick-cli ") + command.Usage);
}

// Archives a report unpacked go with the command that unpacked them.
struct TTempCleanup {
    TTempCleanup() = default;
    TTempCleanup(const TTempCleanup&) = delete;
    TTempCleanup& operator=(const TTempCleanup&) = delete;
    ~TTempCleanup() {
        try {
            EmptyTempFolder(WorkPath(QStringLiteral("temp")));
        } catch (const Exception&) {
            // No working folder, so nothing was unpacked into it.
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<CliCommand> commands = AllCommands();
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintUsage(commands);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& command : commands) {
        if (command.Name != name)
            continue;
        const TTempCleanup cleanup;
        try {
            return command.Run(args);
        } catch (const CliUsageError& error) {
            PrintErr(error.Message);
            PrintErr(QStringLiteral("usage: tarnwick-cli ") + command.Usage);
            return 2;
        } catch (const std::exception&) {
            HandleCurrentException([](const Exception& error) {
                PrintErr(error.ClassName() + QStringLiteral(": ") + error.Message());
            });
            return 1;
        }
    }
    PrintErr(QStringLiteral("unknown command: ") + name);
    PrintUsage(commands);
    return 2;
}
