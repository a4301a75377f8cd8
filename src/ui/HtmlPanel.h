#pragma once

#include <QColor>
#include <QTextBrowser>

// A read-only panel of HTML lines whose pictures are written "idx:NN": an index into the
// window's icon list. Text marked class "word" takes the word colour, which the theme's
// style sheet sets; the panel shows its text again when the colour changes.
class THtmlPanel : public QTextBrowser {
    Q_OBJECT
    Q_PROPERTY(QColor wordColor READ WordColor WRITE SetWordColor)

public:
    explicit THtmlPanel(QWidget* parent = nullptr);

    void ShowHtml(const QString& html);
    QColor WordColor() const { return FWordColor; }
    void SetWordColor(const QColor& color);
    // Blanks stay as written, as a caption needs.
    void KeepBlanks();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Sets the document's style sheet, which holds for the text set after it, and the text.
    void ShowAgain();

    QString FHtml;
    QColor FWordColor{0x15428e};
    bool FKeepBlanks = false;
};

// A one-line caption of HTML: no scroll bars, no focus, blanks kept as written.
THtmlPanel* NewCaptionPanel(QWidget* parent, const QString& name, int height);

// The caption of a collapsible panel: a picture of the icon list and the text, as a word.
QString PanelCaption(int imageIndex, const QString& text);
