#include "app/ContentTree.h"
#include "settings/WorkFolder.h"
#include "ui/TreeModel.h"

#include "WindowRig.h"

#include "PackageBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QWebEngineView>

namespace {

int VisibleWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() && widget->isWindow() ? 1 : 0;
    return count;
}

// The page the help window shows, as "LANGUAGE/PAGE".
QString HelpPage(QWidget* help) {
    const QString path = help->findChild<QWebEngineView*>(QStringLiteral("viewHelp"))->url().toLocalFile();
    return path.section(u'/', -2);
}

} // namespace

// The help window, opened from the title strip and the keyboard, over the shipped help pages.
class TestHelpWindow : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void theButtonAndCtrlF1OpenTheStartPageInOneWindow();
    void theStartPageFollowsTheLanguage();
    void theOpenHelpFollowsALanguageSwitch();
    void missingPagesOpenNothing();
    void theHelpClosesWithTheWindow();
    void aPathToOpenIsSelectedInsteadOfTheLastPlace();

private:
    bool Start() { return FRig->Start(); }
    void PressCtrlF1() {
        FRig->Window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&FRig->Window()));
        QTest::keyClick(&FRig->Window(), Qt::Key_F1, Qt::ControlModifier);
    }

    std::unique_ptr<TWindowRig> FRig;
};

void TestHelpWindow::init() {
    FRig = std::make_unique<TWindowRig>();
}

void TestHelpWindow::cleanup() {
    FRig.reset();
    delete HelpWindow();
}

void TestHelpWindow::theButtonAndCtrlF1OpenTheStartPageInOneWindow() {
    QVERIFY(Start());
    QVERIFY(!HelpWindow());
    auto* button = FRig->Control<QToolButton>("navMainHelp");
    QVERIFY(button->isEnabled());
    button->click();
    QPointer<QWidget> help = HelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(HelpPage(help), QStringLiteral("en/index.html"), LoadTimeout);
    // The caption is the page's title, once the page has loaded.
    QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Tarnwick help"), LoadTimeout);

    help->close();
    PressCtrlF1();
    QVERIFY(help->isVisible());
    QCOMPARE(HelpWindow(), help.data());
    QCOMPARE(HelpPage(help), QStringLiteral("en/index.html"));
}

void TestHelpWindow::theStartPageFollowsTheLanguage() {
    QVERIFY(Start());
    auto* locale = FRig->Control<QComboBox>("lstLocale");
    const struct {
        int Locale;
        const char* Page;
        const char* Title;
    } cases[] = {
        {18, "ru/index.html", "Справка Tarnwick"},  // Russian
        {8, "de/index.html", "Tarnwick-Hilfe"},     // German
        {20, "es/index.html", "Ayuda de Tarnwick"}, // Spanish of Mexico takes the language's pages
        {11, "en/index.html", "Tarnwick help"},     // no Italian pages
        {0, "en/index.html", "Tarnwick help"},
    };
    for (const auto& c : cases) {
        QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(c.Locale); }));
        PressCtrlF1();
        QWidget* help = HelpWindow();
        QVERIFY(help);
        QTRY_COMPARE_WITH_TIMEOUT(HelpPage(help), QLatin1String(c.Page), LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QString::fromUtf8(c.Title), LoadTimeout);
    }
}

// The help on the screen shows its page again in the language chosen, or in English when the
// help lacks it, at the same place; a closed help stays closed.
void TestHelpWindow::theOpenHelpFollowsALanguageSwitch() {
    QVERIFY(Start());
    auto* locale = FRig->Control<QComboBox>("lstLocale");
    FRig->Control<QToolButton>("navMainHelp")->click();
    QPointer<QWidget> help = HelpWindow();
    QVERIFY(help && help->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(HelpPage(help), QStringLiteral("en/index.html"), LoadTimeout);
    const struct {
        int Locale;
        const char* Page;
        const char* Title;
    } cases[] = {
        {18, "ru/index.html", "Справка Tarnwick"},
        {11, "en/index.html", "Tarnwick help"}, // no Italian pages
        {8, "de/index.html", "Tarnwick-Hilfe"},
    };
    for (const auto& c : cases) {
        QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(c.Locale); }));
        QTRY_COMPARE_WITH_TIMEOUT(HelpPage(help), QLatin1String(c.Page), LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QString::fromUtf8(c.Title), LoadTimeout);
    }
    QCOMPARE(HelpWindow(), help.data());

    // Another page, at an anchor, stays that page at that anchor.
    auto* view = help->findChild<QWebEngineView*>(QStringLiteral("viewHelp"));
    QUrl anchored = view->url().resolved(QUrl(QStringLiteral("game-folders.html")));
    anchored.setFragment(QStringLiteral("work"));
    view->load(anchored);
    QTRY_COMPARE_WITH_TIMEOUT(HelpPage(help), QStringLiteral("de/game-folders.html"), LoadTimeout);
    QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(19); }));
    QTRY_COMPARE_WITH_TIMEOUT(HelpPage(help), QStringLiteral("es/game-folders.html"), LoadTimeout);
    QCOMPARE(view->url().fragment(), QStringLiteral("work"));

    help->close();
    QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(18); }));
    QTest::qWait(200);
    QVERIFY(!help->isVisible());
    QCOMPARE(HelpPage(help), QStringLiteral("es/game-folders.html"));
}

void TestHelpWindow::missingPagesOpenNothing() {
    QVERIFY(Start());
    QVERIFY(QDir(WorkPath(QStringLiteral("data/help"))).removeRecursively());
    FRig->Control<QToolButton>("navMainHelp")->click();
    PressCtrlF1();
    QTest::qWait(200);
    // No help window and no message.
    QVERIFY(!HelpWindow());
    QCOMPARE(VisibleWindows(), 1);
}

void TestHelpWindow::theHelpClosesWithTheWindow() {
    QVERIFY(Start());
    FRig->Control<QToolButton>("navMainHelp")->click();
    QPointer<QWidget> help = HelpWindow();
    QVERIFY(help && help->isVisible());
    FRig->Window().close();
    QVERIFY(!help->isVisible());
    QCOMPARE(VisibleWindows(), 0);
    FRig->Stop();
    QVERIFY(!help);
}

void TestHelpWindow::aPathToOpenIsSelectedInsteadOfTheLastPlace() {
    QTemporaryDir files;
    const QString last = files.filePath(QStringLiteral("Mods"));
    const QString file = files.filePath(QStringLiteral("Downloads/hair.package"));
    QVERIFY(QDir().mkpath(last) && QDir().mkpath(files.filePath(QStringLiteral("Downloads"))));
    QVERIFY(WriteFile(file, "not a package"));
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"),
                               "[Common]\r\nLastPath=\"" + last.toUtf8() + "\"\r\n"));

    QVERIFY(FRig->Start([&](TfrmMain& window) { window.OpenAtStart(file); }));
    QCOMPARE(FRig->Window().Tree().SelectedPath(), file);
    QCOMPARE(TTreeModel::NodeOf(FRig->Control<QTreeView>("treeFiles")->currentIndex()),
             FRig->Window().Tree().Selected());
    // Without a path the window goes back to the last place.
    FRig->Stop();
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"),
                               "[Common]\r\nLastPath=\"" + last.toUtf8() + "\"\r\n"));
    QVERIFY(Start());
    QCOMPARE(FRig->Window().Tree().SelectedPath(), last);
}

QTEST_MAIN(TestHelpWindow)
#include "help_window_test.moc"
