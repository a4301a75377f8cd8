#include "app/ContentTree.h"
#include "platform/GameSearch.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"
#include "ui/HtmlPanel.h"
#include "ui/IconSet.h"
#include "ui/OptionsPanel.h"
#include "ui/TabStrip.h"
#include "ui/TreeModel.h"

#include "WindowRig.h"

#include "PackageBuilder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <optional>

namespace {

QString Stored(const QString& section, const char* key) {
    const TSettingsStore store(WorkPath(QStringLiteral("data/config.ini")));
    return store.ReadString(section, QLatin1String(key), QStringLiteral("(none)"));
}

QString Common(const char* key) {
    return Stored(QStringLiteral("Common"), key);
}

// The line of the key as the file holds it.
QString StoredLine(const char* key) {
    for (const QByteArray& line : ReadFile(WorkPath(QStringLiteral("data/config.ini"))).split('\n'))
        if (line.startsWith(QByteArray(key).append('=')))
            return QString::fromUtf8(line.trimmed());
    return {};
}

// German texts of a few controls, the tree root, the log and the report's root page.
const QByteArray GermanLocale = "[Locale]\r\n"
                                "panelOptions.Caption=Optionen\r\n"
                                "pagerOptions.Page0=Oberfläche\r\n"
                                "grpInterfaceOptions.Caption=Oberfläche\r\n"
                                "chSortByTypes.Caption=Dateien nach Art gruppieren\r\n"
                                "lstSizesOverride.Default=Automatisch\r\n"
                                "rgTo.Item1=in den Mods-Ordner der Benutzerdateien\r\n"
                                "treeFiles.RootName=Arbeitsplatz\r\n"
                                "panelStat.Caption=Protokoll\r\n"
                                "rsViewing=Ansicht\r\n";

} // namespace

// The option pages driven as a user would, over a temporary working folder.
class TestOptions : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void optionsAreStoredAtOnceAndShownAfterARestart();
    void typedTextClearsTheInstallChoice();
    void theInstallFoldersModsSaysWhenTheGameLoadsFromTheUserFolder();
    void aChosenWinePrefixIsStoredAndShownAfterARestart();
    void aLocaleChangeRelabelsTheWindowAndShowsTheReportAgain();
    void aPictureSizeChangeShowsTheReportAgain();
    void sortingKeepsTheSelection();
    void aStyleSheetWithoutItsFileFallsBackToDefault();
    void keysTypedInAFieldStayInIt_data();
    void keysTypedInAFieldStayInIt();
    void aStyleTypedWhileAPageLoadsIsShownOnceItHas();
    void theStyleListMarksTheNameInItsField();
    void theOptionsSayWhenNoFontDrawsTheChosenLanguage();
    void theFirstStartSpeaksTheSystemsLanguage();
    void thePanelOpensUnderTheMouseOnlyWhileAsked();
    void metroIsFlatUntilAnotherThemeIsChosen();
    void theKeyboardReachesEveryOptionInTheOrderShown();

private:
    template <typename T>
    T* Control(const char* name) const {
        T* control = FRig->Control<T>(name);
        if (!control)
            qWarning("no control %s", name);
        return control;
    }
    bool Start() { return FRig->Start(); }
    bool Restart() {
        FRig->Stop();
        return FRig->Start();
    }
};

void TestOptions::init() {
    QVERIFY(MakeRigAndFiles());
}

void TestOptions::cleanup() {
    DropRigAndFiles();
}

void TestOptions::optionsAreStoredAtOnceAndShownAfterARestart() {
    QVERIFY(Start());
    QVERIFY(FRig->AndWait([&] { Control<QCheckBox>("chAutoShowFolders")->setChecked(true); }));
    QCOMPARE(Common("AutoShowFolders"), QStringLiteral("1"));
    QVERIFY(FRig->Window().App().Report.ShowFolderContents);
    Control<QCheckBox>("chUseInstRules")->setChecked(false);
    QCOMPARE(Common("UseInstRules"), QStringLiteral("0"));
    Control<QCheckBox>("chAutoExpandPanels")->setChecked(false);
    QCOMPARE(Common("AutoExpandPanels"), QStringLiteral("0"));
    Control<QComboBox>("lstTheme")->setCurrentIndex(7);
    QCOMPARE(Common("Theme"), QStringLiteral("7"));

    QLineEdit* printTo = Control<QLineEdit>("edPrintTo");
    QVERIFY(!printTo->isEnabled());
    Control<QCheckBox>("chPrintToCurrentDir")->setChecked(false);
    QVERIFY(printTo->isEnabled());
    printTo->setText(QStringLiteral("/home/u/Pictures"));
    Control<QSpinBox>("edWidth")->setValue(1024);
    Control<QSpinBox>("edMarginT")->setValue(30);
    QCOMPARE(Stored(QStringLiteral("Print"), "PrintToCurrentDir"), QStringLiteral("0"));
    QCOMPARE(StoredLine("PrintTo"), QStringLiteral("PrintTo=\"/home/u/Pictures\""));
    QCOMPARE(Stored(QStringLiteral("Print"), "Width"), QStringLiteral("1024"));
    QCOMPARE(Stored(QStringLiteral("Print"), "MarginT"), QStringLiteral("30"));
    QCOMPARE(Control<QSpinBox>("edWidth")->singleStep(), 20);
    QCOMPARE(Control<QSpinBox>("edMarginT")->singleStep(), 10);

    QVERIFY(Restart());
    QVERIFY(Control<QCheckBox>("chAutoShowFolders")->isChecked());
    QVERIFY(!Control<QCheckBox>("chUseInstRules")->isChecked());
    QVERIFY(!Control<QCheckBox>("chAutoExpandPanels")->isChecked());
    QCOMPARE(Control<QComboBox>("lstTheme")->currentIndex(), 7);
    QVERIFY(!Control<QCheckBox>("chPrintToCurrentDir")->isChecked());
    QCOMPARE(Control<QLineEdit>("edPrintTo")->text(), QStringLiteral("/home/u/Pictures"));
    QVERIFY(Control<QLineEdit>("edPrintTo")->isEnabled());
    QCOMPARE(Control<QSpinBox>("edWidth")->value(), 1024);
    QCOMPARE(Control<QSpinBox>("edMarginT")->value(), 30);

    // Printing next to the file again empties the folder.
    Control<QCheckBox>("chPrintToCurrentDir")->setChecked(true);
    QCOMPARE(Control<QLineEdit>("edPrintTo")->text(), QString());
    QVERIFY(!Control<QLineEdit>("edPrintTo")->isEnabled());
    QCOMPARE(StoredLine("PrintTo"), QStringLiteral("PrintTo=\"\""));
}

void TestOptions::typedTextClearsTheInstallChoice() {
    QVERIFY(Start());
    QRadioButton* game = Control<QRadioButton>("rgToItem0");
    QRadioButton* docs = Control<QRadioButton>("rgToItem1");
    QVERIFY(docs->isChecked());
    game->click();
    QVERIFY(game->isChecked() && !docs->isChecked());
    QCOMPARE(StoredLine("ModsDir"), QStringLiteral("ModsDir=\"game\""));
    docs->click();
    QVERIFY(docs->isChecked() && !game->isChecked());
    QCOMPARE(StoredLine("ModsDir"), QStringLiteral("ModsDir=\"docs\""));

    Control<QLineEdit>("edTo")->setText(QStringLiteral("/media/usb/My Mods"));
    QVERIFY(!docs->isChecked() && !game->isChecked());
    QCOMPARE(StoredLine("ModsDir"), QStringLiteral("ModsDir=\"/media/usb/My Mods\""));

    QVERIFY(Restart());
    QCOMPARE(Control<QLineEdit>("edTo")->text(), QStringLiteral("/media/usb/My Mods"));
    QVERIFY(!Control<QRadioButton>("rgToItem0")->isChecked());
    QVERIFY(!Control<QRadioButton>("rgToItem1")->isChecked());
    Control<QRadioButton>("rgToItem0")->click();
    QVERIFY(Control<QRadioButton>("rgToItem0")->isChecked());
    QCOMPARE(StoredLine("ModsDir"), QStringLiteral("ModsDir=\"game\""));
}

void TestOptions::theInstallFoldersModsSaysWhenTheGameLoadsFromTheUserFolder() {
    QVERIFY(FRig->Start([](TfrmMain& window) {
        window.App().SearchForGame = [] {
            TGameSearchResult search;
            search.GameVersion = ParseSkuVersion("GameVersion = 1.67.2.024002");
            search.Framework = TModsFramework::UserFolder;
            return search;
        };
    }));
    QLabel* note = Control<QLabel>("lbTargetNote");
    QVERIFY(note);
    QVERIFY(note->isHidden());
    Control<QRadioButton>("rgToItem0")->click();
    QCOMPARE(StoredLine("ModsDir"), QStringLiteral("ModsDir=\"game\""));
    QVERIFY(!note->isHidden());
    QVERIFY(note->text().contains(QStringLiteral("href=")));
    QVERIFY(note->text().contains(
        QStringLiteral("loads custom content from the Mods folder of its user folder")));
    Q_EMIT note->linkActivated(QStringLiteral("docs"));
    QVERIFY(Control<QRadioButton>("rgToItem1")->isChecked());
    QCOMPARE(StoredLine("ModsDir"), QStringLiteral("ModsDir=\"docs\""));
    QVERIFY(note->isHidden());
}

void TestOptions::aChosenWinePrefixIsStoredAndShownAfterARestart() {
    QVERIFY(Start());
    QCOMPARE(Control<QLineEdit>("edWinePrefix")->text(), QString());
    QVERIFY(Control<QToolButton>("edWinePrefixBrowse"));
    Control<QLineEdit>("edWinePrefix")->setText(QStringLiteral("/home/u/Games/the sims 3"));
    QCOMPARE(StoredLine("WinePrefix"), QStringLiteral("WinePrefix=\"/home/u/Games/the sims 3\""));
    QCOMPARE(FRig->Window().App().Options.Values().WinePrefix, QStringLiteral("/home/u/Games/the sims 3"));
    QVERIFY(Restart());
    QCOMPARE(Control<QLineEdit>("edWinePrefix")->text(), QStringLiteral("/home/u/Games/the sims 3"));
}

void TestOptions::aLocaleChangeRelabelsTheWindowAndShowsTheReportAgain() {
    QVERIFY(FRig->Work().Write(QStringLiteral("UI/0x08.ini"), GermanLocale));
    QVERIFY(
        FRig->Work().Write(QStringLiteral("data/config.ini"), "[Common]\r\nLocale=0\r\nCASPOverSize=3\r\n"));
    QVERIFY(Start());
    QComboBox* locale = Control<QComboBox>("lstLocale");
    QComboBox* caspSize = Control<QComboBox>("lstCASPSize");
    QCOMPARE(locale->currentIndex(), 0);
    QCOMPARE(caspSize->currentIndex(), 3);
    const QString english = FRig->Window().App().Locale.LocaleText(QStringLiteral("treeFiles.RootName"));

    QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(8); }));
    QCOMPARE(Common("Locale"), QStringLiteral("0x08"));
    QCOMPARE(Common("CASPOverSize"), QStringLiteral("3"));
    QVERIFY(Control<THtmlPanel>("panelOptionsCaption")->toPlainText().contains(QStringLiteral("Optionen")));
    QVERIFY(Control<THtmlPanel>("panelOptionsCaption")->toHtml().contains(QStringLiteral("idx:16")));
    QVERIFY(Control<THtmlPanel>("panelStatCaption")->toPlainText().contains(QStringLiteral("Protokoll")));
    QCOMPARE(Control<QGroupBox>("grpInterfaceOptions")->title(), QStringLiteral(" Oberfläche "));
    QCOMPARE(Control<QTabWidget>("pagerOptions")->tabText(0), QStringLiteral("Oberfläche"));
    QCOMPARE(Control<QCheckBox>("chSortByTypes")->text(), QStringLiteral("Dateien nach Art gruppieren"));
    QCOMPARE(Control<QRadioButton>("rgToItem1")->text(),
             QStringLiteral("in den Mods-Ordner der Benutzerdateien"));
    QCOMPARE(caspSize->itemText(0), QStringLiteral("Automatisch"));
    QCOMPARE(caspSize->currentIndex(), 3);
    // The tree, the tab and the report follow.
    QCOMPARE(FRig->Window().Tree().Root()->Text, QStringLiteral("Arbeitsplatz"));
    QCOMPARE(Control<TTabStrip>("tabsView")->Caption(0), QStringLiteral("Arbeitsplatz"));
    QVERIFY(FRig->Window().App().OperationLog.Lines().join(QString()).contains(QStringLiteral("Ansicht")));
    QVERIFY(
        FRig->RunScript(QStringLiteral("document.body.innerText")).contains(QStringLiteral("Arbeitsplatz")));

    QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(0); }));
    QCOMPARE(Common("Locale"), QStringLiteral("0x00"));
    QCOMPARE(FRig->Window().Tree().Root()->Text, english);
    QVERIFY(!Control<THtmlPanel>("panelOptionsCaption")->toPlainText().contains(QStringLiteral("Optionen")));
    QVERIFY(FRig->RunScript(QStringLiteral("document.body.innerText")).contains(english));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TestOptions::aPictureSizeChangeShowsTheReportAgain() {
    QVERIFY(Start());
    const int before = FRig->Loads();
    QVERIFY(FRig->AndWait([&] { Control<QComboBox>("lstOBJDSize")->setCurrentIndex(4); }));
    QCOMPARE(FRig->Loads(), before + 1);
    QCOMPARE(Common("OBJDOverSize"), QStringLiteral("4"));
    QCOMPARE(FRig->Window().App().Options.Values().LocaleChoice.OBJDOverSize, 4);
    QVERIFY(Restart());
    QCOMPARE(Control<QComboBox>("lstOBJDSize")->currentIndex(), 4);
    QCOMPARE(Control<QComboBox>("lstOBJDSize")->currentText(), QStringLiteral("128"));
}

void TestOptions::sortingKeepsTheSelection() {
    const QString folder = FFiles->path();
    for (const char* name : {"a.txt", "b.package", "c.sims3pack"})
        QVERIFY(WriteFile(folder + u'/' + QLatin1String(name), "x"));
    QVERIFY(Start());
    TContentTree& tree = FRig->Window().Tree();
    const QString selected = folder + QStringLiteral("/b.package");
    QVERIFY(FRig->AndWait([&] { tree.NavigateToPath(selected); }));
    const auto names = [&] {
        QStringList texts;
        for (const auto& child : tree.Selected()->Parent->Children)
            texts << child->Text;
        return texts;
    };
    QCOMPARE(names(), QString::fromLatin1("c.sims3pack b.package a.txt").split(u' '));

    const int loads = FRig->Loads();
    Control<QCheckBox>("chSortByTypes")->setChecked(false);
    QCOMPARE(Common("SortByTypes"), QStringLiteral("0"));
    QCOMPARE(names(), QString::fromLatin1("a.txt b.package c.sims3pack").split(u' '));
    QCOMPARE(tree.SelectedPath(), selected);
    const auto* view = Control<QTreeView>("treeFiles");
    QCOMPARE(TTreeModel::NodeOf(view->currentIndex()), tree.Selected());
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 1);
    // The report already shows the selection; the window goes on taking new ones.
    QTest::qWait(300);
    QCOMPARE(FRig->Loads(), loads);
    QVERIFY(FRig->AndWait([&] { tree.NavigateToPath(folder + QStringLiteral("/a.txt")); }));
}

void TestOptions::aStyleSheetWithoutItsFileFallsBackToDefault() {
    QVERIFY(Start());
    QComboBox* css = Control<QComboBox>("lstCSS");
    QVERIFY(css->findText(QStringLiteral("Default")) >= 0);
    QVERIFY(css->findText(QStringLiteral("Dark")) >= 0);
    QCOMPARE(css->currentText(), QStringLiteral("Default"));

    QVERIFY(FRig->AndWait([&] { css->setCurrentIndex(css->findText(QStringLiteral("Dark"))); }));
    QCOMPARE(Common("CSS"), QStringLiteral("Dark"));
    QVERIFY(ReadFile(WorkPath(QStringLiteral("report/report.htm"))).contains("CSS/Dark.css"));

    // A name without its style sheet stays in the field while it is typed, and goes back to
    // "Default" when it is finished.
    css->setFocus();
    const int loads = FRig->Loads();
    QTest::keyClicks(css->lineEdit(), QStringLiteral("X"));
    QTest::qWait(300);
    QCOMPARE(FRig->Loads(), loads);
    QCOMPARE(css->currentText(), QStringLiteral("DarkX"));
    QCOMPARE(Common("CSS"), QStringLiteral("Dark"));
    QVERIFY(FRig->AndWait([&] { QTest::keyClick(css->lineEdit(), Qt::Key_Return); }));
    QCOMPARE(css->currentText(), QStringLiteral("Default"));
    QCOMPARE(Common("CSS"), QStringLiteral("Default"));
    QVERIFY(ReadFile(WorkPath(QStringLiteral("report/report.htm"))).contains("CSS/Default.css"));

    // A stored name whose file went away is still shown at start.
    FRig->Stop();
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"), "[Common]\r\nCSS=Gone\r\n"));
    QVERIFY(Start());
    QCOMPARE(Control<QComboBox>("lstCSS")->currentText(), QStringLiteral("Gone"));
}

void TestOptions::keysTypedInAFieldStayInIt_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // The style sheet's name is taken, and the report shown again, once it is whole.
    QTest::newRow("style sheet") << "lstCSS"
                                 << "Dark"
                                 << "Dark"
                                 << "CSS=Dark";
    QTest::newRow("install folder") << "edTo"
                                    << "ada"
                                    << "ada"
                                    << "ModsDir=\"ada\"";
    QTest::newRow("Wine prefix") << "edWinePrefix"
                                 << "dab"
                                 << "dab"
                                 << "WinePrefix=\"dab\"";
    QTest::newRow("picture width") << "edWidth"
                                   << "640"
                                   << "640"
                                   << "Width=640";
}

void TestOptions::keysTypedInAFieldStayInIt() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    // Files whose names start with the letters typed, for the tree's search as you type.
    for (const char* name : {"a.package", "d.package", "da.package"})
        QVERIFY(WriteFile(FFiles->filePath(QLatin1String(name)), "x"));
    QVERIFY(Start());
    const QString selected = FFiles->filePath(QStringLiteral("a.package"));
    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(selected); }));
    auto* panel = Control<TOptionsPanel>("panelOptions");
    panel->SetExpanded(true);
    auto* pages = Control<QTabWidget>("pagerOptions");
    QWidget* control = Control<QWidget>(qPrintable(field));
    for (int page = 0; page < pages->count(); ++page)
        if (pages->widget(page)->isAncestorOf(control))
            pages->setCurrentIndex(page);
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* list = qobject_cast<QComboBox*>(control))
        edit = list->lineEdit();
    else if (auto* number = qobject_cast<QSpinBox*>(control))
        edit = number->findChild<QLineEdit*>();
    QVERIFY(edit);
    control->setFocus();
    edit->selectAll();
    // A key at a time, as a player types: each one goes where the focus is.
    for (const QChar key : typed) {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QTest::qWait(100);
        QVERIFY(QTest::qWaitFor([&] { return !FRig->Window().App().OperationLog.Busy; }, LoadTimeout));
    }
    QCOMPARE(edit->text(), shown);
    QVERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(FRig->Window().Tree().SelectedPath(), selected);
    // A number is taken when it is finished.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(StoredLine(qPrintable(stored.section(u'=', 0, 0))), stored);
}

void TestOptions::aStyleTypedWhileAPageLoadsIsShownOnceItHas() {
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("a.package")), "x"));
    QVERIFY(Start());
    Control<TOptionsPanel>("panelOptions")->SetExpanded(true);
    QComboBox* css = Control<QComboBox>("lstCSS");
    css->setFocus();
    css->lineEdit()->selectAll();
    QTest::keyClicks(css, QStringLiteral("Dar"));
    const int loads = FRig->Loads();
    FRig->Window().Tree().NavigateToPath(FFiles->filePath(QStringLiteral("a.package")));
    QVERIFY(FRig->Window().App().OperationLog.Busy);
    QTest::keyClicks(css, QStringLiteral("k"));
    QCOMPARE(Common("CSS"), QStringLiteral("Dark"));
    // The page under way, then the one in the new style.
    QVERIFY(FRig->WaitForLoads(loads + 2));
    QVERIFY(ReadFile(WorkPath(QStringLiteral("report/report.htm"))).contains("CSS/Dark.css"));
    QVERIFY(css->hasFocus());
    QCOMPARE(FRig->Window().Tree().SelectedPath(), FFiles->filePath(QStringLiteral("a.package")));
}

void TestOptions::theStyleListMarksTheNameInItsField() {
    // What the open list highlights.
    const auto highlighted = [](QComboBox* list) {
        list->showPopup();
        const QString text = list->view()->currentIndex().data().toString();
        list->hidePopup();
        return text;
    };
    for (const char* stored : {"Default", "Dark"}) {
        FRig->Stop();
        QVERIFY(
            FRig->Work().Write(QStringLiteral("data/config.ini"), QByteArray("[Common]\r\nCSS=") + stored));
        QVERIFY(Start());
        QComboBox* css = Control<QComboBox>("lstCSS");
        QCOMPARE(css->currentText(), QLatin1String(stored));
        QCOMPARE(css->itemText(css->currentIndex()), QLatin1String(stored));
        QCOMPARE(highlighted(css), QLatin1String(stored));
    }
    QComboBox* css = Control<QComboBox>("lstCSS");
    QVERIFY(FRig->AndWait([&] { css->setCurrentIndex(css->findText(QStringLiteral("Default"))); }));
    QCOMPARE(highlighted(css), QStringLiteral("Default"));

    // A name without its file marks no item.
    FRig->Stop();
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"), "[Common]\r\nCSS=Gone\r\n"));
    QVERIFY(Start());
    QCOMPARE(Control<QComboBox>("lstCSS")->currentText(), QStringLiteral("Gone"));
    QCOMPARE(Control<QComboBox>("lstCSS")->currentIndex(), -1);
}

// Whether a language's letters can be drawn depends on the fonts of the machine: the note
// under the language says so exactly when none installed covers its script, in English.
void TestOptions::theOptionsSayWhenNoFontDrawsTheChosenLanguage() {
    QVERIFY(!QFontDatabase::families(QFontDatabase::Latin).isEmpty());
    QVERIFY(Start());
    Control<TOptionsPanel>("panelOptions")->SetExpanded(true);
    QComboBox* locale = Control<QComboBox>("lstLocale");
    QLabel* note = Control<QLabel>("lbLocaleFont");
    QVERIFY(!note->isVisibleTo(&FRig->Window()));
    const struct {
        int Locale;
        QFontDatabase::WritingSystem Script;
        const char* Package;
    } cases[] = {
        {22, QFontDatabase::Thai, "fonts-thai-tlwg"},    {13, QFontDatabase::Korean, "fonts-noto-cjk"},
        {12, QFontDatabase::Japanese, "fonts-noto-cjk"}, {18, QFontDatabase::Cyrillic, "fonts-noto-core"},
        {9, QFontDatabase::Greek, "fonts-noto-core"},    {0, QFontDatabase::Latin, "fonts-noto-core"},
    };
    for (const auto& c : cases) {
        QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(c.Locale); }));
        const bool missing = QFontDatabase::families(c.Script).isEmpty();
        QCOMPARE(note->isVisibleTo(&FRig->Window()), missing);
        if (missing) {
            QVERIFY2(note->text().startsWith(QStringLiteral("No font")), qPrintable(note->text()));
            QVERIFY2(note->text().contains(QLatin1String(c.Package)), qPrintable(note->text()));
        }
    }
    // The note follows the language stored at start.
    QVERIFY(FRig->AndWait([&] { locale->setCurrentIndex(22); }));
    QVERIFY(Restart());
    Control<TOptionsPanel>("panelOptions")->SetExpanded(true);
    QCOMPARE(Control<QComboBox>("lstLocale")->currentIndex(), 22);
    QCOMPARE(Control<QLabel>("lbLocaleFont")->isVisibleTo(&FRig->Window()),
             QFontDatabase::families(QFontDatabase::Thai).isEmpty());
}

void TestOptions::theFirstStartSpeaksTheSystemsLanguage() {
    struct Case {
        QLocale System;
        const char* Stored;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {QLocale(QLocale::English, QLocale::UnitedStates), nullptr, "0x00"},
        {QLocale(QLocale::German, QLocale::Germany), nullptr, "0x08"},
        {QLocale(QLocale::Japanese, QLocale::Japan), nullptr, "0x0C"},
        // A language that is not offered speaks English.
        {QLocale(QLocale::Turkish, QLocale::Turkey), nullptr, "0x00"},
        {QLocale(QLocale::German, QLocale::Germany), "[Common]\r\nLocale=0x12\r\n", "0x12"},
    };
    for (const Case& c : cases) {
        // One working folder at a time: each points the data home at itself while it lives.
        FRig.reset();
        FRig = std::make_unique<TWindowRig>();
        QLocale::setDefault(c.System);
        if (c.Stored)
            QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"), c.Stored));
        QVERIFY(Start());
        QCOMPARE(Common("Locale"), QLatin1String(c.Expected));
        QCOMPARE(Control<QComboBox>("lstLocale")->currentIndex(),
                 QString::fromLatin1(c.Expected).toInt(nullptr, 16));
        // The sizes are written back with it.
        QCOMPARE(Common("PackOverSize"), QStringLiteral("0"));
    }
}

void TestOptions::thePanelOpensUnderTheMouseOnlyWhileAsked() {
    QVERIFY(Start());
    auto* panel = Control<TOptionsPanel>("panelOptions");
    QVERIFY(!panel->IsExpanded());
    const auto enter = [&] {
        const QPointF inside(10, 10);
        QEnterEvent event(inside, panel->mapTo(panel->window(), inside), panel->mapToGlobal(inside));
        QApplication::sendEvent(panel, &event);
    };
    const auto leave = [&] {
        QCursor::setPos(panel->mapToGlobal(QPoint(-50, -50)));
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(panel, &event);
    };
    enter();
    QVERIFY(panel->IsExpanded());
    leave();
    QVERIFY(!panel->IsExpanded());

    // The click on the caption, or its button, that follows the mouse's opening keeps the
    // panel open; the next one folds it.
    auto* caption = Control<THtmlPanel>("panelOptionsCaption")->viewport();
    auto* toggle = Control<QToolButton>("panelOptionsToggle");
    for (QWidget* clicked : std::initializer_list<QWidget*>{caption, toggle}) {
        enter();
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY2(panel->IsExpanded(), qPrintable(clicked->objectName()));
        QVERIFY(toggle->isChecked());
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY2(!panel->IsExpanded(), qPrintable(clicked->objectName()));
        QVERIFY(!toggle->isChecked());
        leave();
    }

    // A field typed in keeps it open when the mouse leaves, until the focus goes elsewhere.
    enter();
    auto* pages = Control<QTabWidget>("pagerOptions");
    pages->setCurrentIndex(1);
    auto* field = Control<QLineEdit>("edTo");
    field->setFocus();
    QVERIFY(field->hasFocus());
    leave();
    QVERIFY(panel->IsExpanded());
    QVERIFY(field->hasFocus());
    Control<QTreeView>("treeFiles")->setFocus();
    QVERIFY(!panel->IsExpanded());

    Control<QCheckBox>("chAutoExpandPanels")->setChecked(false);
    enter();
    QVERIFY(!panel->IsExpanded());
    // The user opens it by its caption; it stays open when the mouse leaves.
    panel->SetExpanded(true);
    leave();
    QVERIFY(panel->IsExpanded());
}

void TestOptions::metroIsFlatUntilAnotherThemeIsChosen() {
    QVERIFY(Start());
    QComboBox* theme = Control<QComboBox>("lstTheme");
    QToolButton* start = Control<QToolButton>("btnStartMenu");
    QCOMPARE(theme->currentIndex(), 4);
    const QString luna = qApp->styleSheet();
    QCOMPARE(start->icon().cacheKey(), StartButtonIcon(false).cacheKey());

    theme->setCurrentIndex(14);
    QCOMPARE(Common("Theme"), QStringLiteral("14"));
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("gradient")));
    QVERIFY(qApp->palette().color(QPalette::Window).lightness() > 200);
    QCOMPARE(start->icon().cacheKey(), StartButtonIcon(true).cacheKey());

    theme->setCurrentIndex(13);
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("gradient")));
    QVERIFY(qApp->palette().color(QPalette::Window).lightness() < 100);
    theme->setCurrentIndex(9);
    QCOMPARE(start->icon().cacheKey(), StartButtonIcon(false).cacheKey());
    theme->setCurrentIndex(10);
    QCOMPARE(start->icon().cacheKey(), StartButtonIcon(true).cacheKey());

    // The stored theme is applied at start.
    theme->setCurrentIndex(4);
    QCOMPARE(qApp->styleSheet(), luna);
    theme->setCurrentIndex(14);
    qApp->setStyleSheet(QString());
    QVERIFY(Restart());
    QCOMPARE(Control<QComboBox>("lstTheme")->currentIndex(), 14);
    QVERIFY(!qApp->styleSheet().isEmpty());
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("gradient")));
}

void TestOptions::theKeyboardReachesEveryOptionInTheOrderShown() {
    QVERIFY(Start());
    Control<TOptionsPanel>("panelOptions")->SetExpanded(true);
    QStringList reached;
    Control<QTreeView>("treeFiles")->setFocus();
    for (int step = 0; step < 40 && QApplication::focusWidget(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        // An editable list gives the focus to its line.
        const QWidget* control =
            qobject_cast<const QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        if (!control->objectName().isEmpty() && !reached.contains(control->objectName()))
            reached << control->objectName();
    }
    const QStringList order =
        QString::fromLatin1("panelOptionsToggle lstLocale lstTheme lstCSS chAutoExpandPanels "
                            "chAutoShowFolders chSortByTypes lstPackSize lstS3PkSize "
                            "lstCASPSize lstOBJDSize")
            .split(u' ');
    qsizetype last = -1;
    for (const QString& name : order) {
        const qsizetype at = reached.indexOf(name);
        QVERIFY2(at > last, qPrintable(name + QStringLiteral(" in ") + reached.join(u' ')));
        last = at;
    }
}

QTEST_MAIN(TestOptions)
#include "options_test.moc"
