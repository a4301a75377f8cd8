#pragma once

#include <QString>

class TDBPF2Decoder;
class TS3PackItem;
struct TInstallContext;

// Opens the bundle file in the context's bundle reader and sets the progress bar to its
// packed files.
void OpenBundle(TInstallContext& context, const QString& path);
// Moves the progress bar past packed file index.
void PackedFileDone(TInstallContext& context, int index);
// Clears the bundle reader and the progress bar, and counts the bundle as one file.
void CloseBundle(TInstallContext& context);

// Packed files named "*.package" are the ones the bundle operations handle.
bool IsPackedPackage(const TS3PackItem& item);
// A world packed in a bundle (content type "world").
bool IsPackedWorld(const TS3PackItem& item);

// Opens the packed file in the context's package reader, which reads it from the bundle
// without a copy; the package is to be closed before the bundle.
void LoadPackedPackage(TInstallContext& context, TS3PackItem& item);

// The content hash of the open package as a file name: "%.16x.package".
QString HashFileName(TDBPF2Decoder& package);
