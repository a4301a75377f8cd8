#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TSettingsStore;

// One file or folder of a listed folder, as the content tree shows it.
struct TFolderEntry {
    QString Name;
    int Image = 0;
    // A folder that holds at least one visible entry.
    bool HasChildren = false;
};

// The visible files and folders of the folder in sort order: the sort letter of each
// entry's picture, then the name, compared without regard to case in the user's locale.
// The hidden entries named in shownHidden are listed too. Empty when the folder cannot be
// listed.
std::vector<TFolderEntry> ListFolder(const QString& folder, const TSettingsStore& settings,
                                     const QStringList& shownHidden = {});

// The name of the hidden file or folder of the folder that the name gives, exactly or else
// without regard to case; empty when there is none (or it is a broken link, a device or a
// pipe). "." and ".." name none.
QString HiddenEntryNamed(const QString& folder, const QString& name);
