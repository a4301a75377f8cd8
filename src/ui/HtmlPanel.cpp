#include "ui/HtmlPanel.h"

#include "ui/IconSet.h"

#include <QTextDocument>

THtmlPanel::THtmlPanel(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    document()->setDocumentMargin(4);
    ShowAgain();
}

void THtmlPanel::ShowHtml(const QString& html) {
    FHtml = html;
    setHtml(html);
}

void THtmlPanel::SetWordColor(const QColor& color) {
    if (color == FWordColor)
        return;
    FWordColor = color;
    ShowAgain();
}

void THtmlPanel::KeepBlanks() {
    FKeepBlanks = true;
    ShowAgain();
}

void THtmlPanel::ShowAgain() {
    QString sheet = QStringLiteral(".word { color: %1; }").arg(FWordColor.name());
    if (FKeepBlanks)
        sheet += QStringLiteral(" body { white-space: pre; }");
    document()->setDefaultStyleSheet(sheet);
    setHtml(FHtml);
}

QVariant THtmlPanel::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource && name.scheme() == u"idx") {
        bool ok = false;
        const int index = name.path().toInt(&ok);
        if (ok)
            return LogImage(index);
    }
    return QTextBrowser::loadResource(type, name);
}

THtmlPanel* NewCaptionPanel(QWidget* parent, const QString& name, int height) {
    auto* caption = new THtmlPanel(parent);
    caption->setObjectName(name);
    caption->setFixedHeight(height);
    caption->setFocusPolicy(Qt::NoFocus);
    caption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption->document()->setDocumentMargin(2);
    caption->KeepBlanks();
    return caption;
}

QString PanelCaption(int imageIndex, const QString& text) {
    return QStringLiteral("<img src=\"idx:%1\">   <font class=\"word\">%2</font>")
        .arg(imageIndex)
        .arg(text.toHtmlEscaped());
}
