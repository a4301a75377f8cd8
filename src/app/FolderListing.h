#pragma once

#include <QString>

#include <vector>

class TSettingsStore;

// One file or folder of a listed folder, as the content tree shows it.
struct TFolderEntry {
    QString Name;
    int Image = 0;
    // A folder that holds at least one visible entry.
    bool HasChildren = false;
};

// The letters the entries sort by, one per tree picture: "SortOrder" of "Common" when
// sorting by types, folders before all files otherwise; the built-in order replaces a
// text too short to hold a letter for every picture.
QString FolderSortOrder(const TSettingsStore& settings);

// The tree picture of a file, from its kind (the "Templates" value of its extension)
// and, for pictures, its extension.
int FileImage(const QString& fileName, const QString& kind);

// The visible files and folders of the folder in sort order: the sort letter of each
// entry's picture, then the name, compared without regard to case in the user's locale.
// Empty when the folder cannot be listed.
std::vector<TFolderEntry> ListFolder(const QString& folder, const TSettingsStore& settings);
