#pragma once

#include <QWidget>

class QToolButton;
class THtmlPanel;

// The collapsible panel over the report that holds the option pages; collapsed at start.
// A click on its caption opens or folds it; with AutoExpand on, it also opens when the
// mouse comes over it and folds when the mouse leaves it.
class TOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TOptionsPanel(QWidget* parent = nullptr);

    bool IsExpanded() const;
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
    QToolButton* FToggle = nullptr;
    THtmlPanel* FCaption = nullptr;
    QWidget* FBody = nullptr;
};
