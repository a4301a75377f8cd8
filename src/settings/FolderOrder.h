#pragma once

#include <QCollator>
#include <QString>

class TSettingsStore;

// Pictures of the content tree's nodes, as indexes into its icon list. The sort order of
// a folder's entries holds one letter per picture.
enum TTreeImage {
    TreeImageFolder = 0,
    TreeImageFolderOpen = 1,
    TreeImageFixedDrive = 3,
    TreeImageNetworkDrive = 4,
    TreeImageCDDrive = 5,
    TreeImageOtherDrive = 6,
    TreeImageSims3Pack = 7,
    TreeImagePackage = 8,
    TreeImageJpeg = 9,
    TreeImagePng = 10,
    TreeImageBmp = 11,
    TreeImageFile = 12,
    TreeImageRoot = 13,
    TreeImageArchive = 14,
    TreeImageRemovable = 15,
};

// The letters the entries sort by, one per tree picture: "SortOrder" of "Common" when
// sorting by types, folders before all files otherwise; the built-in order replaces a
// text too short to hold a letter for every picture.
QString FolderSortOrder(const TSettingsStore& settings);

// The tree picture of a file, from its kind (the "Templates" value of its extension)
// and, for pictures, its extension.
int FileImage(const QString& fileName, const QString& kind);

// The order of a folder's entries, which the tree and the folder report share: the sort
// letter of each entry's picture, then the name, compared without regard to case in the
// user's locale. Names that differ only in case keep a fixed order.
class TFolderOrder {
public:
    explicit TFolderOrder(const TSettingsStore& settings);

    // The key an entry sorts by.
    QString Key(int image, const QString& name) const;
    // Whether key a sorts before key b.
    bool operator()(const QString& a, const QString& b) const;

private:
    QString FLetters;
    QCollator FCollator;
};
