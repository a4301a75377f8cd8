#pragma once

#include "app/PopupMenuCommands.h"

#include <QMenu>

#include <functional>

class TLocaleTexts;
struct TPopupCommands;

// The content tree's popup menu "mnuPopup". Its actions carry the commands' names as
// object names; the refresh and delete actions show the window's keys.
class TTreePopupMenu : public QMenu {
public:
    explicit TTreePopupMenu(QWidget* parent = nullptr);

    std::function<void(TPopupCommand)> CommandChosen;
    std::function<void()> RefreshChosen;
    std::function<void()> AddToBookmarksChosen;
    std::function<void(bool permanently)> DeleteChosen;

    // Shows the commands that fit the kind of the report shown.
    void ShowCommands(const TPopupCommands& commands);
    void ApplyTexts(const TLocaleTexts& locale);

private:
    QAction* AddCommand(const QString& name, TPopupCommand command);
    QAction* AddAction(const QString& name, const QKeySequence& key);
};
