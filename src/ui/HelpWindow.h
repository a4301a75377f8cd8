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
    // The file of the page shown or loading; empty before the first.
    QString PageFile() const;
    // Loads the page in place of the one shown, at the same anchor, leaving the window where
    // it is among the others.
    void ReplacePage(const QString& fileName);

private:
    QWebEngineView* viewHelp = nullptr;
};
