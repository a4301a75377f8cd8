#pragma once

#include "settings/Bookmarks.h"

#include <QMenu>

#include <array>

struct TGameFolders;

// The menu of places "mnuBookmarks": the game's Mods and Worlds folders, the user's
// bookmarks, then the entry that opens the bookmark editor.
class TBookmarksMenu : public QMenu {
    Q_OBJECT

public:
    explicit TBookmarksMenu(QWidget* parent = nullptr);

    // The game's folders (empty when not found: their entries are disabled), the locale
    // texts, and the bookmarks as the menu shows them.
    void Update(const TGameFolders& game, const TLocaleTexts& locale, const TBookmarks& bookmarks);

Q_SIGNALS:
    // The folder of a chosen entry.
    void folderChosen(const QString& folder);
    // "mnEditBookmarks" was chosen.
    void editChosen();

private:
    QAction* AddPlace(const QString& name);

    std::array<QAction*, TBookmarks::SlotCount> FUser{};
    QAction* mnEditBookmarks = nullptr;
};
