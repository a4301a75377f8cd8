#pragma once

#include <QTextBrowser>

// A read-only panel of HTML lines whose pictures are written "idx:NN": an index into the
// window's icon list.
class THtmlPanel : public QTextBrowser {
    Q_OBJECT

public:
    explicit THtmlPanel(QWidget* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// A one-line caption of HTML: no scroll bars, no focus, blanks kept as written.
THtmlPanel* NewCaptionPanel(QWidget* parent, const QString& name, int height);

// The caption of a collapsible panel: a picture of the icon list and the text.
QString PanelCaption(int imageIndex, const QString& text);
