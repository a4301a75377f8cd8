#include "ui/LogPanel.h"

#include "status/OperationLog.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

TLogPanel::TLogPanel(QWidget* parent) : THtmlPanel(parent) {
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TLogPanel::ShowLines(const QString& html, int height) {
    FHeight = height;
    ShowHtml(html);
    FitHeight();
}

int TLogPanel::DrawnLines() const {
    QTextDocument* lines = document();
    lines->setTextWidth(viewport()->width());
    // Asking for the size lays the whole text out.
    lines->documentLayout()->documentSize();
    int count = 0;
    for (QTextBlock block = lines->begin(); block.isValid(); block = block.next())
        count += block.layout() ? block.layout()->lineCount() : 0;
    return count;
}

void TLogPanel::FitHeight() {
    FWidth = viewport()->width();
    setFixedHeight(std::max(FHeight, TOperationLog::PanelHeight(DrawnLines())));
}

void TLogPanel::resizeEvent(QResizeEvent* event) {
    THtmlPanel::resizeEvent(event);
    if (viewport()->width() != FWidth)
        FitHeight();
}
