#pragma once

#include <QWidget>

class QWebEngineView;

// The help: a window of its own that shows the help pages, follows the links between them
// and opens web addresses in the system's browser. Its caption is the page's title.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Loads the page and brings the window to the front.
    void ShowPage(const QString& fileName);

private:
    QWebEngineView* viewHelp = nullptr;
};
