#include "app/Application.h"
#include "app/HeadlessShell.h"
#include "base/Exceptions.h"
#include "base/ReplaceFile.h"
#include "cli/CliCommand.h"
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

int RunReport(const QStringList& args) {
    QString path;
    QString out;
    bool showFolder = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--out"))
            out = QFileInfo(RequireArg(args, ++i, QStringLiteral("DIR"))).absoluteFilePath();
        else if (args[i] == QStringLiteral("--show-folder"))
            showFolder = true;
        else if (path.isEmpty())
            path = args[i];
        else
            throw CliUsageError{QStringLiteral("unexpected argument ") + args[i]};
    }
    if (path.isEmpty())
        throw CliUsageError{QStringLiteral("missing PATH")};

    THeadlessShell shell;
    TApplication app(shell, CliLockWait);
    if (showFolder)
        app.Report.ShowFolderContents = true;
    shell.Select(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    app.ViewCycle();
    app.ReportPageLoaded();
    if (!out.isEmpty())
        CopyReport(WorkPath(QStringLiteral("report")), out);
    PrintLog(app.OperationLog.Lines());
    return 0;
}

} // namespace

std::vector<CliCommand> ReportCommands() {
    return {
        {QStringLiteral("report"), QStringLiteral("report PATH [--out DIR] [--show-folder]"), RunReport},
    };
}
