#pragma once

#include "app/PrintPlan.h"

#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

class Exception;

// The off-screen view "viewPrinter": lays a report page out at the plan's page size and,
// once the page has really been painted, writes the plan's part of it as the picture.
// It is a window of its own that is never put on the screen, shown to Qt while it prints
// and hidden after.
class TReportPrinter : public QWebEngineView {
    Q_OBJECT

public:
    TReportPrinter();

    // Loads the page and prints it. False, and nothing done, while a print is under way.
    bool Print(const QUrl& page, const TPrintPlan& plan);
    bool IsPrinting() const { return FPrinting; }
    void SetTimeout(int milliseconds) { FTimeout.setInterval(milliseconds); }

Q_SIGNALS:
    // Sent once per Print, directly: the failure is null when the picture was written,
    // otherwise nothing was written.
    void printed(const TPrintPlan& plan, const Exception* failure);

private:
    void PageLoaded(bool ok);
    void WaitForPaint();
    void SavePicture();
    void Finish(const Exception* failure);

    TPrintPlan FPlan;
    bool FPrinting = false;
    // Answers of the page that arrive after their print has ended are dropped.
    int FPrintNumber = 0;
    // Grabs of a page that is one colour all over, tried again in case it is not yet drawn.
    int FUniformGrabs = 0;
    QTimer FTimeout;
};
