#include "ui/HelpWindow.h"

#include "ui/IconSet.h"

#include <QDesktopServices>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QSize StartSize(860, 640);

// Pages of the help stay in the window; web addresses go to the system's browser.
class THelpPage : public QWebEnginePage {
public:
    explicit THelpPage(QObject* parent) : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (url.isLocalFile() || url.scheme() == u"data" || url.scheme() == u"about")
            return true;
        if (type == NavigationTypeLinkClicked && isMainFrame && !url.scheme().isEmpty())
            QDesktopServices::openUrl(url);
        return false;
    }
};

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowIcon(AppIcon());
    setWindowTitle(QStringLiteral("Tarnwick"));

    viewHelp = new QWebEngineView(this);
    viewHelp->setObjectName(QStringLiteral("viewHelp"));
    viewHelp->setPage(new THelpPage(viewHelp));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barHelp"));
    bar->addAction(viewHelp->pageAction(QWebEnginePage::Back));
    bar->addAction(viewHelp->pageAction(QWebEnginePage::Forward));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(viewHelp, 1);
    resize(StartSize);

    connect(viewHelp, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        if (!title.isEmpty())
            setWindowTitle(title);
    });
}

QString THelpWindow::PageFile() const {
    return viewHelp->url().toLocalFile();
}

void THelpWindow::ReplacePage(const QString& fileName) {
    QUrl page = QUrl::fromLocalFile(fileName);
    page.setFragment(viewHelp->url().fragment());
    viewHelp->load(page);
}

void THelpWindow::ShowPage(const QString& fileName) {
    viewHelp->load(QUrl::fromLocalFile(fileName));
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
