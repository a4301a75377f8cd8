#pragma once

#include <QWidget>

class QToolButton;
class TLocaleTexts;

// The collapsible panel over the report that holds the option pages; collapsed at start.
class TOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TOptionsPanel(QWidget* parent = nullptr);

    bool IsExpanded() const;
    void ApplyTexts(const TLocaleTexts& locale);
    // The area the option pages go into.
    QWidget* Body() const { return FBody; }

public Q_SLOTS:
    void SetExpanded(bool expanded);

private:
    QToolButton* FHeader = nullptr;
    QWidget* FBody = nullptr;
};
