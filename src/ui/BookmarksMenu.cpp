#include "ui/BookmarksMenu.h"

#include "install/InstallTarget.h"
#include "settings/LocaleTexts.h"

namespace {

// A game folder below a base that may be unknown (empty).
QString Below(const QString& base, const QString& relative) {
    if (base.isEmpty())
        return {};
    if (base.endsWith(u'/'))
        return base + relative;
    return base + u'/' + relative;
}

void SetPlace(QAction* action, const QString& caption, const QString& folder) {
    action->setText(caption);
    action->setData(folder);
    action->setEnabled(!folder.isEmpty());
}

} // namespace

TBookmarksMenu::TBookmarksMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("mnuBookmarks"));
    AddPlace(QStringLiteral("mnGotoDocsMods"));
    AddPlace(QStringLiteral("mnGotoGameMods"));
    AddPlace(QStringLiteral("mnGotoWorlds"));
    addSeparator();
    for (size_t i = 0; i < FUser.size(); ++i) {
        FUser[i] = AddPlace(QStringLiteral("mnGotoUser%1").arg(i + 1));
        FUser[i]->setVisible(false);
    }
    addSeparator();
    mnEditBookmarks = addAction(QStringLiteral("mnEditBookmarks"));
    mnEditBookmarks->setObjectName(QStringLiteral("mnEditBookmarks"));
    connect(mnEditBookmarks, &QAction::triggered, this, &TBookmarksMenu::editChosen);
}

QAction* TBookmarksMenu::AddPlace(const QString& name) {
    QAction* action = addAction(name);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, action] {
        if (!action->data().toString().isEmpty())
            Q_EMIT folderChosen(action->data().toString());
    });
    return action;
}

void TBookmarksMenu::Update(const TGameFolders& game, const TLocaleTexts& locale,
                            const TBookmarks& bookmarks) {
    const auto place = [&](const char* name, const QString& folder) {
        const QString key = QLatin1String(name);
        SetPlace(findChild<QAction*>(key), locale.LocaleText(key + QStringLiteral(".Caption")), folder);
    };
    place("mnGotoDocsMods", Below(game.Documents, QStringLiteral("Mods/Packages")));
    place("mnGotoGameMods", Below(game.Install, QStringLiteral("Mods/Packages")));
    place("mnGotoWorlds", Below(game.Install, QStringLiteral("GameData/Shared/NonPackaged/Worlds")));
    mnEditBookmarks->setText(locale.LocaleText(QStringLiteral("mnEditBookmarks.Caption")));
    const TBookmarks::TMenu menu = bookmarks.UpdateBookmarksMenu(locale);
    for (size_t i = 0; i < FUser.size(); ++i) {
        SetPlace(FUser[i], menu[i].Caption, bookmarks.Slots[i].Folder);
        FUser[i]->setVisible(menu[i].Visible);
        FUser[i]->setEnabled(menu[i].Enabled);
    }
}
