#pragma once

#include <QString>

// The folder holding the program's shipped "data" and "UI" folders: "share/tarnwick"
// of the install prefix beside the program, else the source tree of the build. Empty
// when neither holds them.
QString ShippedDataFolder();
// Copies into the working folder every file of the shipped "data" and "UI" folders
// that it lacks or holds empty, so that a file the user edited survives upgrades. Each
// copy is written beside its target and renamed into place; a new copy that a stopped start
// left beside a target (".NAME.xxxx.tmp") is removed first. Raises EWorkFolderError when
// the shipped folder has no data, and a stream error when a copy cannot be written.
void ProvisionWorkFolder(const QString& shippedFolder, const QString& workFolder);
// The start-up step: fills the working folder from the shipped data found by
// ShippedDataFolder and makes sure its "data" folder exists.
void PrepareWorkFolder();
