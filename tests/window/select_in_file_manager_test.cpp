#include "ui/HtmlPanel.h"
#include "ui/ShowInFileManager.h"
#include "ui/TreePopupMenu.h"

#include "WindowRig.h"

#include "TestSessionBus.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// Ctrl+E and the tree menu's "mnSelectInExporer" in the real window, against a session bus
// of the test's own.
class TestSelectInFileManager : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void ctrlEShowsTheSelectedFolderInTheFileManager();
    void withoutAFileManagerTheMenuEntryOpensTheFolderOrSaysItCannot();

private:
    QAction* MenuEntry() const {
        return FRig->Control<TTreePopupMenu>("mnuPopup")
            ->findChild<QAction*>(QStringLiteral("mnSelectInExporer"));
    }

    std::unique_ptr<TestSessionBus> FBus;
    std::unique_ptr<TWindowRig> FRig;
    QTemporaryDir FFiles;
    QString FFolder;
};

void TestSelectInFileManager::init() {
    FBus = std::make_unique<TestSessionBus>();
    QVERIFY(!FBus->Address().isEmpty());
    TFileManagerHooks::BusAddress = FBus->Address();
    FFolder = FFiles.filePath(QStringLiteral("Мои моды"));
    QVERIFY(QDir().mkpath(FFolder));
    FRig = std::make_unique<TWindowRig>();
    QVERIFY(FRig->Start());
    QVERIFY(FRig->AndWait([this] { FRig->Window().Tree().NavigateToPath(FFolder); }));
}

void TestSelectInFileManager::cleanup() {
    FRig.reset();
    FBus.reset();
    TFileManagerHooks::BusAddress.clear();
    TFileManagerHooks::OpenFolder = nullptr;
}

void TestSelectInFileManager::ctrlEShowsTheSelectedFolderInTheFileManager() {
    QVERIFY(FBus->StartFileManager());
    const QString uri = QStringLiteral("file://") +
                        QString::fromLatin1(QUrl::toPercentEncoding(FFiles.path(), "/")) +
                        QStringLiteral("/%D0%9C%D0%BE%D0%B8%20%D0%BC%D0%BE%D0%B4%D1%8B\t");
    QTest::keyClick(FRig->Control<QTreeView>("treeFiles"), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(FBus->Calls(), QStringList{uri});

    QCOMPARE(MenuEntry()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(MenuEntry()->isVisible());
    MenuEntry()->trigger();
    QCOMPARE(FBus->Calls(), QStringList{uri});
}

void TestSelectInFileManager::withoutAFileManagerTheMenuEntryOpensTheFolderOrSaysItCannot() {
    QList<QUrl> opened;
    bool opens = true;
    TFileManagerHooks::OpenFolder = [&](const QUrl& folder) {
        opened << folder;
        return opens;
    };
    const TLocaleTexts& locale = FRig->Window().App().Locale;
    const QString failure = locale.LocaleText(QStringLiteral("rsNotShown"));
    const auto logText = [this] { return FRig->Control<THtmlPanel>("panelStat")->toPlainText(); };
    MenuEntry()->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(FFiles.path())});
    QVERIFY(!logText().contains(failure));

    opens = false;
    MenuEntry()->trigger();
    QCOMPARE(opened.size(), 2);
    QTRY_VERIFY2(logText().contains(failure), qPrintable(logText()));
    QVERIFY(logText().contains(FFolder));
}

QTEST_MAIN(TestSelectInFileManager)
#include "select_in_file_manager_test.moc"
