#include "base/Exceptions.h"
#include "install/ArchiveLibrary.h"
#include "platform/ProcessUser.h"
#include "settings/WorkFolder.h"
#include "ui/CommandLinePrint.h"
#include "ui/LumoScheme.h"
#include "ui/MainWindow.h"
#include "ui/WidgetDump.h"
#include "ui/WindowChannel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Start-up errors go to standard error and into a message box; no window is shown.
int StartUpFailed(const Exception& error) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(error.Message()));
    QMessageBox::critical(nullptr, QStringLiteral("Tarnwick"), error.Message());
    return 1;
}

// With TARNWICK_SCREENSHOT or TARNWICK_WIDGETS set (a machine without a screen, a check
// of the window), the window is saved as a picture and its controls are described once its
// first report has been shown, and the program ends.
void RecordWhenShown(TfrmMain& window, const QString& screenshot, const QString& widgets) {
    QObject::connect(
        &window, &TfrmMain::reportShown, &window,
        [&window, screenshot, widgets] {
            QTimer::singleShot(1500, &window, [&window, screenshot, widgets] {
                if (!screenshot.isEmpty()) {
                    const bool saved = window.grab().save(screenshot);
                    std::fprintf(stderr, saved ? "Saved %s\n" : "Cannot save %s\n",
                                 qUtf8Printable(screenshot));
                }
                if (!widgets.isEmpty()) {
                    QSaveFile file(widgets);
                    const bool saved = file.open(QIODevice::WriteOnly) &&
                                       file.write(DescribeControls(window)) >= 0 && file.commit();
                    std::fprintf(stderr, saved ? "Saved %s\n" : "Cannot save %s\n", qUtf8Printable(widgets));
                }
                window.close();
            });
        },
        Qt::SingleShotConnection);
}

const QCommandLineOption
    PrintOption(QStringLiteral("print"),
                QStringLiteral("save the report of each PATH as a JPEG picture, without the "
                               "window, with the stored print options"));
const QCommandLineOption ToOption(QStringLiteral("to"),
                                  QStringLiteral("with --print: save the pictures in DIR"),
                                  QStringLiteral("DIR"));

// Printing, the usage and the version need no screen: they run offscreen unless a
// platform is chosen.
void RunOffscreenWithoutWindow(int argc, char* argv[]) {
    const char* const windowless[] = {"--print", "--to", "--help", "-h", "--help-all", "--version", "-v"};
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        for (const char* option : windowless)
            if (std::strcmp(argv[i], option) == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The arguments Qt leaves; on wrong usage the error and the usage go to standard error.
bool ParseCommandLine(QCommandLineParser& commandLine) {
    commandLine.setApplicationDescription(
        QStringLiteral("Browses, reports and installs The Sims 3 content."));
    commandLine.addHelpOption();
    commandLine.addVersionOption();
    commandLine.addOption(PrintOption);
    commandLine.addOption(ToOption);
    commandLine.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("a file or folder"),
                                      QStringLiteral("[PATH...]"));
    QString error;
    if (!commandLine.parse(QApplication::arguments()))
        error = commandLine.errorText();
    else if (commandLine.isSet(ToOption) && !commandLine.isSet(PrintOption))
        error = QStringLiteral("--to is used with --print");
    else if (commandLine.isSet(PrintOption) && commandLine.positionalArguments().isEmpty())
        error = QStringLiteral("--print needs at least one PATH");
    if (error.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n\n%s", qUtf8Printable(error), qUtf8Printable(commandLine.helpText()));
    return false;
}

// "tarnwick PATH" (a file manager opening a package or bundle with the program): the path
// the window starts at instead of the last place looked at; empty without one.
QString StartPath(const QStringList& arguments) {
    if (arguments.isEmpty())
        return {};
    const QString path = QFileInfo(arguments.first()).absoluteFilePath();
    if (!QFileInfo::exists(path))
        std::fprintf(stderr, "%s does not exist\n", qUtf8Printable(path));
    return path;
}

} // namespace

int main(int argc, char* argv[]) {
    RegisterLumoScheme();
    // The web engine's sandbox does not run for the superuser.
    if (RunningAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    RunOffscreenWithoutWindow(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    // The menu entry and icon the desktop shows for the window.
    QApplication::setDesktopFileName(QStringLiteral("com.brackwater.Tarnwick"));
    QCommandLineParser commandLine;
    if (!ParseCommandLine(commandLine))
        return 2;
    if (commandLine.isSet(QStringLiteral("help")))
        commandLine.showHelp();
    if (commandLine.isSet(QStringLiteral("version")))
        commandLine.showVersion();
    if (commandLine.isSet(PrintOption)) {
        try {
            return PrintReportsOf(commandLine.positionalArguments(), commandLine.value(ToOption));
        } catch (const Exception& error) {
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(error.ClassName()),
                         qUtf8Printable(error.Message()));
            return 1;
        }
    }
    try {
        const QString startPath = StartPath(commandLine.positionalArguments());
        // A window already open on the working folder shows the path instead.
        if (TWindowChannel::SendToOpenWindow(WorkFolder(), startPath))
            return 0;
        LoadArchiveLibrary();
        TfrmMain window;
        if (!startPath.isEmpty())
            window.OpenAtStart(startPath);
        const QString screenshot = qEnvironmentVariable("TARNWICK_SCREENSHOT");
        const QString widgets = qEnvironmentVariable("TARNWICK_WIDGETS");
        if (!screenshot.isEmpty() || !widgets.isEmpty())
            RecordWhenShown(window, screenshot, widgets);
        window.show();
        return QApplication::exec();
    } catch (const Exception& error) {
        return StartUpFailed(error);
    }
}
