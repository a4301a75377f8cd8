#pragma once

#include <QString>

// An archive a report shows is unpacked into the working "temp" folder: into a folder of
// its report row ("0000" for row 0), in a folder named as the archive, so that the pages
// and the log show the archive's name where they show the folder's.

// The row's folder, which a report empties before it unpacks an archive there.
QString UnpackRowFolder(const QString& tempFolder, int row);
// The folder the archive's items go to: the archive's file name in the row's folder.
QString UnpackFolder(const QString& tempFolder, int row, const QString& archive);
