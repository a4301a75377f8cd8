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
    caption->document()->setDefaultStyleSheet(QStringLiteral("body { white-space: pre; }"));
    return caption;
}

QString PanelCaption(int imageIndex, const QString& text) {
    return QStringLiteral("<img src=\"idx:%1\">   <FONT color=\"#15428B\">%2</FONT>")
        .arg(imageIndex)
        .arg(text.toHtmlEscaped());
}
