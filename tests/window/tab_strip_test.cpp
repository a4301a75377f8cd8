#include "ui/TabStrip.h"

#include "WindowTestSetup.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

// The tab strip on its own: a change of the active tab is asked for first and can be
// refused; the buttons tell their clicks.
class TestTabStrip : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void aRefusedChangeKeepsTheActiveTab();
    void removingTheActiveTabNeitherAsksNorTells();
    void theButtonsTellTheirClicks();
    void aCaptionCutShortShowsWholeInItsTooltip();

private:
    std::unique_ptr<TTabStrip> FStrip;
    bool FAllowed = true;
    int FAsked = 0;
};

void TestTabStrip::init() {
    FStrip = std::make_unique<TTabStrip>();
    FAllowed = true;
    FAsked = 0;
    connect(FStrip.get(), &TTabStrip::changeRequested, this, [this](bool& allowed) {
        ++FAsked;
        allowed = FAllowed;
    });
    FStrip->AddTab(QStringLiteral("One"));
    FStrip->AddTab(QStringLiteral("Two"));
    FStrip->show();
    QVERIFY(QTest::qWaitForWindowExposed(FStrip.get()));
}

void TestTabStrip::cleanup() {
    FStrip.reset();
}

void TestTabStrip::aRefusedChangeKeepsTheActiveTab() {
    QCOMPARE(FStrip->Active(), 1);
    QCOMPARE(FAsked, 1);
    QSignalSpy changed(FStrip.get(), &TTabStrip::activeChanged);

    FAllowed = false;
    FStrip->SetActive(0);
    QCOMPARE(FAsked, 2);
    QCOMPARE(FStrip->Active(), 1);
    QCOMPARE(changed.count(), 0);

    FAllowed = true;
    FStrip->SetActive(0);
    QCOMPARE(FStrip->Active(), 0);
    QCOMPARE(changed.count(), 1);
}

void TestTabStrip::removingTheActiveTabNeitherAsksNorTells() {
    QSignalSpy changed(FStrip.get(), &TTabStrip::activeChanged);
    const int asked = FAsked;
    FStrip->RemoveActive(0);
    QCOMPARE(FStrip->Count(), 1);
    QCOMPARE(FStrip->Active(), 0);
    QCOMPARE(FStrip->Caption(0), QStringLiteral("One"));
    QCOMPARE(FAsked, asked);
    QCOMPARE(changed.count(), 0);
}

void TestTabStrip::theButtonsTellTheirClicks() {
    QSignalSpy closed(FStrip.get(), &TTabStrip::closeClicked);
    QSignalSpy inserted(FStrip.get(), &TTabStrip::insertClicked);
    auto* close = FStrip->findChild<QToolButton*>(QStringLiteral("tabsViewClose"));
    auto* insert = FStrip->findChild<QToolButton*>(QStringLiteral("tabsViewInsert"));
    QVERIFY(close && insert);
    close->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(inserted.count(), 0);
    insert->click();
    QCOMPARE(inserted.count(), 1);
    // The strip itself changes nothing: the window decides.
    QCOMPARE(FStrip->Count(), 2);
}

void TestTabStrip::aCaptionCutShortShowsWholeInItsTooltip() {
    auto* bar = FStrip->findChild<QTabBar*>(QStringLiteral("tabsViewBar"));
    QVERIFY(bar);
    const QString name = QStringLiteral("Downloads of the week with a very long folder name.package");
    FStrip->SetCaption(1, name);
    FStrip->AddTab(name + QStringLiteral(" 2"));
    FStrip->resize(300, FStrip->height());
    QTRY_VERIFY(bar->tabRect(1).width() < bar->fontMetrics().horizontalAdvance(name));
    QCOMPARE(FStrip->Caption(1), name);
    QCOMPARE(bar->tabToolTip(1), name);
    QCOMPARE(bar->tabToolTip(2), name + QStringLiteral(" 2"));
    FStrip->SetCaption(1, QStringLiteral("Mods"));
    QCOMPARE(bar->tabToolTip(1), QStringLiteral("Mods"));
}

QTEST_MAIN(TestTabStrip)
#include "tab_strip_test.moc"
