#include "ui/WidgetDump.h"

#include "WindowRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The description of the window's controls that checks and support read.
class TestWidgetDump : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void everyNamedControlIsDescribedShownOrHidden();
};

void TestWidgetDump::everyNamedControlIsDescribedShownOrHidden() {
    TWindowRig rig;
    QVERIFY(rig.Start());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(DescribeControls(rig.Window()), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QHash<QString, QJsonObject> controls;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject control = value.toObject();
        controls.insert(control[u"name"].toString(), control);
    }

    const QJsonObject window = controls.value(QStringLiteral("frmMain"));
    QCOMPARE(window[u"text"].toString(), rig.Window().windowTitle());
    QVERIFY(window[u"visible"].toBool());

    const QJsonObject locale = controls.value(QStringLiteral("lstLocale"));
    QCOMPARE(locale[u"class"].toString(), QStringLiteral("QComboBox"));
    QCOMPARE(locale[u"items"].toArray().size(), 23);
    QCOMPARE(locale[u"current"].toInt(), 0);
    QCOMPARE(locale[u"text"].toString(), QStringLiteral("English (en-US)"));
    // The collapsed options panel's controls are there, hidden.
    QCOMPARE(locale[u"visible"].toBool(), false);

    const QJsonObject sort = controls.value(QStringLiteral("chSortByTypes"));
    QCOMPARE(sort[u"checked"].toBool(), true);
    QVERIFY(!sort[u"text"].toString().isEmpty());
    QCOMPARE(controls.value(QStringLiteral("rgToItem0"))[u"checked"].toBool(), false);
    QCOMPARE(controls.value(QStringLiteral("rgToItem1"))[u"checked"].toBool(), true);
    QCOMPARE(controls.value(QStringLiteral("edWidth"))[u"text"].toString(), QStringLiteral("800"));

    const QJsonObject tabs = controls.value(QStringLiteral("tabsView"));
    QCOMPARE(tabs[u"items"].toArray().size(), 1);
    QCOMPARE(tabs[u"current"].toInt(), 0);

    const QJsonObject install = controls.value(QStringLiteral("mnPackInst"));
    QCOMPARE(install[u"class"].toString(), QStringLiteral("QAction"));
    QVERIFY(!install[u"text"].toString().isEmpty());
    QCOMPARE(controls.value(QStringLiteral("mnDelShift"))[u"shortcut"].toString(),
             QStringLiteral("Shift+Del"));

    QVERIFY(controls.value(QStringLiteral("panelStat"))[u"text"].toString().contains(
        rig.Window().App().Locale.LocaleText(QStringLiteral("treeFiles.RootName"))));
    for (const char* name :
         {"btnTree", "btnBookMarks", "treeFiles", "viewHTML", "barStatus", "gridBookmarks"})
        QVERIFY2(controls.contains(QLatin1String(name)), name);
    QCOMPARE(controls.value(QStringLiteral("gridBookmarks"))[u"items"].toArray().size(), 16);
}

QTEST_MAIN(TestWidgetDump)
#include "widget_dump_test.moc"
