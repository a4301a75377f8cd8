#pragma once

#include <QString>

#include <optional>

// An item moved to the freedesktop trash: its copy in the trash's "files/" folder and, when
// the trash keeps one, the ".trashinfo" file in "info/" that says where it came from.
struct TTrashedItem {
    QString File;
    QString Info;
};

// Moves the file, link or folder at path to the trash of its volume or of the home folder
// (QFile::moveToTrash); none when it was not moved.
std::optional<TTrashedItem> MoveItemToTrash(const QString& path);
