#include "platform/Volumes.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace {

const char* const NetworkFileSystems[] = {"nfs",   "nfs4",       "cifs",  "smb3",
                                          "smbfs", "fuse.sshfs", "sshfs", "9p"};
const char* const OpticalFileSystems[] = {"iso9660", "udf"};
const char* const PseudoFileSystems[] = {
    "proc",   "sysfs",   "tmpfs",       "devtmpfs",        "devpts",    "overlay",     "squashfs",
    "cgroup", "cgroup2", "securityfs",  "debugfs",         "tracefs",   "mqueue",      "hugetlbfs",
    "pstore", "bpf",     "autofs",      "configfs",        "fusectl",   "binfmt_misc", "efivarfs",
    "ramfs",  "nsfs",    "fuse.portal", "fuse.gvfsd-fuse", "rpc_pipefs"};

template <size_t N>
bool IsOneOf(const QByteArray& type, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* name) { return type == name; });
}

bool IsBelow(const QString& path, QStringView folder) {
    return path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == u'/';
}

} // namespace

std::optional<TVolumeType> BrowsableMountType(const QString& mountPoint, const QByteArray& fileSystemType) {
    const QByteArray type = fileSystemType.toLower();
    if (IsOneOf(type, PseudoFileSystems))
        return std::nullopt;
    if (mountPoint == u"/")
        return TVolumeType::Fixed;
    if (IsOneOf(type, NetworkFileSystems))
        return TVolumeType::Network;
    if (IsOneOf(type, OpticalFileSystems))
        return TVolumeType::Optical;
    if (IsBelow(mountPoint, u"/media") || IsBelow(mountPoint, u"/run/media") || IsBelow(mountPoint, u"/mnt"))
        return TVolumeType::Removable;
    return std::nullopt;
}

std::vector<TVolume> BrowsableVolumes() {
    std::vector<TVolume> volumes{{QStringLiteral("/"), TVolumeType::Fixed}};
    const QString home = QDir::homePath();
    if (home != u"/" && QDir(home).exists())
        volumes.push_back({home, TVolumeType::Fixed});
    std::vector<TVolume> mounts;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString path = storage.rootPath();
        if (path == u"/" || path == home)
            continue;
        if (const std::optional<TVolumeType> type = BrowsableMountType(path, storage.fileSystemType()))
            mounts.push_back({path, *type});
    }
    std::sort(mounts.begin(), mounts.end(),
              [](const TVolume& a, const TVolume& b) { return a.Path < b.Path; });
    mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
    volumes.insert(volumes.end(), mounts.begin(), mounts.end());
    return volumes;
}
