#include "settings/ShippedData.h"
#include "settings/WorkFolder.h"
#include "ui/OptionsPanel.h"

#include "WindowRig.h"

#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ResourceBuilders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace ResourceType;

// The report pages in the real web engine: their words and the names their script gives
// numbers come in the chosen language; the computer's page takes the player to its places.
class TestReportWords : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aGermanReportNamesThePartAndItsFlagsInGerman();
    void theComputersLinksGoToTheOptionsTheHelpAndTheModsFolder();
    void numbersStayHiddenUntilTheScriptHasPutThemIntoWords();
    void aPageWithoutItsScriptShowsTheNumbersAsTheyAre();
    void theGermanComputerPageDoesNotScrollSideways();

private:
    // A CAS part of the given type in a package of the test's folder.
    QString TattooPackage();
};

void TestReportWords::init() {
    QVERIFY(MakeRigAndFiles());
}

void TestReportWords::cleanup() {
    DropRigAndFiles();
    delete HelpWindow();
}

void TestReportWords::aGermanReportNamesThePartAndItsFlagsInGerman() {
    CaspFixture casp;
    casp.PartType = 34;
    casp.AgeGenderFlags = 0x00002020; // adult, female
    const QString file = FFiles->filePath(QStringLiteral("tattoo.package"));
    QVERIFY(WriteFile(file, BuildPackage({{CASP, 0, 0x42, BuildCasPart(casp)}})));
    QByteArray config = ReadFile(ShippedDataFolder() + QStringLiteral("/data/config.ini"));
    QVERIFY(config.contains("[Common]\n"));
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"),
                               config.replace("[Common]\n", "[Common]\nLocale=0x08\n")));
    QVERIFY(FRig->Start([&](TfrmMain& window) { window.OpenAtStart(file); }));
    QTRY_COMPARE(FRig->RunScript(QStringLiteral("document.querySelector('.kind-badge').dataset.kind")),
                 QStringLiteral("Package"));

    const TLocaleTexts& german = FRig->Window().App().Locale;
    QCOMPARE(german.LocaleText(QStringLiteral("lstPartType.Item34")), QStringLiteral("Tattoo-Motiv"));
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelector('.part-type').textContent")),
             german.LocaleText(QStringLiteral("lstPartType.Item34")));
    const QString chips = FRig->RunScript(
        QStringLiteral("Array.from(document.querySelectorAll('[data-flag-set=agegender] .chip'))"
                       ".map(c => c.textContent).join('|')"));
    QCOMPARE(chips, german.LocaleText(QStringLiteral("chAGF05.Caption")) + u'|' +
                        german.LocaleText(QStringLiteral("chAGF13.Caption")));
    const QString text = FRig->RunScript(QStringLiteral("document.body.innerText"));
    // Headings are shown in capitals.
    QVERIFY2(text.contains(german.LocaleText(QStringLiteral("Report.CasParts")), Qt::CaseInsensitive),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("CAS parts"), Qt::CaseInsensitive), qPrintable(text));
}

void TestReportWords::theComputersLinksGoToTheOptionsTheHelpAndTheModsFolder() {
    const QString mods = FFiles->filePath(QStringLiteral("Documents/The Sims 3/Mods"));
    QVERIFY(QDir().mkpath(mods));
    QVERIFY(FRig->Start([&](TfrmMain& window) {
        window.App().FindGameFolders = [&] {
            return TGameFolders{FFiles->filePath(QStringLiteral("Documents/The Sims 3/")), QString()};
        };
    }));
    // The root is the place shown at a first start.
    QCOMPARE(FRig->Window().Tree().SelectedPath(), QString());
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelector('.kind-badge').dataset.kind")),
             QStringLiteral("Computer"));

    const auto click = [&](const char* selector) {
        return FRig->RunScript(
            QStringLiteral("document.querySelector('%1').click(); 'clicked'").arg(QLatin1String(selector)));
    };
    auto* panel = FRig->Control<TOptionsPanel>("panelOptions");
    QVERIFY(!panel->IsExpanded());
    QCOMPARE(click("a[href=\"lumo://Goto/Opts/1\"]"), QStringLiteral("clicked"));
    QTRY_VERIFY(panel->IsExpanded());
    QCOMPARE(FRig->Control<QTabWidget>("pagerOptions")->currentIndex(), 1);

    QCOMPARE(click("a[href=\"lumo://Goto/Help/905\"]"), QStringLiteral("clicked"));
    QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
    QTRY_VERIFY(HelpWindow()
                    ->findChild<QWebEngineView*>(QStringLiteral("viewHelp"))
                    ->url()
                    .toLocalFile()
                    .endsWith(QStringLiteral("/en/game-folders.html")));

    QVERIFY(FRig->AndWait([&] { click("a.cmd-mods"); }));
    QCOMPARE(FRig->Window().Tree().SelectedPath(), mods);
}

QString TestReportWords::TattooPackage() {
    CaspFixture casp;
    casp.PartType = 34;
    const QString file = FFiles->filePath(QStringLiteral("tattoo.package"));
    return WriteFile(file, BuildPackage({{CASP, 0, 0x42, BuildCasPart(casp)}})) ? file : QString();
}

// A large page is drawn while it loads: until its script has run at the page's end, the
// numbers it puts into words and the sections it tidies are not shown.
void TestReportWords::numbersStayHiddenUntilTheScriptHasPutThemIntoWords() {
    QByteArray page = ReadFile(ShippedDataFolder() + QStringLiteral("/data/common.htm"));
    QVERIFY(page.contains("FinishReport();"));
    QVERIFY(FRig->Work().Write(QStringLiteral("data/common.htm"), page.replace("FinishReport();", "")));
    const QString file = TattooPackage();
    QVERIFY(FRig->Start([&](TfrmMain& window) { window.OpenAtStart(file); }));
    const auto look = [&] {
        return FRig->RunScript(
            QStringLiteral("[document.documentElement.classList.contains('labels-pending'),"
                           " getComputedStyle(document.querySelector('.part-type')).visibility,"
                           " getComputedStyle(document.querySelector('.block-casparts')).display,"
                           " document.querySelector('.part-type').textContent].join(' ')"));
    };
    QCOMPARE(look(), QStringLiteral("true hidden none 0x22"));
    FRig->RunScript(QStringLiteral("FinishReport(); 'done'"));
    QCOMPARE(look(), QStringLiteral("false visible block ") +
                         FRig->Window().App().Locale.LocaleText(QStringLiteral("lstPartType.Item34")));
}

void TestReportWords::aPageWithoutItsScriptShowsTheNumbersAsTheyAre() {
    const QString file = TattooPackage();
    QVERIFY(FRig->Start([&](TfrmMain& window) {
        QFile::remove(WorkPath(QStringLiteral("data/res/report.js")));
        window.OpenAtStart(file);
    }));
    QVERIFY(!QFile::exists(WorkPath(QStringLiteral("data/res/report.js"))));
    QCOMPARE(FRig->RunScript(QStringLiteral(
                 "[typeof FinishReport, getComputedStyle(document.querySelector('.part-type')).visibility,"
                 " getComputedStyle(document.querySelector('.block-casparts')).display].join(' ')")),
             QStringLiteral("undefined visible block"));
}

void TestReportWords::theGermanComputerPageDoesNotScrollSideways() {
    const QString user =
        FFiles->filePath(QStringLiteral(".local/share/Steam/steamapps/compatdata/47890/pfx/drive_c/users/"
                                        "steamuser/Documents/Electronic Arts/Die Sims 3/"));
    const QString game = FFiles->filePath(QStringLiteral(".local/share/Steam/steamapps/common/The Sims 3/"));
    QVERIFY(QDir().mkpath(user + QStringLiteral("Mods")) && QDir().mkpath(game));
    QByteArray config = ReadFile(ShippedDataFolder() + QStringLiteral("/data/config.ini"));
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"),
                               config.replace("[Common]\n", "[Common]\nLocale=0x08\n")));
    QVERIFY(FRig->Start([&](TfrmMain& window) {
        window.App().FindGameFolders = [user, game] { return TGameFolders{user, game}; };
    }));
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelector('.kind-badge').dataset.kind")),
             QStringLiteral("Computer"));
    const QString place = FRig->Window().App().Locale.LocaleText(QStringLiteral("Report.PlaceUser"));
    QCOMPARE(place, QStringLiteral("Benutzerordner des Spiels"));
    QVERIFY(FRig->RunScript(QStringLiteral("document.body.innerText")).contains(place));
    const QString widths = FRig->RunScript(QStringLiteral(
        "[document.documentElement.scrollWidth, document.documentElement.clientWidth].join(' ')"));
    const QStringList both = widths.split(u' ');
    QCOMPARE(both.size(), 2);
    QVERIFY2(both[0].toInt() <= both[1].toInt(), qPrintable(widths));
}

QTEST_MAIN(TestReportWords)
#include "report_words_test.moc"
