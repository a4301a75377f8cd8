#pragma once

#include "ui/MainWindow.h"
#include "ui/ReportView.h"

#include "WindowTestSetup.h"

#include "TempWorkFolder.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <functional>
#include <memory>

// The help window, once the window has opened it.
inline QWidget* HelpWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"frmHelp")
            return widget;
    return nullptr;
}

// The main window over a temporary working folder, started and driven as a user would:
// controls are found by their names, and each step waits for the report it causes. A first
// start speaks English, whatever the machine's language, unless the test sets another
// default locale after making the rig.
class TWindowRig {
public:
    TWindowRig() : FWork(std::make_unique<TempWorkFolder>()) { QLocale::setDefault(QLocale::c()); }
    ~TWindowRig() { Stop(); }

    TempWorkFolder& Work() { return *FWork; }
    TfrmMain& Window() { return *FWindow; }
    int Loads() const { return FLoads; }

    // Starts the window and waits for its first report; false when it does not come. The
    // preparation runs on the window before it is shown.
    bool Start(const std::function<void(TfrmMain&)>& prepare = {}) {
        FWindow = std::make_unique<TfrmMain>();
        if (prepare)
            prepare(*FWindow);
        FLoads = 0;
        QObject::connect(FWindow.get(), &TfrmMain::reportShown, FWindow.get(), [this] { ++FLoads; });
        FWindow->show();
        FWindow->activateWindow();
        if (!QTest::qWaitForWindowExposed(FWindow.get()) || !QTest::qWaitForWindowActive(FWindow.get()))
            return false;
        return WaitForLoads(1);
    }
    // Closes the window as the user does; the working folder stays for the next start.
    void Stop() {
        if (FWindow)
            FWindow->close();
        FWindow.reset();
    }

    bool WaitForLoads(int count) {
        return QTest::qWaitFor([&] { return FLoads >= count && !FWindow->App().OperationLog.Busy; },
                               LoadTimeout) &&
               FLoads == count;
    }
    // Runs the step and waits for the one report it causes.
    template <typename Step>
    bool AndWait(Step step) {
        const int before = FLoads;
        step();
        return WaitForLoads(before + 1);
    }

    template <typename T>
    T* Control(const char* name) const {
        return FWindow->findChild<T*>(QLatin1String(name));
    }

    QString RunScript(const QString& script) {
        QString result;
        bool done = false;
        Control<TReportView>("viewHTML")->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, LoadTimeout) ? result : QStringLiteral("(no answer)");
    }

private:
    std::unique_ptr<TempWorkFolder> FWork;
    std::unique_ptr<TfrmMain> FWindow;
    int FLoads = 0;
};

// The base of a test class that drives the window: a fresh rig (not started) and a
// temporary folder for the test's files around each test function.
class TWindowTestCase : public QObject {
public:
    static void initMain() { PrepareWindowTest(); }

protected:
    // For init().
    bool MakeRigAndFiles() {
        FRig = std::make_unique<TWindowRig>();
        FFiles = std::make_unique<QTemporaryDir>();
        return FFiles->isValid();
    }
    // For cleanup(): closes the window, then removes the folder.
    void DropRigAndFiles() {
        FRig.reset();
        FFiles.reset();
    }

    std::unique_ptr<TWindowRig> FRig;
    std::unique_ptr<QTemporaryDir> FFiles;
};
