#include "base/Exceptions.h"
#include "install/ArchiveLibrary.h"
#include "platform/ProcessUser.h"
#include "ui/LumoScheme.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QMessageBox>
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

// With TARNWICK_SCREENSHOT set (a machine without a screen), the window is saved as a
// picture once its first report has been shown, and the program ends.
void SaveScreenshotWhenShown(TfrmMain& window, const QString& fileName) {
    QObject::connect(
        &window, &TfrmMain::reportShown, &window,
        [&window, fileName] {
            QTimer::singleShot(1500, &window, [&window, fileName] {
                const QPixmap picture = window.grab();
                const bool saved = picture.save(fileName);
                std::fprintf(stderr, saved ? "Saved %s\n" : "Cannot save %s\n", qUtf8Printable(fileName));
                window.close();
            });
        },
        Qt::SingleShotConnection);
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
    try {
        LoadArchiveLibrary();
        TfrmMain window;
        const QString screenshot = qEnvironmentVariable("TARNWICK_SCREENSHOT");
        if (!screenshot.isEmpty())
            SaveScreenshotWhenShown(window, screenshot);
        window.show();
        return QApplication::exec();
    } catch (const Exception& error) {
        return StartUpFailed(error);
    }
}
