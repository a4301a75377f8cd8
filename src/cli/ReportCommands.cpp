#include "app/Application.h"
#include "base/Exceptions.h"
#include "base/ReplaceFile.h"
#include "cli/CliCommand.h"
#include "cli/CliShell.h"
#include "settings/WorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

void CopyReport(const QString& reportFolder, const QString& target) {
    if (!QDir().mkpath(target))
        throw EFCreateError(QStringLiteral("The folder \"%1\" cannot be created").arg(target));
    QDirIterator files(reportFolder, QDir::Files);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        ReplaceFileWithCopy(file.filePath(), QDir(target).filePath(file.fileName()));
    }
}

QCommandLineOption OutOption() {
    return QCommandLineOption(QStringLiteral("out"),
                              QStringLiteral("copy the report and its pictures to DIR"),
                              QStringLiteral("DIR"));
}

QCommandLineOption ShowFolderOption() {
    return QCommandLineOption(QStringLiteral("show-folder"),
                              QStringLiteral("list a folder with the report of each of its files"));
}

int RunReport(const QCommandLineParser& commandLine) {
    const QString path = commandLine.positionalArguments()[0];
    const QString out = commandLine.isSet(OutOption())
                            ? QFileInfo(commandLine.value(OutOption())).absoluteFilePath()
                            : QString();
    const bool showFolder = commandLine.isSet(ShowFolderOption());

    TCliShell shell;
    TApplication app(shell, CliLockWait);
    if (showFolder)
        app.Report.ShowFolderContents = true;
    shell.Select(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    app.ViewCycle();
    app.ReportPageLoaded();
    if (!out.isEmpty())
        CopyReport(WorkPath(QStringLiteral("report")), out);
    PrintLog(app.OperationLog.Lines());
    return app.OperationLog.ErrorsCount > 0 ? 1 : 0;
}

} // namespace

std::vector<CliCommand> ReportCommands() {
    return {
        {QStringLiteral("report"),
         QStringLiteral("Writes the report of a file or folder and prints the operation log."),
         {{QStringLiteral("PATH"), QStringLiteral("a package, a bundle, an archive or a folder")}},
         {OutOption(), ShowFolderOption()},
         RunReport},
    };
}
