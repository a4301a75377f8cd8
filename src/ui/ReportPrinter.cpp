#include "ui/ReportPrinter.h"

#include "app/PrintCommand.h"
#include "report/JpegFile.h"

#include <QImage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace {

constexpr int PrintTimeout = 60000;
constexpr int PaintPoll = 20;
constexpr int UniformGrabRetries = 10;

// Every picture decoded and two frames drawn after that: the page is on the surface.
const QString PaintScript =
    QStringLiteral("window.tarnwickPainted = false;"
                   "Promise.all(Array.from(document.images, image => image.decode().catch(() => null)))"
                   ".then(() => requestAnimationFrame(() => requestAnimationFrame(() => { "
                   "window.tarnwickPainted = true; })));");
const QString PaintedQuery = QStringLiteral("window.tarnwickPainted === true");

bool IsUniform(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != first)
                return false;
    }
    return true;
}

} // namespace

TReportPrinter::TReportPrinter() {
    setObjectName(QStringLiteral("viewPrinter"));
    setAttribute(Qt::WA_DontShowOnScreen);
    // The program ends with its main window, whether a print is under way or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    FTimeout.setSingleShot(true);
    FTimeout.setInterval(PrintTimeout);
    connect(&FTimeout, &QTimer::timeout, this, [this] {
        const EPrintError error(
            QStringLiteral("The page was not drawn within %1 s").arg(FTimeout.interval() / 1000));
        Finish(&error);
    });
    connect(this, &QWebEngineView::loadFinished, this, &TReportPrinter::PageLoaded);
}

bool TReportPrinter::Print(const QUrl& page, const TPrintPlan& plan) {
    if (FPrinting)
        return false;
    FPrinting = true;
    ++FPrintNumber;
    FPlan = plan;
    FUniformGrabs = 0;
    resize(plan.PageSize);
    FTimeout.start();
    // The first load puts the engine's own widget into the view: shown before, the view would
    // get a new native window for it, and that one would be put on the screen.
    load(page);
    if (!isVisible())
        show();
    return true;
}

void TReportPrinter::PageLoaded(bool ok) {
    if (!FPrinting)
        return;
    if (!ok) {
        const EPrintError error(QStringLiteral("The page %1 cannot be loaded").arg(url().toDisplayString()));
        Finish(&error);
        return;
    }
    page()->runJavaScript(PaintScript, QWebEngineScript::ApplicationWorld);
    WaitForPaint();
}

void TReportPrinter::WaitForPaint() {
    const int number = FPrintNumber;
    page()->runJavaScript(PaintedQuery, QWebEngineScript::ApplicationWorld,
                          [this, number](const QVariant& painted) {
                              if (!FPrinting || number != FPrintNumber)
                                  return;
                              if (painted.toBool())
                                  SavePicture();
                              else
                                  QTimer::singleShot(PaintPoll, this, [this, number] {
                                      if (FPrinting && number == FPrintNumber)
                                          WaitForPaint();
                                  });
                          });
}

void TReportPrinter::SavePicture() {
    QImage page = grab().toImage();
    if (page.size() != FPlan.PageSize)
        page = page.scaled(FPlan.PageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    page = page.convertToFormat(QImage::Format_RGB32);
    if (IsUniform(page) && ++FUniformGrabs <= UniformGrabRetries) {
        QTimer::singleShot(PaintPoll * 5, this, [this, number = FPrintNumber] {
            if (FPrinting && number == FPrintNumber)
                SavePicture();
        });
        return;
    }
    const QImage picture = page.copy(FPlan.Picture).convertToFormat(QImage::Format_RGB888);
    try {
        WriteJpegFile(FPlan.FileName,
                      {picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine()});
    } catch (const Exception& error) {
        Finish(&error);
        return;
    }
    Finish(nullptr);
}

void TReportPrinter::Finish(const Exception* failure) {
    if (!FPrinting)
        return;
    FPrinting = false;
    FTimeout.stop();
    hide();
    const TPrintPlan plan = FPlan;
    Q_EMIT printed(plan, failure);
}
