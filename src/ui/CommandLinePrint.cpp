#include "ui/CommandLinePrint.h"

#include "app/Application.h"
#include "app/HeadlessShell.h"
#include "app/PrintCommand.h"
#include "settings/WorkFolder.h"
#include "ui/ReportPrinter.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <chrono>
#include <cstdio>

namespace {

// A window or command using the working folder is waited for as long as a command does.
constexpr std::chrono::seconds PrintLockWait{30};

void PrintFailure(const QString& path, const Exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", qUtf8Printable(path), qUtf8Printable(error.ClassName()),
                 qUtf8Printable(error.Message()));
}

// Prints the report of one path; false when no picture was written.
bool PrintReportOf(TApplication& app, THeadlessShell& shell, TReportPrinter& printer, const QString& path,
                   const TPrintOptions& options) {
    const QString shown = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo::exists(shown)) {
        PrintFailure(path, EPrintError(QStringLiteral("There is no file or folder \"%1\"").arg(shown)));
        return false;
    }
    shell.Select(shown);
    app.ViewCycle();
    app.ReportPageLoaded();
    const std::optional<TPrintPlan> plan = StartPrintCommand(app, shown, options);
    if (!plan) {
        PrintFailure(path, EPrintError(QStringLiteral("The picture's size cannot be printed: %1 by %2 pixels")
                                           .arg(options.Width)
                                           .arg(options.Height)));
        return false;
    }
    bool written = false;
    QEventLoop loop;
    const QMetaObject::Connection done = QObject::connect(
        &printer, &TReportPrinter::printed, &loop, [&](const TPrintPlan& printed, const Exception* failure) {
            EndPrintCommand(app, shown, printed, failure);
            if (failure)
                PrintFailure(path, *failure);
            else
                std::printf("%s\n", qUtf8Printable(printed.FileName));
            written = !failure;
            loop.quit();
        });
    printer.Print(QUrl::fromLocalFile(WorkPath(QStringLiteral("report/report.htm"))), *plan);
    loop.exec();
    QObject::disconnect(done);
    std::fflush(stdout);
    return written;
}

} // namespace

int PrintReportsOf(const QStringList& paths, const QString& toFolder) {
    THeadlessShell shell;
    TApplication app(shell, PrintLockWait);
    TPrintOptions options = app.Options.Values().Print;
    if (!toFolder.isEmpty()) {
        options.PrintToCurrentDir = false;
        options.PrintTo = QFileInfo(toFolder).absoluteFilePath();
        if (!QDir().mkpath(options.PrintTo)) {
            PrintFailure(toFolder,
                         EPrintError(QStringLiteral("The folder \"%1\" cannot be made").arg(toFolder)));
            return 1;
        }
    }
    TReportPrinter printer;
    bool failed = false;
    for (const QString& path : paths)
        failed = !PrintReportOf(app, shell, printer, path, options) || failed;
    return failed ? 1 : 0;
}
