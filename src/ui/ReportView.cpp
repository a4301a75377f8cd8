#include "ui/ReportView.h"

#include "install/CommandLink.h"
#include "ui/LumoScheme.h"

#include <QDesktopServices>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

constexpr int DefaultLoadTimeout = 20000;

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

QUrl WithoutQuery(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

class TReportPage : public QWebEnginePage {
public:
    TReportPage(TReportView& view)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), &view), FView(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const QString address = QString::fromLatin1(url.toEncoded());
        if (address.startsWith(CommandScheme, Qt::CaseInsensitive)) {
            Q_EMIT FView.commandLinkClicked(address);
            return false;
        }
        // Nothing can be loaded from a command address; letting it through would replace
        // the report by an error page.
        if (url.scheme() == u"lumo")
            return false;
        if (type == NavigationTypeLinkClicked && isMainFrame && IsWebAddress(url)) {
            QDesktopServices::openUrl(url);
            return false;
        }
        return true;
    }

private:
    TReportView& FView;
};

} // namespace

TReportView::TReportView(QWidget* parent) : QWebEngineView(parent) {
    setObjectName(QStringLiteral("viewHTML"));
    InstallLumoSchemeHandler(*QWebEngineProfile::defaultProfile());
    setPage(new TReportPage(*this));
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(page(), &QWebEnginePage::loadingChanged, this, &TReportView::PageLoadingChanged);
    FTimeout.setSingleShot(true);
    FTimeout.setInterval(DefaultLoadTimeout);
    connect(&FTimeout, &QTimer::timeout, this, &TReportView::FinishReportLoad);
}

void TReportView::NavigateToReport(const QUrl& url, const QString& subject) {
    // The engine brings a page it loads again back to where it was scrolled; each subject
    // gets an address of its own, so that only the same subject's page does.
    if (subject != FSubject || FSubjectNumber == 0) {
        FSubject = subject;
        ++FSubjectNumber;
    }
    QUrl address = url;
    address.setQuery(QStringLiteral("view=%1").arg(FSubjectNumber));
    FExpected = WithoutQuery(address);
    FPending = true;
    FTimeout.start();
    load(address);
}

void TReportView::PageLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (!FPending || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // A cancelled command link reports a failed load of its own address.
    if (WithoutQuery(info.url()) != FExpected)
        return;
    FinishReportLoad();
}

void TReportView::FinishReportLoad() {
    if (!FPending)
        return;
    FPending = false;
    FTimeout.stop();
    Q_EMIT reportLoaded();
}
