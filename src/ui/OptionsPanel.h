#pragma once

#include <QWidget>

class QToolButton;
class THtmlPanel;

// The collapsible panel over the report that holds the option pages; collapsed at start.
// A click on its caption (or its button) opens or folds it; with AutoExpand on, it also
// opens when the mouse comes over it, and the click that follows keeps it open, and it
// folds when the mouse leaves it.
class TOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TOptionsPanel(QWidget* parent = nullptr);

    bool IsExpanded() const;
    // The keyboard focus is in one of its text or number fields.
    bool HasTypingFocus() const;
    void SetCaption(const QString& html);
    // Puts the pages into the panel, which owns them from then on.
    void SetPages(QWidget* pages);

    bool AutoExpand = true;

public Q_SLOTS:
    void SetExpanded(bool expanded);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens or folds the panel; the first click on one the mouse opened keeps it open.
    void CaptionClicked();
    // Folds the panel the mouse has left, unless the mouse or a list dropped down from it
    // still uses it.
    void FoldAfterLeave();

    QToolButton* FToggle = nullptr;
    THtmlPanel* FCaption = nullptr;
    QWidget* FBody = nullptr;
    // The mouse left while a field was typed in: the panel folds once the focus goes.
    bool FFoldWhenFocusLeaves = false;
    // Opened as the mouse came over it, and not clicked since.
    bool FOpenedByHover = false;
};
