#pragma once

#include "app/TabSlots.h"

#include <QTabBar>
#include <QWidget>

class QToolButton;
class TLocaleTexts;

// The tabs, one per place the user browses, with a close button on the active tab and an
// insert button after the last. A change of the active tab can be refused.
class TTabStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxTabs = TabSlotCount;

    explicit TTabStrip(QWidget* parent = nullptr);

    int Count() const { return FBar->count(); }
    int Active() const { return FBar->currentIndex(); }
    QString Caption(int index) const { return FBar->tabText(index); }
    // A caption cut short shows whole in the tab's tooltip.
    void SetCaption(int index, const QString& caption);
    // Adds a tab and makes it active (which asks and tells as a click does).
    void AddTab(const QString& caption);
    // Removes the active tab and makes another one active without asking.
    void RemoveActive(int newActive);
    // Makes a tab active as a click would.
    void SetActive(int index) { FBar->setCurrentIndex(index); }
    void ApplyTexts(const TLocaleTexts& locale);

Q_SIGNALS:
    // Sent before the active tab changes; a receiver that clears allowed keeps the old tab.
    // Needs a direct connection.
    void changeRequested(bool& allowed);
    // The active tab changed (and was allowed to).
    void activeChanged();
    // The close button of the active tab, and the insert button, were pressed.
    void closeClicked();
    void insertClicked();

private:
    void CurrentChanged(int index);
    void PlaceCloseButton();

    QTabBar* FBar = nullptr;
    QToolButton* FInsert = nullptr;
    QToolButton* FClose = nullptr;
    int FShown = -1;
    bool FSilent = false;
};
