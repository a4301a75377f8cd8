#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TLocaleTexts;

// The strip over the tabs: the start button, the quick-access buttons, the caption with
// the version, the link to the program's web page, the box that searches the collection
// and the help button.
class TTitleStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int FindDelay = 250;

    explicit TTitleStrip(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    // Shows the link when there is an address.
    void SetHomePage(const QString& address);
    void ApplyTexts(const TLocaleTexts& locale);
    // The menu the bookmarks list button opens.
    void SetBookmarksMenu(QMenu* menu);
    // The start button's picture: the classic one or the "seven" one.
    void SetStartButtonSeven(bool seven);
    // The text in the search box, and whether the box has the keyboard focus.
    QString FindText() const;
    bool FindHasFocus() const;

public Q_SLOTS:
    // Sets the tree button's state without sending treeToggled.
    void SetTreeShown(bool shown);
    // Presses or lifts the bookmarks button; a change sends bookmarksToggled.
    void SetBookmarksDown(bool down);
    // Gives the search box the focus with its text selected.
    void FocusFind();

Q_SIGNALS:
    // The user pressed or released the tree button.
    void treeToggled(bool shown);
    // The bookmarks button went down or up.
    void bookmarksToggled(bool down);
    // The help button was clicked.
    void helpClicked();
    // The text of the search box, once the player has stopped typing for FindDelay.
    void findRequested(const QString& text);

private:
    QToolButton* btnStartMenu = nullptr;
    QToolButton* btnTree = nullptr;
    QToolButton* btnBookMarks = nullptr;
    QToolButton* btnBookMarksList = nullptr;
    QToolButton* btnHelp = nullptr;
    QLabel* lbCaption = nullptr;
    QLabel* lbHomePage = nullptr;
    QLineEdit* edFindInCollection = nullptr;
    QTimer FFindDelay;
    QString FHomePage;
};
