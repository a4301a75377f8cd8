#include "settings/OptionLists.h"
#include "status/LogView.h"
#include "status/OperationLog.h"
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

#include <QAbstractItemView>
#include <QHash>

#include <algorithm>
#include <cmath>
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

// The contrast ratio of two colours as the web's accessibility guidelines define it.
double Contrast(QColor one, QColor other) {
    const auto luminance = [](QColor color) {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How far the text drawn in the area of a picture stands out: in each line of pixels the
// colour met most is the background, and the text is the pixel furthest from it.
double TextContrast(const QImage& picture, const QRect& area) {
    double best = 1;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
        QRgb background = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
    }
    return best;
}

// What a log view shows, kept for the test.
class TShownLog : public TLogView {
public:
    void ShowLogLines(const QString& html, int) override { Html = html; }
    void SetStatusText(const QString&) override {}
    void SetOptionsEnabled(bool) override {}

    QString Html;
};

// Past the picture at the start of a panel's line.
constexpr int PictureWidth = 26;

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
    void everyThemeDrawsHighlightsCaptionsAndTheLogReadably();
    void metroIsFlatAndLightUntilAnotherThemeIsChosen();
    void theStartButtonTurnsSevenFromWindowsSevenOn_data();
    void theStartButtonTurnsSevenFromWindowsSevenOn();
    void anIndexOutsideTheListGivesTheDefaultTheme_data();
    void anIndexOutsideTheListGivesTheDefaultTheme();

private:
    QImage Picture(int theme);

    std::unique_ptr<QWidget> FFrame;
    TTitleStrip* FTitle = nullptr;
    QTreeView* FTree = nullptr;
    QComboBox* FThemeList = nullptr;
    QTableWidget* FGrid = nullptr;
    THtmlPanel* FPathCaption = nullptr;
    THtmlPanel* FLogCaption = nullptr;
    THtmlPanel* FLogWords = nullptr;
    THtmlPanel* FLogText = nullptr;
    TOptionsPanel* FOptions = nullptr;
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

    FFrame->setFont(QFont(FFrame->font().family(), 14));
    FPathCaption = new THtmlPanel(FFrame.get());
    FPathCaption->setObjectName(QStringLiteral("panelMainCaption"));
    FPathCaption->setFixedHeight(28);
    FPathCaption->ShowHtml(QStringLiteral("<img src=\"idx:0\">  C:\\Mods"));
    layout->addWidget(FPathCaption);

    auto* middle = new QHBoxLayout;
    auto* tree = FTree = new QTreeView(FFrame.get());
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
    auto* options = FOptions = new TOptionsPanel(FFrame.get());
    options->SetExpanded(true);
    options->SetCaption(PanelCaption(16, QStringLiteral("Options")));
    auto* body = new QWidget;
    auto* pages = new QHBoxLayout(body);
    auto* theme = FThemeList = new QComboBox(body);
    theme->addItems(ThemeList());
    theme->setCurrentIndex(4);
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
    auto* grid = FGrid = new QTableWidget(3, 2, FFrame.get());
    grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Path")});
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Mods")));
    grid->setCurrentCell(0, 0);
    right->addWidget(grid, 1);
    middle->addLayout(right, 2);
    layout->addLayout(middle, 1);

    FLogCaption = NewCaptionPanel(FFrame.get(), QStringLiteral("panelStatCaption"), 26);
    FLogCaption->ShowHtml(PanelCaption(10, QStringLiteral("Operation log")));
    layout->addWidget(FLogCaption);
    // A line of the log with its source's word alone, and one of plain text.
    TShownLog shown;
    TOperationLog log(shown);
    log.LogNote(QStringLiteral("uView::Decoding"), QString(), LogImageError);
    const auto logPanel = [&](const QString& html) {
        auto* panel = new THtmlPanel(FFrame.get());
        panel->setObjectName(QStringLiteral("panelStat"));
        panel->setFixedHeight(32);
        panel->ShowHtml(html);
        layout->addWidget(panel);
        return panel;
    };
    FLogWords = logPanel(shown.Html);
    FLogText = logPanel(QStringLiteral("12 packages"));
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

// The highlighted entry of the lists, the words of the captions and of the log, and the log's
// text stand out from what they are drawn on, as the pixels show them.
void TestThemes::everyThemeDrawsHighlightsCaptionsAndTheLogReadably() {
    QVERIFY(FLogWords->toHtml().contains(QStringLiteral("uView::Decoding")));
    const auto inset = [](QRect area) { return area.adjusted(2, 2, -2, -2); };
    const auto pastPicture = [&](const QWidget* panel) {
        return inset(QRect(PictureWidth, 0, panel->width() - PictureWidth, panel->height()));
    };
    auto* optionsCaption = FOptions->findChild<THtmlPanel*>(QStringLiteral("panelOptionsCaption"));
    QVERIFY(optionsCaption);
    QStringList unreadable;
    for (int theme = 0; theme < ThemeList().size(); ++theme) {
        ApplyTheme(*qApp, theme);
        QCoreApplication::sendPostedEvents();
        const auto expect = [&](const char* what, const QImage& picture, const QRect& area) {
            const double contrast = TextContrast(picture, area);
            if (contrast < 4.5)
                unreadable << QStringLiteral("%1, %2: %3")
                                  .arg(ThemeList()[theme], QLatin1String(what))
                                  .arg(contrast);
        };
        expect("tree's selection", FTree->viewport()->grab().toImage(),
               inset(FTree->visualRect(FTree->currentIndex())));
        expect("grid's selection", FGrid->viewport()->grab().toImage(),
               inset(FGrid->visualRect(FGrid->currentIndex())));
        FThemeList->showPopup();
        QAbstractItemView* popup = FThemeList->view();
        QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
        QCOMPARE(popup->currentIndex().row(), FThemeList->currentIndex());
        expect("list's highlight", popup->viewport()->grab().toImage(),
               inset(popup->visualRect(popup->currentIndex())));
        FThemeList->hidePopup();
        expect("path caption", FPathCaption->grab().toImage(), pastPicture(FPathCaption));
        expect("log caption", FLogCaption->grab().toImage(), pastPicture(FLogCaption));
        expect("options caption", optionsCaption->grab().toImage(), pastPicture(optionsCaption));
        expect("log's words", FLogWords->grab().toImage(), pastPicture(FLogWords));
        expect("log's text", FLogText->grab().toImage(), inset(FLogText->rect()));
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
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
