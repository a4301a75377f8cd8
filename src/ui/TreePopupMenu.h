#pragma once

#include "app/PopupMenuCommands.h"

#include <QMenu>

class TLocaleTexts;
struct TPopupCommands;

// The content tree's popup menu "mnuPopup". Its actions carry the commands' names as
// object names; the refresh, file manager, print, delete and undo actions show the window's keys.
class TTreePopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TTreePopupMenu(QWidget* parent = nullptr);

    // Shows the commands that fit the kind of the report shown.
    void ShowCommands(const TPopupCommands& commands);
    void ApplyTexts(const TLocaleTexts& locale);

Q_SIGNALS:
    void commandChosen(TPopupCommand command);
    void refreshChosen();
    void addToBookmarksChosen();
    void selectInFileManagerChosen();
    void printChosen();
    void deleteChosen(bool permanently);
    void undoChosen();
    void journalChosen();

private:
    QAction* AddCommand(const QString& name, TPopupCommand command);
    QAction* AddAction(const QString& name, const QKeySequence& key);
};
