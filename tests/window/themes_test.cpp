#include "settings/OptionLists.h"
#include "ui/HtmlPanel.h"
#include "ui/OptionsPanel.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/Themes.h"
#include "ui/TitleStrip.h"

#include "WindowTestSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int MetroTheme = 14;
constexpr int Office2010BlackTheme = 13;

struct TLook {
    QString StyleSheet;
    QPalette Palette;
};

TLook CurrentLook() {
    return {qApp->styleSheet(), qApp->palette()};
}

} // namespace

// The window themes over a small set of the window's controls: each one its own look, "Metro"
// flat and light, the start button's picture switching from "Windows Seven" on.
class TestThemes : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyThemeLooksDifferent();
    void theStyleUnderTheSheetIsFusion();
    void everyThemeKeepsTextReadable();
    void metroIsFlatAndLightUntilAnotherThemeIsChosen();
    void theStartButtonTurnsSevenFromWindowsSevenOn_data();
    void theStartButtonTurnsSevenFromWindowsSevenOn();
    void anIndexOutsideTheListGivesTheDefaultTheme_data();
    void anIndexOutsideTheListGivesTheDefaultTheme();

private:
    QImage Picture(int theme);

    std::unique_ptr<QWidget> FFrame;
    TTitleStrip* FTitle = nullptr;
};

void TestThemes::initTestCase() {
    QCOMPARE(ThemeList().size(), 15);
    FFrame = std::make_unique<QWidget>();
    FFrame->resize(640, 420);
    auto* layout = new QVBoxLayout(FFrame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FTitle = new TTitleStrip(FFrame.get());
    FTitle->SetCaption(QStringLiteral("Tarnwick"));
    auto* tabs = new TTabStrip(FFrame.get());
    tabs->AddTab(QStringLiteral("Mods"));
    tabs->AddTab(QStringLiteral("Downloads"));
    layout->addWidget(FTitle);
    layout->addWidget(tabs);

    auto* caption = new THtmlPanel(FFrame.get());
    caption->setObjectName(QStringLiteral("panelMainCaption"));
    caption->setFixedHeight(24);
    caption->setHtml(QStringLiteral("<b>C:\\Mods</b>"));
    layout->addWidget(caption);

    auto* middle = new QHBoxLayout;
    auto* tree = new QTreeView(FFrame.get());
    tree->setObjectName(QStringLiteral("treeFiles"));
    tree->setHeaderHidden(true);
    auto* model = new QStandardItemModel(tree);
    auto* folder = new QStandardItem(QStringLiteral("Packages"));
    folder->appendRow(new QStandardItem(QStringLiteral("hair.package")));
    folder->appendRow(new QStandardItem(QStringLiteral("sofa.package")));
    model->appendRow(folder);
    model->appendRow(new QStandardItem(QStringLiteral("Sims3Pack")));
    tree->setModel(model);
    tree->expandAll();
    tree->setCurrentIndex(model->index(0, 0, model->index(0, 0)));
    middle->addWidget(tree, 1);

    auto* right = new QVBoxLayout;
    auto* options = new TOptionsPanel(FFrame.get());
    options->SetExpanded(true);
    auto* body = new QWidget;
    auto* pages = new QHBoxLayout(body);
    auto* theme = new QComboBox(body);
    theme->addItems(ThemeList());
    pages->addWidget(theme);
    pages->addWidget(new QCheckBox(QStringLiteral("Expand panels"), body));
    auto* group = new QGroupBox(QStringLiteral("Install to"), body);
    auto* groupLayout = new QVBoxLayout(group);
    auto* radio = new QRadioButton(QStringLiteral("Game folder"), group);
    radio->setChecked(true);
    groupLayout->addWidget(radio);
    groupLayout->addWidget(new QLineEdit(QStringLiteral("C:\\Games"), group));
    groupLayout->addWidget(new QSpinBox(group));
    groupLayout->addWidget(new QPushButton(QStringLiteral("Browse"), group));
    pages->addWidget(group);
    options->SetPages(body);
    right->addWidget(options);
    auto* grid = new QTableWidget(3, 2, FFrame.get());
    grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Path")});
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Mods")));
    grid->setCurrentCell(0, 0);
    right->addWidget(grid, 1);
    middle->addLayout(right, 2);
    layout->addLayout(middle, 1);

    auto* stat = new THtmlPanel(FFrame.get());
    stat->setObjectName(QStringLiteral("panelStat"));
    stat->setFixedHeight(40);
    stat->setHtml(QStringLiteral("12 packages"));
    layout->addWidget(stat);
    auto* status = new TStatusBar(FFrame.get());
    status->SetCounters(QStringLiteral("3 / 12"));
    status->Paint();
    layout->addWidget(status);

    FFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(FFrame.get()));
}

void TestThemes::cleanupTestCase() {
    FFrame.reset();
}

QImage TestThemes::Picture(int theme) {
    ApplyTheme(*qApp, theme);
    QCoreApplication::sendPostedEvents();
    return FFrame->grab().toImage();
}

void TestThemes::everyThemeLooksDifferent() {
    const int count = static_cast<int>(ThemeList().size());
    QList<QImage> pictures;
    QList<TLook> looks;
    for (int theme = 0; theme < count; ++theme) {
        pictures.append(Picture(theme));
        looks.append(CurrentLook());
        QVERIFY2(!looks.last().StyleSheet.contains(QStringLiteral("${")), qPrintable(ThemeList()[theme]));
    }
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) {
            const QString pair = ThemeList()[first] + QStringLiteral(" / ") + ThemeList()[second];
            QVERIFY2(pictures[first] != pictures[second], qPrintable(pair));
            const auto colours = [&](int theme) {
                const QPalette& palette = looks[theme].Palette;
                return QList<QColor>{palette.color(QPalette::Window), palette.color(QPalette::Base),
                                     palette.color(QPalette::Highlight)};
            };
            QVERIFY2(colours(first) != colours(second), qPrintable(pair));
        }
    }
}

void TestThemes::theStyleUnderTheSheetIsFusion() {
    ApplyTheme(*qApp, 0);
    ApplyTheme(*qApp, Office2010BlackTheme);
    const QString sheet = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    QCOMPARE(qApp->style()->name(), QStringLiteral("fusion"));
    qApp->setStyleSheet(sheet);
}

void TestThemes::everyThemeKeepsTextReadable() {
    const auto contrast = [](QColor one, QColor other) {
        return qAbs(qGray(one.rgb()) - qGray(other.rgb()));
    };
    for (int theme = 0; theme < ThemeList().size(); ++theme) {
        ApplyTheme(*qApp, theme);
        const QPalette palette = qApp->palette();
        const QString name = ThemeList()[theme];
        QVERIFY2(contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) > 100,
                 qPrintable(name));
        QVERIFY2(contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)) > 100,
                 qPrintable(name));
        QVERIFY2(contrast(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)) > 100,
                 qPrintable(name));
        QVERIFY2(contrast(palette.color(QPalette::Link), palette.color(QPalette::Window)) > 100,
                 qPrintable(name));
    }
}

void TestThemes::metroIsFlatAndLightUntilAnotherThemeIsChosen() {
    const auto stripIsFlat = [this] {
        // The strip's right margin shows only its background, between the top and the bottom line.
        const QImage strip = FTitle->grab().toImage();
        const int x = strip.width() - 3;
        return strip.pixelColor(x, 2) == strip.pixelColor(x, strip.height() - 3);
    };
    Picture(MetroTheme);
    QVERIFY(IsFlatTheme(MetroTheme));
    const QString flatSheet = qApp->styleSheet();
    QVERIFY(!flatSheet.contains(QStringLiteral("gradient"), Qt::CaseInsensitive));
    QVERIFY(!flatSheet.contains(QStringLiteral("radius"), Qt::CaseInsensitive));
    QVERIFY(qApp->palette().color(QPalette::Window).lightness() > 200);
    QVERIFY(stripIsFlat());

    Picture(Office2010BlackTheme);
    QVERIFY(!IsFlatTheme(Office2010BlackTheme));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("gradient"), Qt::CaseInsensitive));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("radius"), Qt::CaseInsensitive));
    QVERIFY(qApp->palette().color(QPalette::Window).lightness() < 100);
    QVERIFY(!stripIsFlat());
    for (int theme = 0; theme < ThemeList().size(); ++theme)
        QCOMPARE(IsFlatTheme(theme), theme == MetroTheme);
}

void TestThemes::theStartButtonTurnsSevenFromWindowsSevenOn_data() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("seven");
    QTest::newRow("Office 2003 Classic") << 0 << false;
    QTest::newRow("Whidbey") << 9 << false;
    QTest::newRow("Windows Seven") << 10 << true;
    QTest::newRow("Metro") << 14 << true;
    QTest::newRow("outside, below") << -1 << false;
    QTest::newRow("outside, above") << 15 << false;
}

void TestThemes::theStartButtonTurnsSevenFromWindowsSevenOn() {
    QFETCH(int, theme);
    QFETCH(bool, seven);
    QCOMPARE(UsesSevenStartButton(theme), seven);
}

void TestThemes::anIndexOutsideTheListGivesTheDefaultTheme_data() {
    QTest::addColumn<int>("theme");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the list") << 15;
    QTest::newRow("far off") << 1000;
}

void TestThemes::anIndexOutsideTheListGivesTheDefaultTheme() {
    QFETCH(int, theme);
    QCOMPARE(ThemeOrDefault(theme), DefaultTheme);
    ApplyTheme(*qApp, DefaultTheme);
    const TLook expected = CurrentLook();
    ApplyTheme(*qApp, MetroTheme);
    QVERIFY(qApp->styleSheet() != expected.StyleSheet);
    ApplyTheme(*qApp, theme);
    QCOMPARE(qApp->styleSheet(), expected.StyleSheet);
    QCOMPARE(qApp->palette(), expected.Palette);
    QVERIFY(!IsFlatTheme(theme));
}

QTEST_MAIN(TestThemes)
#include "themes_test.moc"
