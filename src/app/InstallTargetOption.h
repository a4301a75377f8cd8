#pragma once

#include "install/InstallTarget.h"

#include <QString>

#include <functional>

class TOptionsModel;

// The install target as the options show it: a choice between the game's two Mods
// folders, and the folder field that shows the chosen folder or holds one of the user's.
class TInstallTargetOption {
public:
    TInstallTargetOption(TOptionsModel& options, std::function<TGameFolders()> findGame);

    // Reads the stored target: its choice, and the folder shown in the field.
    void Load();
    // 0 the game's install folder, 1 its user folder, -1 no choice (the field's folder).
    int Choice() const { return FChoice; }
    const QString& Text() const { return FText; }

    // A choice picked: the field shows that choice's folder, and the change is stored.
    void Choose(int choice);
    // The field changed: the choice stays when the text names its folder, ignoring
    // case, and is cleared otherwise; "ModsDir" is stored. Raises what the store raises.
    void TextChanged(const QString& text);

private:
    QString FolderOf(int choice) const;

    TOptionsModel& FOptions;
    std::function<TGameFolders()> FFindGame;
    TGameFolders FGame;
    int FChoice = 0;
    QString FText;
};
