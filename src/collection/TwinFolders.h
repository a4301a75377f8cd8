#pragma once

#include "collection/CollectionFiles.h"

#include <QString>
#include <QStringList>

#include <vector>

// Sibling folders whose names differ only in case. Under Wine the game sees one of them where
// a path names the folder (the one spelt as named, otherwise whichever the file system lists
// first), so what the other holds may never load.
struct TTwinFolders {
    // The folder that holds them, relative to the indexed folder: "." for the indexed folder
    // itself, ".." for the folder above it (the indexed folder has a twin of its own).
    QString Parent;
    // Their names, sorted.
    QStringList Names;
};

// The twins among the folders of the listed files and beside the indexed folder, by parent.
std::vector<TTwinFolders> FindTwinFolders(const QString& root, const std::vector<TCollectionFile>& files);
