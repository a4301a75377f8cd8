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

QString PanelCaption(int imageIndex, const QString& text) {
    return QStringLiteral("<img src=\"idx:%1\">   <FONT color=\"#15428B\">%2</FONT>")
        .arg(imageIndex)
        .arg(text.toHtmlEscaped());
}
