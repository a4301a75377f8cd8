#pragma once

#include "ui/HtmlPanel.h"

// The operation log's panel: its lines wrap at the panel's width (a long path anywhere), and
// the panel is as tall as the log asks or, for the lines a wrap adds, taller, up to the height
// of the most lines the log shows.
class TLogPanel : public THtmlPanel {
    Q_OBJECT

public:
    explicit TLogPanel(QWidget* parent = nullptr);

    // Shows the log's lines (HTML) in at least the height the log asks for.
    void ShowLines(const QString& html, int height);
    // The lines as drawn at the panel's width, each wrapped part counted.
    int DrawnLines() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeight();

    int FHeight = 0;
    int FWidth = -1;
};
