/*
 * Checks which mounted volumes are offered for browsing and under which type. A table tests the
 * decision for single mounts without touching the machine, and a second test looks at the real
 * list for order and duplicates.
 */
#include "platform/Volumes.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct MountCase {
    const char* MountPoint;
    const char* Type;
    // No value means that the mount is not listed.
    std::optional<TVolumeType> Expected;
};

// Optical and network mounts are known by file system type, in either letter case. Removable ones
// must lie below a media folder: "/mnt" itself and "/media2/x" do not count, nor does a tmpfs
// under /media.
const MountCase MountCases[] = {
    {"/", "ext4", TVolumeType::Fixed},
    {"/", "overlay", std::nullopt},
    {"/media/anne/USB", "vfat", TVolumeType::Removable},
    {"/run/media/anne/Disk", "exfat", TVolumeType::Removable},
    {"/mnt/games", "ntfs3", TVolumeType::Removable},
    {"/mnt", "ext4", std::nullopt},
    {"/media2/x", "vfat", std::nullopt},
    {"/media/anne/DVD", "iso9660", TVolumeType::Optical},
    {"/media/anne/BD", "UDF", TVolumeType::Optical},
    {"/home/anne/nas", "cifs", TVolumeType::Network},
    {"/srv/share", "nfs4", TVolumeType::Network},
    {"/home/anne/remote", "fuse.sshfs", TVolumeType::Network},
    {"/boot", "ext4", std::nullopt},
    {"/proc", "proc", std::nullopt},
    {"/run/user/1000", "tmpfs", std::nullopt},
    {"/snap/core/1", "squashfs", std::nullopt},
    {"/media/anne/tmp", "tmpfs", std::nullopt},
};

TEST(VolumesTest, ListsOnlyMountsWorthBrowsing) {
    for (const MountCase& c : MountCases) {
        SCOPED_TRACE(std::string(c.MountPoint) + " " + c.Type);
        EXPECT_EQ(BrowsableMountType(QString::fromLatin1(c.MountPoint), QByteArray(c.Type)), c.Expected);
    }
}

TEST(VolumesTest, TheRootComesFirstAndNothingTwice) {
    const std::vector<TVolume> volumes = BrowsableVolumes();
    ASSERT_FALSE(volumes.empty());
    // Expects the root as Fixed whatever its file system is, even though the table gives an
    // overlay root no type.
    EXPECT_EQ(volumes.front(), (TVolume{QStringLiteral("/"), TVolumeType::Fixed}));
    for (size_t i = 0; i < volumes.size(); ++i)
        for (size_t j = i + 1; j < volumes.size(); ++j)
            EXPECT_NE(volumes[i].Path, volumes[j].Path);
}

} // namespace
