#include "WindowRig.h"

#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"

#include <QTemporaryDir>

// A folder's install link in the real web engine: the preview page first, then its
// "Install now" link writes the files it listed.
class TestInstallPreview : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void installAllShowsThePreviewAndInstallNowWritesItsFiles();
};

void TestInstallPreview::installAllShowsThePreviewAndInstallNowWritesItsFiles() {
    TWindowRig rig;
    FakeWinePrefix prefix;
    QTemporaryDir files;
    const TGameFolders game = prefix.GameFolders();
    const QString folder = files.filePath(QStringLiteral("cc"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(folder + QStringLiteral("/chair.package"), ChairPackage(1)));
    QVERIFY(WriteFile(folder + QStringLiteral("/sofa.package"), ChairPackage(2)));
    QVERIFY(rig.Start([&](TfrmMain& window) {
        window.App().FindGameFolders = [game] { return game; };
        window.OpenAtStart(folder);
    }));
    const auto click = [&](const char* selector) {
        return rig.RunScript(
            QStringLiteral("document.querySelector('%1').click(); 'clicked'").arg(QLatin1String(selector)));
    };
    const QString kind = QStringLiteral("document.querySelector('.kind-badge').dataset.kind");
    QVERIFY(rig.AndWait([&] { click("a[href^=\"lumo://Fldr/Open/\"]"); }));
    QVERIFY(rig.AndWait([&] { click("a[href^=\"lumo://Fldr/Inst/\"]"); }));
    QCOMPARE(rig.RunScript(kind), QStringLiteral("Plan"));
    QCOMPARE(
        rig.RunScript(QStringLiteral("document.querySelectorAll('.plan-row[data-change=write]').length")),
        QStringLiteral("2"));
    const QString mods = game.Documents + QStringLiteral("Mods/Packages/Objects/Comfort");
    QVERIFY(InstallRig::FilesBelow(mods).isEmpty());
    QCOMPARE(rig.RunScript(QStringLiteral("document.querySelector('a.cmd-run').textContent")),
             QStringLiteral("Install now"));

    QVERIFY(rig.AndWait([&] { click("a.cmd-run"); }));
    QCOMPARE(InstallRig::FilesBelow(mods), Sorted({HashName(ChairPackage(1)) + QStringLiteral(".package"),
                                                   HashName(ChairPackage(2)) + QStringLiteral(".package")}));
    QCOMPARE(rig.RunScript(kind), QStringLiteral("FolderShow"));
}

QTEST_MAIN(TestInstallPreview)
#include "install_preview_test.moc"
