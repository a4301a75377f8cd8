#include "app/InstallTargetOption.h"

#include "settings/Options.h"

#include <utility>

TInstallTargetOption::TInstallTargetOption(TOptionsModel& options, std::function<TGameFolders()> findGame)
    : FOptions(options), FFindGame(std::move(findGame)) {}

void TInstallTargetOption::Load() {
    FGame = FFindGame();
    const TOptions& values = FOptions.Values();
    FChoice = int(values.ModsTarget);
    FText = values.ModsTarget == TModsTarget::Folder ? values.ModsFolder : FolderOf(FChoice);
}

QString TInstallTargetOption::FolderOf(int choice) const {
    if (choice != int(TModsTarget::Game) && choice != int(TModsTarget::Docs))
        return {};
    return ModsFolderFor(TModsTarget(choice), QString(), FGame);
}

void TInstallTargetOption::Choose(int choice) {
    // The game may have been installed or found since the options were read.
    FGame = FFindGame();
    FChoice = choice;
    TextChanged(FolderOf(choice));
}

void TInstallTargetOption::TextChanged(const QString& text) {
    FText = text;
    if (FChoice >= 0 && text.compare(FolderOf(FChoice), Qt::CaseInsensitive) != 0)
        FChoice = -1;
    FOptions.SetModsDir(TModsTarget(FChoice), text);
}
