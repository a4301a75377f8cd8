#include "app/ContentTree.h"
#include "base/Format.h"
#include "settings/WorkFolder.h"
#include "ui/BookmarksMenu.h"
#include "ui/BookmarksPanel.h"
#include "ui/Dialogs.h"
#include "ui/HtmlPanel.h"
#include "ui/MainWindow.h"
#include "ui/TreePopupMenu.h"

#include "WindowRig.h"

#include "PackageBuilder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A bookmark file of the given name and folder pairs.
QByteArray BookmarkFile(const std::vector<std::pair<QString, QString>>& slots) {
    QByteArray file = "$meta \"Tarnwick закладки\" \"auto\" \"1.09\"\r\n";
    for (const auto& [name, folder] : slots)
        file += "\"" + name.toUtf8() + "\" \"" + folder.toUtf8() + "\"\r\n";
    return file;
}

} // namespace

// The bookmark panel and its grid, driven by mouse and keyboard in the real main window.
class TestBookmarksPanel : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theButtonShowsTheGridAndHidingItCompacts();
    void editsByKeyboardReachTheMenuWhenTheyEnd();
    void theMenuEntryOpensThePanelAndItsCloseButtonLiftsTheButton();
    void thePopupFillsTheLastFreeRowAndASeventeenthAddsNothing();
    void theFolderColumnFillsTheGrid();
    void editedBookmarksAreReadBackAfterARestart();

private:
    void Start();
    // Writes the bookmark file the next start loads.
    void WriteBookmarks(const std::vector<std::pair<QString, QString>>& slots) const;
    // Opens the cell's editor with F2, types over its text and ends with Return.
    void EditCell(int row, int column, const QString& text);
    QString MenuCaption(const QString& name) const;
    template <typename T>
    T* Control(const char* name) const {
        return FRig->Control<T>(name);
    }
    QWidget* Panel() const { return Control<TBookmarksPanel>("panelBookmarks"); }
    QTableWidget* Grid() const { return Control<QTableWidget>("gridBookmarks"); }
    QToolButton* Button() const { return Control<QToolButton>("btnBookMarks"); }
    QAction* MenuEntry(int slot) const {
        return Control<TBookmarksMenu>("mnuBookmarks")
            ->findChild<QAction*>(QStringLiteral("mnGotoUser%1").arg(slot));
    }
    QStringList Column(int column) const;
    QStringList Names() const;

    int FQuestions = 0;
};

void TestBookmarksPanel::init() {
    QVERIFY(MakeRigAndFiles());
    FQuestions = 0;
    // A question about deleting files would mean a key reached the window instead of the grid.
    TDialogHooks::Confirm = [this](const QString&) {
        ++FQuestions;
        return false;
    };
}

void TestBookmarksPanel::cleanup() {
    DropRigAndFiles();
    TDialogHooks::Confirm = nullptr;
}

void TestBookmarksPanel::Start() {
    QVERIFY(FRig->Start());
}

void TestBookmarksPanel::WriteBookmarks(const std::vector<std::pair<QString, QString>>& slots) const {
    QVERIFY(FRig->Work().Write(QStringLiteral("data/bookmarks.txt"), BookmarkFile(slots)));
}

void TestBookmarksPanel::EditCell(int row, int column, const QString& text) {
    Grid()->setCurrentCell(row, column);
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate ends the edit once the key has been handled.
    QTRY_VERIFY(QApplication::focusWidget() == Grid());
}

QString TestBookmarksPanel::MenuCaption(const QString& name) const {
    return Format(FRig->Window().App().Locale.LocaleText(QStringLiteral("mnGotoUser.Caption")), {name});
}

QStringList TestBookmarksPanel::Column(int column) const {
    QStringList texts;
    for (int row = 0; row < Grid()->rowCount(); ++row)
        texts << Grid()->item(row, column)->text();
    while (!texts.isEmpty() && texts.back().isEmpty())
        texts.removeLast();
    return texts;
}

QStringList TestBookmarksPanel::Names() const {
    return Column(0);
}

// Hidden at start; the button shows the grid with its headers, rows and widths and gives it
// the keyboard. Names cleared with Delete leave the menu at once; lifting the button removes
// their rows, the folders moving up with their names.
void TestBookmarksPanel::theButtonShowsTheGridAndHidingItCompacts() {
    WriteBookmarks({{QStringLiteral("A"), QStringLiteral("/pA")},
                    {QStringLiteral("X"), QStringLiteral("/p2")},
                    {QStringLiteral("Y"), QStringLiteral("/p3")},
                    {QStringLiteral("B"), QStringLiteral("/pB")}});
    Start();
    const TLocaleTexts& locale = FRig->Window().App().Locale;
    QVERIFY(Panel() && Grid() && Button());
    QVERIFY(!Panel()->isVisible());
    QVERIFY(Button()->isEnabled());
    QVERIFY(!Button()->isChecked());

    QTest::mouseClick(Button(), Qt::LeftButton);
    QVERIFY(Button()->isChecked());
    QVERIFY(Panel()->isVisible());
    QTRY_VERIFY(QApplication::focusWidget() == Grid());
    QCOMPARE(Grid()->rowCount(), 16);
    QCOMPARE(Grid()->columnCount(), 2);
    QCOMPARE(Grid()->rowHeight(0), 20);
    QCOMPARE(Grid()->rowHeight(15), 20);
    QCOMPARE(Grid()->columnWidth(0), 236);
    for (int column = 0; column < 2; ++column)
        QCOMPARE(Grid()->horizontalHeaderItem(column)->text(),
                 QStringLiteral("   ") +
                     locale.LocaleText(QStringLiteral("panelBookmarks.ColCaption%1").arg(column)));
    const QString caption = Control<THtmlPanel>("panelBookmarksCaption")->toHtml();
    QVERIFY(caption.contains(QStringLiteral("idx:8")));
    QVERIFY(caption.contains(locale.LocaleText(QStringLiteral("panelBookmarks.Caption"))));
    QCOMPARE(Names(), QStringList({u"A"_s, u"X"_s, u"Y"_s, u"B"_s}));
    // Tab goes from the tree to the grid.
    Control<QTreeView>("treeFiles")->setFocus();
    QTest::keyClick(Control<QTreeView>("treeFiles"), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() == Grid());
    QCOMPARE(Column(1), QStringList({u"/pA"_s, u"/p2"_s, u"/p3"_s, u"/pB"_s}));

    for (const int row : {1, 2}) {
        Grid()->setCurrentCell(row, 0);
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QVERIFY(!MenuEntry(row + 1)->isVisible());
    }
    QCOMPARE(FQuestions, 0);
    QCOMPARE(Names(), QStringList({u"A"_s, u""_s, u""_s, u"B"_s}));
    QVERIFY(MenuEntry(1)->isVisible());
    QVERIFY(MenuEntry(4)->isVisible());

    QTest::mouseClick(Button(), Qt::LeftButton);
    QVERIFY(!Button()->isChecked());
    QVERIFY(!Panel()->isVisible());
    QCOMPARE(Names(), QStringList({u"A"_s, u"B"_s}));
    QCOMPARE(Column(1), QStringList({u"/pA"_s, u"/pB"_s}));
    QCOMPARE(FRig->Window().App().Bookmarks.Slots[1].Folder, QStringLiteral("/pB"));
    QCOMPARE(FRig->Window().App().Bookmarks.Slots[2].Folder, QString());
    QCOMPARE(MenuEntry(2)->text(), MenuCaption(QStringLiteral("B")));
    QVERIFY(MenuEntry(2)->isVisible());
    QVERIFY(!MenuEntry(3)->isVisible());
    QVERIFY(!MenuEntry(4)->isVisible());
}

// A name typed over an old one is the menu's caption as soon as Return ends the edit; Tab in
// the editor goes on to the folder; double quotes and line breaks, which the bookmark file
// cannot keep, never reach the grid or the bookmarks.
void TestBookmarksPanel::editsByKeyboardReachTheMenuWhenTheyEnd() {
    const QString folder = FFiles->filePath(QStringLiteral("Mods"));
    QVERIFY(QDir().mkpath(folder));
    WriteBookmarks({{QStringLiteral("Old"), QStringLiteral("/gone")}});
    Start();
    QTest::mouseClick(Button(), Qt::LeftButton);

    EditCell(0, 0, QStringLiteral("Renamed"));
    QCOMPARE(MenuEntry(1)->text(), MenuCaption(QStringLiteral("Renamed")));
    QVERIFY(!MenuEntry(1)->isEnabled());

    // The name, then Tab on to the folder, then Return.
    Grid()->setCurrentCell(1, 0);
    QTest::keyClick(Grid(), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("My \"best\" CC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(Grid()->currentColumn(), 1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->insert(QLatin1Char('"') + folder + QStringLiteral("\"\n"));
    QCOMPARE(editor->text(), folder);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(QApplication::focusWidget() == Grid());
    QCOMPARE(Grid()->item(1, 0)->text(), QStringLiteral("My best CC"));
    QCOMPARE(Grid()->item(1, 1)->text(), folder);
    QCOMPARE(FRig->Window().App().Bookmarks.Slots[1].Name, QStringLiteral("My best CC"));
    QCOMPARE(FRig->Window().App().Bookmarks.Slots[1].Folder, folder);
    QCOMPARE(MenuEntry(2)->text(), MenuCaption(QStringLiteral("My best CC")));
    QVERIFY(MenuEntry(2)->isVisible());
    QVERIFY(MenuEntry(2)->isEnabled());

    // Whatever puts such characters into a cell, the bookmarks get them stripped.
    Grid()->item(2, 0)->setText(QStringLiteral("two\nlines \"quoted\""));
    QCOMPARE(FRig->Window().App().Bookmarks.Slots[2].Name, QStringLiteral("twolines quoted"));
    QCOMPARE(Grid()->item(2, 0)->text(), QStringLiteral("twolines quoted"));
    QCOMPARE(FQuestions, 0);
}

void TestBookmarksPanel::theMenuEntryOpensThePanelAndItsCloseButtonLiftsTheButton() {
    WriteBookmarks(
        {{QStringLiteral("A"), QStringLiteral("/pA")}, {QStringLiteral("B"), QStringLiteral("/pB")}});
    Start();
    QAction* edit =
        Control<TBookmarksMenu>("mnuBookmarks")->findChild<QAction*>(QStringLiteral("mnEditBookmarks"));
    QVERIFY(edit);
    edit->trigger();
    QVERIFY(Panel()->isVisible());
    QVERIFY(Button()->isChecked());
    QTRY_VERIFY(QApplication::focusWidget() == Grid());
    // Chosen again while open, it leaves the panel open.
    edit->trigger();
    QVERIFY(Panel()->isVisible());
    QVERIFY(Button()->isChecked());

    Grid()->setCurrentCell(0, 0);
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QTest::mouseClick(Control<QToolButton>("panelBookmarksClose"), Qt::LeftButton);
    QVERIFY(!Panel()->isVisible());
    QVERIFY(!Button()->isChecked());
    QCOMPARE(Names(), QStringList({u"B"_s}));
    QCOMPARE(MenuEntry(1)->text(), MenuCaption(QStringLiteral("B")));
    QVERIFY(!MenuEntry(2)->isVisible());
}

// "Add to bookmarks" of the tree's menu shows in the open grid and in the menu at once; with
// all 16 rows used it adds nothing, neither to the grid nor to the file.
void TestBookmarksPanel::thePopupFillsTheLastFreeRowAndASeventeenthAddsNothing() {
    std::vector<std::pair<QString, QString>> slots;
    for (int i = 1; i <= 15; ++i)
        slots.emplace_back(QStringLiteral("b%1").arg(i), QStringLiteral("/p%1").arg(i));
    WriteBookmarks(slots);
    const QString sixteenth = FFiles->filePath(QStringLiteral("Sixteenth"));
    const QString seventeenth = FFiles->filePath(QStringLiteral("Seventeenth"));
    QVERIFY(QDir().mkpath(sixteenth));
    QVERIFY(QDir().mkpath(seventeenth));
    Start();
    QTest::mouseClick(Button(), Qt::LeftButton);
    QAction* add =
        Control<TTreePopupMenu>("mnuPopup")->findChild<QAction*>(QStringLiteral("mnFldrAddToBookmarks"));
    QVERIFY(add);

    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(sixteenth); }));
    add->trigger();
    QCOMPARE(Grid()->item(15, 0)->text(), QStringLiteral("Sixteenth"));
    QCOMPARE(Grid()->item(15, 1)->text(), sixteenth);
    QVERIFY(MenuEntry(16)->isVisible());
    QCOMPARE(MenuEntry(16)->text(), MenuCaption(QStringLiteral("Sixteenth")));
    const QByteArray saved = ReadFile(WorkPath(QStringLiteral("data/bookmarks.txt")));

    QVERIFY(FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(seventeenth); }));
    const QStringList names = Names();
    add->trigger();
    QCOMPARE(Names(), names);
    QCOMPARE(Grid()->item(15, 1)->text(), sixteenth);
    QCOMPARE(FRig->Window().App().Bookmarks.Slots[15].Folder, sixteenth);
    QCOMPARE(MenuEntry(16)->text(), MenuCaption(QStringLiteral("Sixteenth")));
    QCOMPARE(ReadFile(WorkPath(QStringLiteral("data/bookmarks.txt"))), saved);
}

// The folder column takes the grid's width beside the name column and the scroll bar, less
// 8 px, whenever the grid or the name column changes size.
void TestBookmarksPanel::theFolderColumnFillsTheGrid() {
    Start();
    QTest::mouseClick(Button(), Qt::LeftButton);
    const auto expectFilled = [this] {
        QTRY_COMPARE(Grid()->columnWidth(1),
                     Grid()->width() - Grid()->columnWidth(0) - 8 - Grid()->verticalScrollBar()->width());
    };
    QVERIFY(Grid()->verticalScrollBar()->isVisible());
    expectFilled();
    for (const int width : {1000, 900, 1200}) {
        const int before = Grid()->width();
        FRig->Window().resize(width, FRig->Window().height());
        QTRY_VERIFY(Grid()->width() != before);
        QCOMPARE(Grid()->columnWidth(0), 236);
        expectFilled();
    }
    Grid()->horizontalHeader()->resizeSection(0, 300);
    expectFilled();
    // The whole of both columns is in view: nothing scrolls sideways.
    Grid()->setCurrentCell(0, 1);
    QCOMPARE(Grid()->horizontalScrollBar()->value(), 0);
}

void TestBookmarksPanel::editedBookmarksAreReadBackAfterARestart() {
    const QString folder = FFiles->filePath(QStringLiteral("Kept"));
    QVERIFY(QDir().mkpath(folder));
    Start();
    QTest::mouseClick(Button(), Qt::LeftButton);
    EditCell(0, 0, QStringLiteral("Kept"));
    EditCell(0, 1, folder);
    // The last name is still being typed when the window closes.
    Grid()->setCurrentCell(1, 0);
    // Typing on a cell starts its editor, which takes the keys that follow.
    QTest::keyClick(Grid(), 'O');
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hne Ordner"));
    FRig->Stop();
    QVERIFY(ReadFile(WorkPath(QStringLiteral("data/bookmarks.txt")))
                .startsWith(
                    BookmarkFile({{QStringLiteral("Kept"), folder}, {QStringLiteral("Ohne Ordner"), {}}})));

    Start();
    QTRY_COMPARE(Names(), QStringList({u"Kept"_s, u"Ohne Ordner"_s}));
    QCOMPARE(Grid()->item(0, 1)->text(), folder);
    QCOMPARE(MenuEntry(1)->text(), MenuCaption(QStringLiteral("Kept")));
    QVERIFY(MenuEntry(1)->isEnabled());
    QVERIFY(MenuEntry(2)->isVisible());
    QVERIFY(!MenuEntry(2)->isEnabled());
    QVERIFY(!MenuEntry(3)->isVisible());
    // The menu acts on the bookmark as loaded.
    MenuEntry(1)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(FRig->Window().Tree().SelectedPath(), folder, LoadTimeout);
}

QTEST_MAIN(TestBookmarksPanel)
#include "bookmarks_panel_test.moc"
