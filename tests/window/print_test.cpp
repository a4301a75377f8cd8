#include "app/ContentTree.h"
#include "settings/WorkFolder.h"
#include "ui/HtmlPanel.h"

#include "WindowRig.h"

#include "InstallFixtures.h"
#include "JpegReader.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// A page that is red where the margins are and green where the picture is.
QByteArray MarginPage(const TPrintOptions& print) {
    return QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0;background:#ff0000\">"
                          "<div style=\"position:absolute;left:%1px;top:%2px;width:%3px;height:%4px;"
                          "background:#00ff00\"></div></body></html>")
        .arg(print.MarginL)
        .arg(print.MarginT)
        .arg(print.Width)
        .arg(print.Height)
        .toUtf8();
}

} // namespace

// Saving the report shown as a picture, from the window.
class TestPrint : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void thePictureIsThePageWithoutItsMargins_data();
    void thePictureIsThePageWithoutItsMargins();
    void ctrlPSavesThePictureNextToTheItemAndLogsIt();
    void printingPutsNoOtherWindowOnTheScreen();

private:
    // Runs the step and waits until the print it starts has ended.
    bool PrintAndWait(const std::function<void()>& step, const QString& picture);

    std::unique_ptr<TWindowRig> FRig;
    QTemporaryDir FFolder;
};

void TestPrint::init() {
    FRig = std::make_unique<TWindowRig>();
    QVERIFY(FRig->Start());
}

void TestPrint::cleanup() {
    FRig.reset();
}

bool TestPrint::PrintAndWait(const std::function<void()>& step, const QString& picture) {
    QFile::remove(picture);
    step();
    return QTest::qWaitFor(
        [&] { return QFileInfo::exists(picture) && !FRig->Window().App().OperationLog.Busy; }, LoadTimeout);
}

void TestPrint::thePictureIsThePageWithoutItsMargins_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("margins");
    QTest::newRow("no margins") << 200 << 120 << QList<int>{0, 0, 0, 0};
    QTest::newRow("left, right, top, bottom") << 200 << 120 << QList<int>{10, 20, 30, 40};
    QTest::newRow("right and bottom only") << 160 << 240 << QList<int>{0, 50, 0, 26};
}

void TestPrint::thePictureIsThePageWithoutItsMargins() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, margins);
    TPrintOptions print;
    print.Width = width;
    print.Height = height;
    print.MarginL = margins[0];
    print.MarginR = margins[1];
    print.MarginT = margins[2];
    print.MarginB = margins[3];
    TApplication& app = FRig->Window().App();
    app.Options.SetPrintOptions(print);
    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(FFolder.path()); }));
    QVERIFY(FRig->Work().Write(QStringLiteral("report/report.htm"), MarginPage(print)));

    const QString picture =
        QDir(FFolder.path()).filePath(QFileInfo(FFolder.path()).fileName() + QStringLiteral(".jpg"));
    auto* menuEntry = FRig->Control<QAction>("mnPrintToFile");
    QVERIFY(menuEntry && menuEntry->isVisible());
    QVERIFY(PrintAndWait([&] { menuEntry->trigger(); }, picture));

    const std::optional<JpegPicture> jpeg = ReadJpeg(picture);
    QVERIFY(jpeg);
    QCOMPARE(jpeg->Width, width);
    QCOMPARE(jpeg->Height, height);
    QVERIFY(!jpeg->Progressive);
    QVERIFY(jpeg->Tables == JpegTablesAt(90));
    // Red at any edge would be a margin left in the picture.
    for (const QPoint at : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1),
                            QPoint(width - 1, height - 1), QPoint(width / 2, height / 2)})
        QVERIFY2(NearColour(jpeg->Pixel(at.x(), at.y()), 0x00FF00, 40),
                 qPrintable(QStringLiteral("(%1, %2) is %3")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(jpeg->Pixel(at.x(), at.y()), 6, 16, QLatin1Char('0'))));
}

void TestPrint::ctrlPSavesThePictureNextToTheItemAndLogsIt() {
    const QString folder = QDir(FFolder.path()).filePath(QStringLiteral("items"));
    QVERIFY(QDir().mkpath(folder));
    const QString package = QDir(folder).filePath(QStringLiteral("shirt.package"));
    QFile file(package);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ChairPackage()) > 0);
    file.close();
    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(package); }));

    const QString picture = QDir(folder).filePath(QStringLiteral("shirt.jpg"));
    QVERIFY(PrintAndWait([&] { QTest::keyClick(&FRig->Window(), Qt::Key_P, Qt::ControlModifier); }, picture));
    const std::optional<JpegPicture> jpeg = ReadJpeg(picture);
    QVERIFY(jpeg);
    QCOMPARE(jpeg->Width, 800);
    QCOMPARE(jpeg->Height, 600);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("shirt.jpg"), QStringLiteral("shirt.package")}));
    const QString log = FRig->Control<THtmlPanel>("panelStat")->toPlainText();
    QVERIFY2(log.contains(picture), qPrintable(log));
    QCOMPARE(FRig->Window().App().OperationLog.ErrorsCount, 0);
}

void TestPrint::printingPutsNoOtherWindowOnTheScreen() {
    const auto shownWindows = [] {
        QList<QWindow*> shown;
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible())
                shown << window;
        return shown;
    };
    const QList<QWindow*> before = shownWindows();
    QCOMPARE(before, QList<QWindow*>{FRig->Window().windowHandle()});
    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(FFolder.path()); }));
    const QString picture =
        QDir(FFolder.path()).filePath(QFileInfo(FFolder.path()).fileName() + QStringLiteral(".jpg"));
    // The first print makes the off-screen view, the second uses it again.
    for (int print = 0; print < 2; ++print) {
        QVERIFY(
            PrintAndWait([&] { QTest::keyClick(&FRig->Window(), Qt::Key_P, Qt::ControlModifier); }, picture));
        QCOMPARE(shownWindows(), before);
        for (const QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(widget == &FRig->Window() || !widget->isVisible(), qPrintable(widget->objectName()));
    }
}

QTEST_MAIN(TestPrint)
#include "print_test.moc"
