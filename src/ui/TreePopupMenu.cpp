/*
 * Builds a context menu whose entries are identified by object name: the same name finds the
 * action in ShowCommands and its caption in ApplyTexts. The constructor creates the entries once;
 * afterwards only their visibility and texts change. A triggered entry leaves as a signal, either
 * commandChosen with its command or a signal of its own, and the menu carries out nothing itself.
 */
#include "ui/TreePopupMenu.h"

#include "app/PopupCommands.h"
#include "settings/LocaleTexts.h"
#include "ui/IconSet.h"

namespace {

struct TMenuCommand {
    const char16_t* Name;
    TPopupCommand Command;
    TToolIcon Icon;
};

// The entries appear at the top of the menu in this order. A new row also needs a line in
// ShowCommands if its visibility is to depend on the report, and a locale text under its name plus
// ".Caption".
const TMenuCommand MenuCommands[] = {
    {u"mnPackInst", TPopupCommand::PackInst, TToolIcon::Install},
    {u"mnPackUnis", TPopupCommand::PackUnis, TToolIcon::Uninstall},
    {u"mnS3PkInst", TPopupCommand::S3PkInst, TToolIcon::Install},
    {u"mnS3PkUnis", TPopupCommand::S3PkUnis, TToolIcon::Uninstall},
    {u"mnS3PkExtr", TPopupCommand::S3PkExtr, TToolIcon::Extract},
    {u"mnFldrInst", TPopupCommand::FldrInst, TToolIcon::Install},
    {u"mnFldrUnIs", TPopupCommand::FldrUnIs, TToolIcon::Uninstall},
    {u"mnArchInst", TPopupCommand::ArchInst, TToolIcon::Install},
    {u"mnArchUnIs", TPopupCommand::ArchUnIs, TToolIcon::Uninstall},
    {u"mnFldrShow", TPopupCommand::FldrShow, TToolIcon::Refresh},
    {u"mnFldrCheck", TPopupCommand::FldrCheck, TToolIcon::Refresh},
};

} // namespace

TTreePopupMenu::TTreePopupMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("mnuPopup"));
    for (const TMenuCommand& command : MenuCommands)
        AddCommand(QString::fromUtf16(command.Name), command.Command)->setIcon(ToolIcon(command.Icon));
    addSeparator();
    QAction* update = AddAction(QStringLiteral("mnUpdate"), QKeySequence(Qt::Key_F5));
    update->setIcon(ToolIcon(TToolIcon::Refresh));
    connect(update, &QAction::triggered, this, &TTreePopupMenu::refreshChosen);
    QAction* bookmark = AddAction(QStringLiteral("mnFldrAddToBookmarks"), {});
    bookmark->setIcon(ToolIcon(TToolIcon::Bookmarks));
    connect(bookmark, &QAction::triggered, this, &TTreePopupMenu::addToBookmarksChosen);
    addSeparator();
    QAction* fileManager = AddAction(QStringLiteral("mnSelectInExporer"), QKeySequence(Qt::CTRL | Qt::Key_E));
    fileManager->setIcon(ToolIcon(TToolIcon::FileManager));
    connect(fileManager, &QAction::triggered, this, &TTreePopupMenu::selectInFileManagerChosen);
    QAction* print = AddAction(QStringLiteral("mnPrintToFile"), QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setIcon(ToolIcon(TToolIcon::Print));
    connect(print, &QAction::triggered, this, &TTreePopupMenu::printChosen);
    addSeparator();
    QAction* trash = AddAction(QStringLiteral("mnDel"), QKeySequence(Qt::Key_Delete));
    trash->setIcon(ToolIcon(TToolIcon::Trash));
    // The lambdas here and below supply the flag themselves; a direct connection would pass on the
    // checked state that triggered carries.
    connect(trash, &QAction::triggered, this, [this] { Q_EMIT deleteChosen(false); });
    QAction* remove = AddAction(QStringLiteral("mnDelShift"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    remove->setIcon(ToolIcon(TToolIcon::Delete));
    connect(remove, &QAction::triggered, this, [this] { Q_EMIT deleteChosen(true); });
    addSeparator();
    QAction* undo = AddAction(QStringLiteral("mnUndo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setIcon(ToolIcon(TToolIcon::Uninstall));
    connect(undo, &QAction::triggered, this, &TTreePopupMenu::undoChosen);
    QAction* journal = AddAction(QStringLiteral("mnJournal"), {});
    journal->setIcon(ToolIcon(TToolIcon::BookmarksList));
    connect(journal, &QAction::triggered, this, &TTreePopupMenu::journalChosen);
    // Applies a default set of commands, so the visibility is settled before the first call from
    // outside.
    ShowCommands({});
}

QAction* TTreePopupMenu::AddCommand(const QString& name, TPopupCommand command) {
    QAction* action = AddAction(name, {});
    // The command is captured by value, as the parameter is gone by the time the user picks the
    // entry.
    connect(action, &QAction::triggered, this, [this, command] { Q_EMIT commandChosen(command); });
    return action;
}

QAction* TTreePopupMenu::AddAction(const QString& name, const QKeySequence& key) {
    // The name serves as the text until ApplyTexts replaces it. The action becomes a child of the
    // menu, which lets findChild reach it later and ties its lifetime to the menu.
    QAction* action = addAction(name);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        // Shown in the menu; the window handles the keys itself.
        action->setShortcut(key);
        // With this context the key counts only while the menu itself has the focus, so it does
        // not compete with the window's handling of the same key.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

// One flag can govern several entries: S3PkInst shows or hides installing, uninstalling and
// extracting together. Entries not listed here, such as mnUpdate, mnDel and mnUndo, keep their
// visibility whatever the report is.
void TTreePopupMenu::ShowCommands(const TPopupCommands& commands) {
    const auto show = [this](const char* name, bool visible) {
        // A name that matches no action is passed over silently, so a renamed entry has to be
        // renamed here too.
        if (QAction* action = findChild<QAction*>(QLatin1String(name)))
            action->setVisible(visible);
    };
    show("mnPackInst", commands.PackInst);
    show("mnPackUnis", commands.PackInst);
    show("mnS3PkInst", commands.S3PkInst);
    show("mnS3PkUnis", commands.S3PkInst);
    show("mnS3PkExtr", commands.S3PkInst);
    show("mnFldrInst", commands.FldrInst);
    show("mnFldrUnIs", commands.FldrInst);
    show("mnFldrShow", commands.FldrShow);
    show("mnFldrCheck", commands.FldrAddToBookmarks);
    show("mnFldrAddToBookmarks", commands.FldrAddToBookmarks);
    show("mnDelShift", commands.DelShift);
    show("mnArchInst", commands.ArchInst);
    show("mnArchUnIs", commands.ArchInst);
}

void TTreePopupMenu::ApplyTexts(const TLocaleTexts& locale) {
    for (QAction* action : actions()) {
        // Separators get no object name in this menu, so there is no key to look up for them. For
        // the others the key is built from the name: "mnDel" reads "mnDel.Caption".
        if (!action->isSeparator())
            action->setText(locale.LocaleText(action->objectName() + QStringLiteral(".Caption")));
    }
}
