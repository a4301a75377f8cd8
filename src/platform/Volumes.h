#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

enum class TVolumeType { Fixed, Removable, Network, Optical, Other };

// A place the content tree lists at its top level.
struct TVolume {
    QString Path;
    TVolumeType Type = TVolumeType::Fixed;

    bool operator==(const TVolume&) const = default;
};

// The type of a mounted file system worth browsing, or nothing for pseudo file systems
// and system mounts: network file systems, optical discs, and mounts under /media,
// /run/media and /mnt (removable); "/" is fixed.
std::optional<TVolumeType> BrowsableMountType(const QString& mountPoint, const QByteArray& fileSystemType);

// "/" first, then the home folder, then the other browsable mounts by path.
std::vector<TVolume> BrowsableVolumes();
