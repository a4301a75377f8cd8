#pragma once

#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

class QWebEngineLoadingInfo;

// The report view: shows the report pages, hands command links to the program instead of
// navigating, and tells when the page the program asked for has loaded.
class TReportView : public QWebEngineView {
public:
    explicit TReportView(QWidget* parent = nullptr);

    // Asked before every navigation with the address as the page sends it; true cancels it.
    std::function<bool(const QString& address)> BeforeNavigate;
    // Called once per NavigateToReport: when that page has loaded or failed to, or when it
    // has not reported within the time-out.
    std::function<void()> ReportLoaded;

    // Loads the report page of the subject. A new subject's page opens at its top; the page
    // of the subject shown keeps its place.
    void NavigateToReport(const QUrl& url, const QString& subject);
    bool IsLoadingReport() const { return FPending; }
    void SetLoadTimeout(int milliseconds) { FTimeout.setInterval(milliseconds); }

private:
    void PageLoadingChanged(const QWebEngineLoadingInfo& info);
    void FinishReportLoad();

    QUrl FExpected;
    QString FSubject;
    int FSubjectNumber = 0;
    bool FPending = false;
    QTimer FTimeout;
};
