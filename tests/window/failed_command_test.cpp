#include "WindowRig.h"

#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"

#include "app/InstallPlaces.h"
#include "install/ModsFolder.h"
#include "status/OperationLog.h"
#include "ui/LogPanel.h"
#include "ui/StatusBar.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

// An install link into a Mods folder the game would not load: the report shows what to do,
// the log keeps the failed command as its own block with the error counted, its long line
// wrapped, and the page's links set the folder up, after which the install goes through, or
// make the user folder's Mods the install target.
class TestFailedCommand : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(MakeRigAndFiles()); }
    void cleanup() { DropRigAndFiles(); }

    void anInstallIntoAModsFolderNotSetUpShowsWhatToDoAndSetUpLetsItThrough();
    void theUserFolderLinkChoosesItsModsInTheOptions();

private:
    // Starts the window on the package with the game of the prefix.
    bool StartAt(const QString& package, const FakeWinePrefix& prefix) {
        const TGameFolders game = prefix.GameFolders();
        return FRig->Start([&](TfrmMain& window) {
            window.App().FindGameFolders = [game] { return game; };
            window.OpenAtStart(package);
        });
    }
    bool Click(const QString& selector) {
        return FRig->AndWait([&] {
            FRig->RunScript(QStringLiteral("document.querySelector('%1').click(); 'clicked'").arg(selector));
        });
    }
    QString Kind() {
        return FRig->RunScript(QStringLiteral("document.querySelector('.kind-badge').dataset.kind"));
    }
    TLogPanel* Log() const { return FRig->Control<TLogPanel>("panelStat"); }
    QString Counters() const { return FRig->Control<TStatusBar>("barStatus")->Counters(); }
    // The Mods folder the options install into; made not set up, as on a new player's machine.
    QString ModsNotSetUp() {
        const QString mods = GameModsFolderOf(OptionsInstallPlace(FRig->Window().App())).Mods;
        QFile::remove(mods + QStringLiteral("Resource.cfg"));
        return mods;
    }
};

void TestFailedCommand::anInstallIntoAModsFolderNotSetUpShowsWhatToDoAndSetUpLetsItThrough() {
    FakeWinePrefix prefix;
    const QString package = FFiles->filePath(QStringLiteral("chair.package"));
    QVERIFY(WriteFile(package, ChairPackage(1)));
    QVERIFY(StartAt(package, prefix));
    const QString mods = ModsNotSetUp();
    QVERIFY(!mods.isEmpty());
    const TLogTexts& texts = FRig->Window().App().OperationLog.Texts;

    QVERIFY(Click(QStringLiteral("a[href^=\"lumo://Pack/Inst/\"]")));
    QCOMPARE(Kind(), QStringLiteral("Failure"));
    QCOMPARE(FRig->RunScript(
                 QStringLiteral("document.querySelector('.failure-mods .place-path code').textContent")),
             mods);
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelector('.missing').dataset.missing")),
             QStringLiteral("ModsLacksResourceCfg"));
    // The command's block comes first, started as a command's; the view before it is gone.
    QStringList lines;
    for (const QString& line : Log()->toPlainText().remove(QChar::ObjectReplacementCharacter).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    QVERIFY2(lines.value(0) == texts.rsInstOp2 + QStringLiteral(" \"") + package + u'"',
             qPrintable(lines.join(u'\n')));
    QVERIFY(lines.value(1).contains(QStringLiteral("EModsFolderNotSetUp")));
    QCOMPARE(lines.value(2).trimmed(),
             texts.rsFiles + QStringLiteral(": 0, ") + texts.rsErrors + QStringLiteral(": 1"));
    QVERIFY(Counters().contains(texts.rsErrors + QStringLiteral(": 1")));
    // The long line wraps inside the panel, which grows to show it.
    QCOMPARE(Log()->horizontalScrollBar()->maximum(), 0);
    const int logical = int(FRig->Window().App().OperationLog.KeptLines().size() +
                            FRig->Window().App().OperationLog.Lines().size());
    QVERIFY2(Log()->DrawnLines() > logical, qPrintable(QString::number(Log()->DrawnLines())));
    QCOMPARE(Log()->height(), TOperationLog::PanelHeight(Log()->DrawnLines()));
    QVERIFY(InstallRig::FilesBelow(mods).isEmpty());

    QVERIFY(Click(QStringLiteral("a.cmd-setup")));
    QCOMPARE(ReadFile(mods + QStringLiteral("Resource.cfg")), StandardResourceCfg());
    QCOMPARE(Kind(), QStringLiteral("Package"));

    QVERIFY(Click(QStringLiteral("a[href^=\"lumo://Pack/Inst/\"]")));
    QCOMPARE(Kind(), QStringLiteral("Package"));
    QCOMPARE(InstallRig::FilesBelow(mods + QStringLiteral("Packages")).size(), 1);
    QVERIFY(Counters().contains(texts.rsErrors + QStringLiteral(": 0")));
}

void TestFailedCommand::theUserFolderLinkChoosesItsModsInTheOptions() {
    FakeWinePrefix prefix;
    const QString package = FFiles->filePath(QStringLiteral("chair.package"));
    QVERIFY(WriteFile(package, ChairPackage(1)));
    QVERIFY(StartAt(package, prefix));
    TApplication& app = FRig->Window().App();
    // The install folder's Mods, whatever the first start chose.
    app.Options.SetModsDir(TModsTarget::Game, {});
    ModsNotSetUp();

    QVERIFY(Click(QStringLiteral("a[href^=\"lumo://Pack/Inst/\"]")));
    QVERIFY(Click(QStringLiteral("a.cmd-docs")));
    QCOMPARE(app.Options.Values().ModsTarget, TModsTarget::Docs);
    QVERIFY(FRig->Control<QRadioButton>("rgToItem1")->isChecked());
    QCOMPARE(FRig->Control<QLineEdit>("edTo")->text(),
             prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/"));
    QCOMPARE(Kind(), QStringLiteral("Package"));

    // The user folder's Mods is not set up either: its page offers only to set it up.
    QVERIFY(QFile::remove(prefix.GameFolders().Documents + QStringLiteral("Mods/Resource.cfg")));
    QVERIFY(Click(QStringLiteral("a[href^=\"lumo://Pack/Inst/\"]")));
    QCOMPARE(Kind(), QStringLiteral("Failure"));
    QCOMPARE(FRig->RunScript(QStringLiteral("String(document.querySelector('a.cmd-docs'))")),
             QStringLiteral("null"));
}

QTEST_MAIN(TestFailedCommand)
#include "failed_command_test.moc"
