#pragma once

#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

class QWebEngineLoadingInfo;

// The report view: shows the report pages, hands command links to the program instead of
// navigating, and tells when the page the program asked for has loaded.
class TReportView : public QWebEngineView {
    Q_OBJECT

public:
    explicit TReportView(QWidget* parent = nullptr);

    // Loads the report page of the subject. A new subject's page opens at its top; the page
    // of the subject shown keeps its place.
    void NavigateToReport(const QUrl& url, const QString& subject);
    bool IsLoadingReport() const { return FPending; }
    void SetLoadTimeout(int milliseconds) { FTimeout.setInterval(milliseconds); }

Q_SIGNALS:
    // A command link was followed, with its address as the page sends it. The view stays on
    // its page; a receiver that navigates should do so after the engine is done asking
    // (a queued connection).
    void commandLinkClicked(const QString& address);
    // Sent once per NavigateToReport: when that page has loaded or failed to, or when it
    // has not reported within the time-out.
    void reportLoaded();

private:
    void PageLoadingChanged(const QWebEngineLoadingInfo& info);
    void FinishReportLoad();

    QUrl FExpected;
    QString FSubject;
    int FSubjectNumber = 0;
    bool FPending = false;
    QTimer FTimeout;
};
