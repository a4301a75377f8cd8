// The CAS part editor's dialog in the real window, answered by the test through its hook.
#include "app/Application.h"
#include "app/CommandLinks.h"
#include "base/LinkArgument.h"
#include "resources/CasPart.h"
#include "ui/CasPartDialog.h"
#include "ui/Dialogs.h"

#include "WindowRig.h"

#include "ArchiveBuilder.h"
#include "EditorRig.h"
#include "PackageBuilder.h"
#include "ResourceBuilders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

constexpr quint32 TextType = 0x0333406C;

// Names part types 0 to 11 and 13, and a few boxes: chType02, chAGF13 and chCatF31 among
// those without a caption.
QByteArray EditorLocale() {
    QByteArray texts = "[Locale]\r\n"
                       "rsEditing=Editing\r\n"
                       "rsEFileNotInstalled=No such file\r\n"
                       "rsERecordsUncertainty=Not one CAS part\r\n"
                       "pageType.Caption=Type\r\n"
                       "pageAGF.Caption=Ages\r\n"
                       "pageCatF.Caption=Outfits\r\n"
                       "btnOk.Caption=Save\r\n"
                       "btnCancel.Caption=Cancel\r\n"
                       "lstPartType.LabelCaption=Part type\r\n"
                       "chType00.Caption=Hair\r\n"
                       "chType01.Caption=Scalp\r\n"
                       "chType03.Caption=Body\r\n"
                       "chAGF00.Caption=Baby\r\n"
                       "chAGF05.Caption=Adult\r\n"
                       "chCatF00.Caption=Naked\r\n"
                       "chCatF01.Caption=Everyday\r\n"
                       "lstPartType.Item13=Left bracelet\r\n";
    for (int i = 0; i < 12; ++i)
        texts += QStringLiteral("lstPartType.Item%1=Type %1\r\n").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    return texts;
}

const TCasPartFlags Loaded{3, 0x5, 0x00002021, 0x80000001};

QByteArray CasPart(const TCasPartFlags& flags = Loaded) {
    CaspFixture casp;
    casp.PartName = QStringLiteral("afTattooRose");
    casp.PartType = flags.PartType;
    casp.TypeFlags = flags.TypeFlags;
    casp.AgeGenderFlags = flags.AgeGenderFlags;
    casp.CategoryFlags = flags.CategoryFlags;
    casp.Tail = QByteArray(40, 'T');
    return BuildCasPart(casp);
}

// The words of the package's CAS part as a second reader finds them.
TCasPartFlags FlagsIn(const QString& fileName) {
    EditorRig rig;
    rig.Editor.Load(fileName);
    TCasPartFlags flags = rig.Editor.Loaded();
    rig.Editor.Cancel();
    return flags;
}

// Presses the dialog's button by its name and gives its answer.
bool Press(TCasPartDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QLatin1String(button))->click();
    return dialog.result() == QDialog::Accepted;
}

QCheckBox* BoxNamed(TCasPartDialog& dialog, const char* name) {
    return dialog.findChild<QCheckBox*>(QLatin1String(name));
}

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QLatin1String(text);
    return list;
}

using TAnswer = std::function<bool(TCasPartDialog&)>;

} // namespace

class TestCasPartDialog : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theDialogShowsTheWordsInTheLocalesTexts();
    void hiddenBoxesKeepTheirBitsThroughOk();
    void okWithoutChangesKeepsTheValuesAndCancelEveryByte();
    void packagesThatCannotBeEditedShowNoDialog();
    void theKeyboardReachesEveryBoxAndAnswers();
    void theReportsEditLinkOpensTheDialogAndShowsWhatWasSaved();
    void aCopyInTheWorkingFolderIsNeverEdited();

private:
    QString WritePackage(const std::vector<FixtureEntry>& entries) {
        const QString path = FFiles->filePath(QStringLiteral("part.package"));
        if (!WriteFile(path, BuildPackage(entries)))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }
    // A text and the CAS part, stored compressed.
    QString WriteOnePart() { return WritePackage({{TextType, 1, 0x10, QByteArray(300, 'x'), true}, Part()}); }
    static FixtureEntry Part() { return {TDBPF2CASP::ResourceType, 0, 0x20, CasPart(), true}; }
    // Runs the editor on the file as the edit command does; the answer gets the dialog.
    // False when no dialog was shown.
    bool Edit(const QString& fileName, const TAnswer& answer) {
        bool shown = false;
        TDialogHooks::CasPartEditor = [&](TCasPartDialog& dialog) {
            shown = true;
            return answer(dialog);
        };
        FRig->Window().ShowEditor(fileName);
        return shown;
    }
};

void TestCasPartDialog::init() {
    QVERIFY(MakeRigAndFiles());
    QVERIFY(FRig->Work().Write(QStringLiteral("UI/0x00.ini"), EditorLocale()));
    // The editor's words are those of the test's locale alone.
    QVERIFY(FRig->Start([](TfrmMain& window) {
        window.App().ShippedFolder.clear();
        window.App().ApplyLocale(window.App().Options.Values().LocaleChoice);
    }));
}

void TestCasPartDialog::cleanup() {
    TDialogHooks::CasPartEditor = nullptr;
    DropRigAndFiles();
}

void TestCasPartDialog::theDialogShowsTheWordsInTheLocalesTexts() {
    const QString path = WriteOnePart();
    QStringList ticked;
    QStringList hidden;
    QStringList items;
    QString partType;
    QString title;
    QStringList captions;
    QVERIFY(Edit(path, [&](TCasPartDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (box->isChecked())
                ticked << box->objectName();
            if (box->isHidden())
                hidden << box->objectName();
        }
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("lstPartType"));
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        partType = list->currentText();
        title = dialog.windowTitle();
        auto* pager = dialog.findChild<QTabWidget*>(QStringLiteral("pagerCASP"));
        for (const char* name : {"pageType", "pageAGF", "pageCatF"})
            captions << pager->tabText(pager->indexOf(dialog.findChild<QWidget*>(QLatin1String(name))));
        captions << BoxNamed(dialog, "chType01")->text();
        captions << dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->text();
        return Press(dialog, "btnCancel");
    }));

    ticked.sort();
    QCOMPARE(ticked,
             Strings({"chAGF00", "chAGF05", "chAGF13", "chCatF00", "chCatF31", "chType00", "chType02"}));
    QCOMPARE(hidden.size(), 96 - 7);
    QVERIFY(hidden.contains(QStringLiteral("chType02")) && !hidden.contains(QStringLiteral("chType03")));
    QCOMPARE(items.size(), 12);
    QCOMPARE(items.back(), QStringLiteral("Type 11"));
    QCOMPARE(partType, QStringLiteral("Type 03"));
    QCOMPARE(title, QStringLiteral("Editing - part.package"));
    QCOMPARE(captions, Strings({"Type", "Ages", "Outfits", "Scalp", "Save"}));
}

void TestCasPartDialog::hiddenBoxesKeepTheirBitsThroughOk() {
    const QString path = WriteOnePart();
    QVERIFY(Edit(path, [](TCasPartDialog& dialog) {
        BoxNamed(dialog, "chType00")->click();
        BoxNamed(dialog, "chType03")->click();
        BoxNamed(dialog, "chAGF05")->click();
        BoxNamed(dialog, "chCatF01")->click();
        dialog.findChild<QComboBox*>(QStringLiteral("lstPartType"))->setCurrentIndex(11);
        return Press(dialog, "btnOk");
    }));
    // chType02, chAGF13 and chCatF31 are hidden and stay set.
    QCOMPARE(FlagsIn(path), TCasPartFlags({11, 0xC, 0x00002001, 0x80000003}));
    QCOMPARE(FRig->Window().App().OperationLog.ErrorsCount, 0);
}

void TestCasPartDialog::okWithoutChangesKeepsTheValuesAndCancelEveryByte() {
    // Part type 20 lies beyond the locale's names: the list shows none and OK keeps it.
    const struct {
        const char* Button;
        quint32 PartType;
        int Selected;
        bool Rewritten;
    } cases[] = {{"btnOk", 3, 3, true}, {"btnCancel", 3, 3, false}, {"btnOk", 20, -1, true}};
    for (const auto& c : cases) {
        TCasPartFlags flags = Loaded;
        flags.PartType = c.PartType;
        const QString path = WritePackage({{TextType, 1, 0x10, QByteArray(300, 'x'), true},
                                           {TDBPF2CASP::ResourceType, 0, 0x20, CasPart(flags), true}});
        const QByteArray before = ReadFile(path);
        const std::vector<ReadEntry> entries = ReadEntries(path);
        int selected = -2;
        QVERIFY(Edit(path, [&](TCasPartDialog& dialog) {
            selected = dialog.findChild<QComboBox*>(QStringLiteral("lstPartType"))->currentIndex();
            return Press(dialog, c.Button);
        }));
        QCOMPARE(selected, c.Selected);
        QCOMPARE(FlagsIn(path), flags);
        QCOMPARE(ReadEntries(path), entries);
        // The rewritten package stores the CAS part uncompressed.
        QCOMPARE(ReadFile(path) != before, c.Rewritten);
    }
}

void TestCasPartDialog::packagesThatCannotBeEditedShowNoDialog() {
    const QString twoParts = WritePackage({Part(), {TDBPF2CASP::ResourceType, 0, 0x21, CasPart(), false}});
    const struct {
        QString FileName;
        const char* Source;
        const char* Notice;
    } cases[] = {
        {twoParts, "uEditor::CheckCASP", "Not one CAS part"},
        {FFiles->filePath(QStringLiteral("gone.package")), "uHTML::DispatchURL", "does not exist"},
    };
    for (const auto& c : cases) {
        const QByteArray before = ReadFile(c.FileName);
        bool shown = false;
        TDialogHooks::CasPartEditor = [&](TCasPartDialog&) { return shown = true; };
        // As the report's link runs it.
        QVERIFY(FRig->AndWait(
            [&] { DispatchURL(FRig->Window().App(), QStringLiteral("lumo://Pack/Edit/") + c.FileName); }));
        QVERIFY(!shown);
        const QStringList notices = FRig->Window().App().OperationLog.KeptLines().filter(
            QStringLiteral(">") + QLatin1String(c.Source) + QStringLiteral("</font>"));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.front().contains(QLatin1String(c.Notice)), qPrintable(notices.front()));
        QCOMPARE(ReadFile(c.FileName), before);
    }
    QVERIFY(!QFileInfo::exists(FFiles->filePath(QStringLiteral("gone.package"))));
}

void TestCasPartDialog::theKeyboardReachesEveryBoxAndAnswers() {
    const QString path = WriteOnePart();
    const QByteArray before = ReadFile(path);
    // Tabs round every page, noting where the focus goes, then leaves focus on the box.
    const auto tabTo = [](TCasPartDialog& dialog, const char* boxName) {
        dialog.show();
        // Offscreen, a new window is not made active by itself.
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            return QStringList{QStringLiteral("(not active)")};
        auto* pager = dialog.findChild<QTabWidget*>(QStringLiteral("pagerCASP"));
        QSet<QString> reached;
        for (int page = 0; page < pager->count(); ++page) {
            if (page > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached << QApplication::focusWidget()->objectName();
            }
        }
        QStringList missed;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (!box->isHidden() && !reached.contains(box->objectName()))
                missed << box->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String(boxName); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return missed;
    };

    QStringList missed;
    QVERIFY(Edit(path, [&](TCasPartDialog& dialog) {
        missed = tabTo(dialog, "chType01");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return dialog.result() == QDialog::Accepted;
    }));
    QCOMPARE(missed, QStringList());
    QCOMPARE(ReadFile(path), before);

    QVERIFY(Edit(path, [&](TCasPartDialog& dialog) {
        tabTo(dialog, "chType01");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return dialog.result() == QDialog::Accepted;
    }));
    QCOMPARE(FlagsIn(path).TypeFlags, 0x7u);
}

void TestCasPartDialog::theReportsEditLinkOpensTheDialogAndShowsWhatWasSaved() {
    const QString path = WriteOnePart();
    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(path); }));
    const QString typeFlags =
        QStringLiteral("document.querySelector('.record-casp [data-flag-set=type]').dataset.flags");
    QCOMPARE(FRig->RunScript(typeFlags), QStringLiteral("0x00000005"));

    const QStringList center =
        FRig->RunScript(
                QStringLiteral("(() => { const a = document.querySelector('a.cmd-edit');"
                               " a.scrollIntoView({block: 'center'}); const r = a.getBoundingClientRect();"
                               " return Math.round(r.left + r.width / 2) + ',' +"
                               " Math.round(r.top + r.height / 2); })()"))
            .split(u',');
    QCOMPARE(center.size(), 2);
    bool shown = false;
    TDialogHooks::CasPartEditor = [&](TCasPartDialog& dialog) {
        shown = true;
        BoxNamed(dialog, "chType03")->click();
        return Press(dialog, "btnOk");
    };
    QWidget* surface = FRig->Control<TReportView>("viewHTML")->focusProxy();
    QVERIFY(surface);
    QVERIFY(FRig->AndWait([&] {
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(center[0].toInt(), center[1].toInt()));
    }));

    QVERIFY(shown);
    QCOMPARE(FlagsIn(path).TypeFlags, 0xDu);
    QCOMPARE(FRig->RunScript(typeFlags), QStringLiteral("0x0000000D"));
    QCOMPARE(FRig->Window().Tree().SelectedPath(), path);
    const QStringList kept = FRig->Window().App().OperationLog.KeptLines();
    QVERIFY2(kept.join(u'\n').contains(QLatin1String("part.package")), qPrintable(kept.join(u'\n')));
}

QTEST_MAIN(TestCasPartDialog)
// A package unpacked from an archive lies in the working folder's temp/: its report offers no
// editor, and neither the link nor the editor's own entry edit it or write to the journal.
void TestCasPartDialog::aCopyInTheWorkingFolderIsNeverEdited() {
    TApplication& app = FRig->Window().App();
    const QString archive = FFiles->filePath(QStringLiteral("parts.zip"));
    QCOMPARE(WriteArchive(archive, ArchiveKind::Zip,
                          {{QStringLiteral("part.package"),
                            BuildPackage({{TextType, 1, 0x10, QByteArray(300, 'x'), true}, Part()}),
                            ArchiveEntryFixture::File,
                            {}}}),
             QString());
    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(archive); }));
    const QString path = app.WorkFolderPath + QStringLiteral("temp/0000/parts.zip/part.package");
    QVERIFY(QFileInfo::exists(path));
    const QByteArray before = ReadFile(path);
    const auto journal = [&] {
        QStringList files;
        QDirIterator it(app.WorkFolderPath + QStringLiteral("journal"), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next() + u' ' + QString::number(QFileInfo(it.filePath()).size());
        files.sort();
        return files;
    };
    const QStringList journalBefore = journal();

    // The archive's page shows the package with its CAS part.
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelectorAll('.record-casp').length")),
             QStringLiteral("1"));
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelectorAll('a.cmd-edit').length")),
             QStringLiteral("0"));

    bool shown = false;
    TDialogHooks::CasPartEditor = [&](TCasPartDialog&) { return shown = true; };
    QVERIFY(FRig->AndWait(
        [&] { DispatchURL(app, QStringLiteral("lumo://Pack/Edit/") + EncodeLinkArgument(path)); }));
    QVERIFY(!shown);
    QVERIFY2(app.OperationLog.KeptLines().join(u'\n').contains(QLatin1String("EEditWorkingCopy")),
             qPrintable(app.OperationLog.KeptLines().join(u'\n')));
    FRig->Window().ShowEditor(path);
    QVERIFY(!shown);
    QCOMPARE(ReadFile(path), before);
    QCOMPARE(journal(), journalBefore);
}

#include "cas_part_dialog_test.moc"
