#include "ui/ReportView.h"

#include "WindowTestSetup.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <memory>

// The report view on its own: command links never navigate, and the page the program asked
// for always ends its load once, even when it never reports.
class TestReportView : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void aCommandLinkIsHandedOverAndNeverNavigates();
    void aPageThatCannotBeLoadedStillEndsTheLoad();
    void aLoadThatNeverReportsEndsAfterTheTimeOut();
    void aNewSubjectOpensAtTheTop();

private:
    QUrl WritePage(const QByteArray& html);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TReportView> FView;
    QStringList FAsked;
    int FLoaded = 0;
};

void TestReportView::init() {
    FDir = std::make_unique<QTemporaryDir>();
    FView = std::make_unique<TReportView>();
    FAsked.clear();
    FLoaded = 0;
    connect(FView.get(), &TReportView::commandLinkClicked, this,
            [this](const QString& address) { FAsked << address; });
    connect(FView.get(), &TReportView::reportLoaded, this, [this] { ++FLoaded; });
    FView->resize(400, 300);
    FView->show();
    QVERIFY(QTest::qWaitForWindowExposed(FView.get()));
}

void TestReportView::cleanup() {
    FView.reset();
    FDir.reset();
}

QUrl TestReportView::WritePage(const QByteArray& html) {
    const QString path = FDir->filePath(QStringLiteral("report.htm"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
        return {};
    return QUrl::fromLocalFile(path);
}

void TestReportView::aCommandLinkIsHandedOverAndNeverNavigates() {
    const QUrl page =
        WritePage("<html><body><a id=\"l\" href=\"lumo://Pack/Inst//home/anne/my%20chair.package\">"
                  "Install</a><a id=\"e\" href=\"lumo://S3fl/Inst/a%27b%3A%3Ac%C2%B4d%FF%2Fe%7E.package::"
                  "%2Fhome%2Fset%3A%3Aone.sims3pack\">Install</a></body></html>");
    FView->NavigateToReport(page, QStringLiteral("/home/anne/my chair.package"));
    QTRY_COMPARE_WITH_TIMEOUT(FLoaded, 1, LoadTimeout);
    QVERIFY(!FView->IsLoadingReport());
    QVERIFY(FAsked.isEmpty());

    FView->page()->runJavaScript(QStringLiteral("document.getElementById('l').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(FAsked.size(), 1, LoadTimeout);
    QCOMPARE(FAsked[0].toLower(), QStringLiteral("lumo://pack/inst//home/anne/my%20chair.package"));
    // Arguments written encoded arrive as they were written: no escape is decoded on the way.
    FView->page()->runJavaScript(QStringLiteral("document.getElementById('e').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(FAsked.size(), 2, LoadTimeout);
    QCOMPARE(FAsked[1].mid(17).toLower(),
             QStringLiteral("a%27b%3a%3ac%c2%b4d%ff%2fe~.package::%2fhome%2fset%3a%3aone.sims3pack"));
    QTest::qWait(300);
    QCOMPARE(FView->url().adjusted(QUrl::RemoveQuery), page);
    QCOMPARE(FLoaded, 1);
}

void TestReportView::aPageThatCannotBeLoadedStillEndsTheLoad() {
    FView->NavigateToReport(QUrl::fromLocalFile(FDir->filePath(QStringLiteral("missing/report.htm"))), {});
    QVERIFY(FView->IsLoadingReport());
    QTRY_COMPARE_WITH_TIMEOUT(FLoaded, 1, LoadTimeout);
    QVERIFY(!FView->IsLoadingReport());
}

void TestReportView::aLoadThatNeverReportsEndsAfterTheTimeOut() {
    FView->NavigateToReport(WritePage("<html><body>An earlier report</body></html>"), {});
    QTRY_COMPARE_WITH_TIMEOUT(FLoaded, 1, LoadTimeout);

    // A server that takes the request and never answers.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    std::vector<std::unique_ptr<QTcpSocket>> held;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            held.emplace_back(socket);
    });
    FView->SetLoadTimeout(3000);
    FView->NavigateToReport(QUrl(QStringLiteral("http://127.0.0.1:%1/report.htm").arg(server.serverPort())),
                            QStringLiteral("other"));
    QTRY_VERIFY_WITH_TIMEOUT(!held.empty(), LoadTimeout);
    QTest::qWait(200);
    QCOMPARE(FLoaded, 1);
    QVERIFY(FView->IsLoadingReport());
    QTRY_COMPARE_WITH_TIMEOUT(FLoaded, 2, LoadTimeout);
    QVERIFY(!FView->IsLoadingReport());
    QTest::qWait(300);
    QCOMPARE(FLoaded, 2);
}

// The report is always written to the same file: a page of another file opens at its top,
// while the same file shown again keeps its place.
void TestReportView::aNewSubjectOpensAtTheTop() {
    const QUrl page = WritePage("<html><body><div style=\"height: 5000px\">long</div></body></html>");
    const auto scrolled = [this] {
        QString result;
        bool done = false;
        FView->page()->runJavaScript(QStringLiteral("String(Math.round(window.scrollY))"),
                                     [&](const QVariant& value) {
                                         result = value.toString();
                                         done = true;
                                     });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, LoadTimeout); }();
        return result;
    };
    const auto showAndScroll = [&](const QString& subject, int loads) {
        FView->NavigateToReport(page, subject);
        QTRY_COMPARE_WITH_TIMEOUT(FLoaded, loads, LoadTimeout);
        FView->page()->runJavaScript(QStringLiteral("window.scrollTo(0, 1200)"));
        QTRY_COMPARE_WITH_TIMEOUT(scrolled(), QStringLiteral("1200"), LoadTimeout);
    };
    showAndScroll(QStringLiteral("/mods/a.package"), 1);
    FView->NavigateToReport(page, QStringLiteral("/mods/a.package"));
    QTRY_COMPARE_WITH_TIMEOUT(FLoaded, 2, LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(scrolled(), QStringLiteral("1200"), LoadTimeout);

    FView->NavigateToReport(page, QStringLiteral("/mods/b.package"));
    QTRY_COMPARE_WITH_TIMEOUT(FLoaded, 3, LoadTimeout);
    QTest::qWait(300);
    QCOMPARE(scrolled(), QStringLiteral("0"));
}

QTEST_MAIN(TestReportView)
#include "report_view_test.moc"
