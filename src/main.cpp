#include "base/Exceptions.h"
#include "install/ArchiveLibrary.h"
#include "platform/ProcessUser.h"
#include "ui/LumoScheme.h"
#include "ui/MainWindow.h"
#include "ui/WidgetDump.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

#include <cstdio>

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

// "tarnwick PATH" (a file manager opening a package or bundle with the program): the window
// starts at that file or folder instead of the last place looked at.
void AddPathArgument(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("The file or folder to show."),
                                 QStringLiteral("[PATH]"));
}

void OpenAtPathArgument(TfrmMain& window, const QStringList& arguments) {
    if (arguments.isEmpty())
        return;
    const QString path = QFileInfo(arguments.first()).absoluteFilePath();
    if (!QFileInfo::exists(path))
        std::fprintf(stderr, "%s does not exist\n", qUtf8Printable(path));
    window.OpenAtStart(path);
}

} // namespace

int main(int argc, char* argv[]) {
    RegisterLumoScheme();
    // The web engine's sandbox does not run for the superuser.
    if (RunningAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    // The menu entry and icon the desktop shows for the window.
    QApplication::setDesktopFileName(QStringLiteral("com.brackwater.Tarnwick"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    AddPathArgument(parser);
    parser.process(application);
    try {
        LoadArchiveLibrary();
        TfrmMain window;
        OpenAtPathArgument(window, parser.positionalArguments());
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
