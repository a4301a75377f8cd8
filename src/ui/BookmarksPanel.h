#pragma once

#include <QWidget>

class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class TBookmarks;
class THtmlPanel;
class TLocaleTexts;

// The panel "panelBookmarks" that edits the bookmarks in place: a caption with a close
// button over the grid "gridBookmarks", one row per slot, name and folder. Hidden at start.
class TBookmarksPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int NameWidth = 236;
    static constexpr int FolderWidth = 193;
    static constexpr int RowHeight = 20;
    // What the folder column leaves of the grid's width beside the name column and the
    // scroll bar.
    static constexpr int FolderMargin = 8;

    explicit TBookmarksPanel(QWidget* parent = nullptr);

    // The slots the grid shows and edits; shown at once.
    void SetBookmarks(TBookmarks* bookmarks);
    void ApplyTexts(const TLocaleTexts& locale);

public Q_SLOTS:
    // Fills the grid from the slots again.
    void ShowBookmarks();

Q_SIGNALS:
    // An edited cell has been written into its slot.
    void bookmarksEdited();
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void gridBookmarksCellEdited(QTableWidgetItem* item);
    void FitFolderColumn();

private:
    THtmlPanel* FCaption = nullptr;
    QToolButton* FClose = nullptr;
    QTableWidget* gridBookmarks = nullptr;
    TBookmarks* FBookmarks = nullptr;
};
