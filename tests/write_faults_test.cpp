#include "base/Exceptions.h"
#include "install/ArchiveAccess.h"
#include "install/BundleInstall.h"
#include "install/PackageInstall.h"
#include "settings/Bookmarks.h"
#include "settings/SettingsStore.h"
#include "settings/ShippedData.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "FailingFileCalls.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace {

using Fault = FailingFileCalls::Fault;
using Contents = std::map<QString, std::optional<QByteArray>>;

// One operation that writes files the user keeps, in a folder of its own.
struct WriteOperation {
    const char* Name;
    QString Folder;
    // The files it writes, relative to the folder, with what each holds before it runs
    // (nothing: missing).
    Contents Before;
    // Files that are replaced together, or not at all.
    std::vector<std::pair<QString, QString>> Together;
    // Runs it and returns what the user is told: the log or the error caught.
    std::function<QString()> Run;
};

QString Caught(const std::function<void()>& step) {
    try {
        step();
    } catch (const Exception& error) {
        return error.ClassName() + QStringLiteral(": ") + error.Message();
    }
    return {};
}

std::optional<QByteArray> Held(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return ReadFile(path);
}

class WriteFaults : public ::testing::Test {
protected:
    void Reset(const WriteOperation& operation) {
        QDir(operation.Folder).removeRecursively();
        QDir().mkpath(operation.Folder);
        for (const auto& [name, bytes] : operation.Before) {
            if (!bytes)
                continue;
            const QString path = operation.Folder + u'/' + name;
            QDir().mkpath(QFileInfo(path).path());
            ASSERT_TRUE(WriteFile(path, *bytes));
        }
    }

    Contents Now(const WriteOperation& operation) const {
        Contents now;
        for (const auto& entry : operation.Before)
            now[entry.first] = Held(operation.Folder + u'/' + entry.first);
        return now;
    }

    // Every target is as it was or complete, the pairs move together, no other file is
    // left behind, and a failure is told with the system's reason and a target's path.
    void Check(const WriteOperation& operation, const Contents& after, const FailingFileCalls& calls,
               const QString& told, const std::string& where) const {
        const Contents now = Now(operation);
        for (const auto& [name, before] : operation.Before) {
            const bool unchanged = now.at(name) == before;
            EXPECT_TRUE(unchanged || now.at(name) == after.at(name)) << where << ' ' << name.toStdString();
            if (calls.Failures() == 0) {
                EXPECT_EQ(now.at(name), after.at(name)) << where << ' ' << name.toStdString();
            }
        }
        for (const auto& [first, second] : operation.Together) {
            EXPECT_EQ(now.at(first) == operation.Before.at(first),
                      now.at(second) == operation.Before.at(second))
                << where;
        }
        QStringList expected;
        for (const auto& [name, bytes] : now)
            if (bytes)
                expected << name;
        EXPECT_EQ(InstallRig::FilesBelow(operation.Folder), Sorted(expected)) << where;
        if (calls.Failures() == 0)
            return;
        EXPECT_TRUE(told.contains(FailingFileCalls::ReasonOf(Kind))) << where << ' ' << told.toStdString();
        bool namesTarget = false;
        for (const auto& entry : operation.Before)
            namesTarget = namesTarget || told.contains(operation.Folder + u'/' + entry.first);
        EXPECT_TRUE(namesTarget) << where << ' ' << told.toStdString();
    }

    // Runs the operation once without a fault to learn what it writes, then with a full
    // disk after every number of bytes up to that, then with each other fault.
    void Sweep(const WriteOperation& operation) {
        Reset(operation);
        Contents after;
        qint64 total = 0;
        {
            FailingFileCalls calls(Fault::AfterBytes, std::numeric_limits<qint64>::max());
            const QString told = operation.Run();
            ASSERT_EQ(calls.Failures(), 0) << operation.Name << ' ' << told.toStdString();
            total = calls.Written();
            after = Now(operation);
        }
        ASSERT_GT(total, 0) << operation.Name;
        for (qint64 limit = 0; limit <= total; ++limit) {
            Reset(operation);
            Kind = Fault::AfterBytes;
            FailingFileCalls calls(Fault::AfterBytes, limit);
            const QString told = operation.Run();
            const std::string where =
                std::string(operation.Name) + " after " + std::to_string(limit) + " bytes";
            EXPECT_EQ(calls.Failures() > 0, limit < total) << where;
            Check(operation, after, calls, told, where);
        }
        for (Fault fault : {Fault::Create, Fault::Sync, Fault::Close, Fault::Rename}) {
            Reset(operation);
            Kind = fault;
            FailingFileCalls calls(fault);
            const QString told = operation.Run();
            const std::string where =
                std::string(operation.Name) + " failing at " + FailingFileCalls::NameOf(fault);
            EXPECT_GT(calls.Failures(), 0) << where;
            EXPECT_EQ(Now(operation), operation.Before) << where;
            Check(operation, after, calls, told, where);
        }
    }

    QString RunCommand(const std::function<void(TInstallContext&)>& step) {
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        step(context);
        return Rig.Rig.LogLines().join(u'\n');
    }

    Fault Kind = Fault::AfterBytes;
    InstallRig Rig;
    QTemporaryDir Dir;
};

TEST_F(WriteFaults, ReinstallingAPackageNeverSpoilsTheInstalledCopy) {
    const QByteArray chair = ChairPackage(3);
    const QString source = Rig.Put(QStringLiteral("chair.package"), chair);
    const QString installed =
        QStringLiteral("Objects/Comfort/") + HashName(chair) + QStringLiteral(".package");
    // Installed before: the same package again on a full disk must not spoil it.
    Sweep({"install", Rig.ModsFolder().chopped(1), {{installed, chair}}, {}, [&] {
               return RunCommand(
                   [&](TInstallContext& c) { InstallPackage(c, source, TInstallMode::Install); });
           }});
}

TEST_F(WriteFaults, ExtractingABundleWritesEachPackageAndTheWorldPairWholeOrNotAtAll) {
    const QByteArray chair = ChairPackage(4);
    const QString bundle = Rig.Put(
        QStringLiteral("mixed.sims3pack"),
        BuildBundle(QStringLiteral("Bundle"), {},
                    {{QStringLiteral("chair.package"), chair, {}},
                     {QStringLiteral("Riverview.package"), WorldPackage(), QStringLiteral("world")}}));
    const QString folder = Dir.filePath(QStringLiteral("extracted"));
    Rig.Rig.Window.SaveFolder = folder;
    Sweep({"extract",
           folder,
           {{HashName(chair) + QStringLiteral(".package"), QByteArray("an older copy")},
            {QStringLiteral("Riverview.world"), QByteArray("the older world")},
            {QStringLiteral("Riverview.package"), std::nullopt}},
           {{QStringLiteral("Riverview.world"), QStringLiteral("Riverview.package")}},
           [&] { return RunCommand([&](TInstallContext& c) { ExtractSims3Pack(c, bundle); }); }});
}

TEST_F(WriteFaults, UnpackingAnArchiveWritesEachItemWholeOrNotAtAll) {
    const QString archive = Dir.filePath(QStringLiteral("cc.zip"));
    ASSERT_EQ(WriteArchive(archive, ArchiveKind::Zip,
                           {{QStringLiteral("a.package"), ChairPackage(5), ArchiveEntryFixture::File, {}},
                            {QStringLiteral("b/c.package"), ChairPackage(6), ArchiveEntryFixture::File, {}}}),
              QString());
    const QString folder = Dir.filePath(QStringLiteral("unpacked"));
    Sweep({"unpack",
           folder,
           {{QStringLiteral("a.package"), QByteArray("old")}, {QStringLiteral("b/c.package"), std::nullopt}},
           {},
           [&] {
               return Caught([&] {
                   TArchive reader(archive, *FindArchiveFormat(archive));
                   reader.ExtractAll(folder);
               });
           }});
}

TEST_F(WriteFaults, SavingASettingOrTheBookmarksKeepsTheOldFileOrWritesTheNewOneWhole) {
    const QString folder = Dir.filePath(QStringLiteral("data"));
    const QString config = folder + QStringLiteral("/config.ini");
    Sweep({"settings",
           folder,
           {{QStringLiteral("config.ini"), QByteArray("[Common]\r\nTheme=4\r\n")}},
           {},
           [&] {
               return Caught([&] {
                   TSettingsStore(config).WriteString(QStringLiteral("Common"), QStringLiteral("Locale"),
                                                      QStringLiteral("0x00"));
               });
           }});
    Sweep({"bookmarks", folder, {{QStringLiteral("bookmarks.txt"), QByteArray("old bookmarks")}}, {}, [&] {
               return Caught([&] {
                   TBookmarks bookmarks;
                   bookmarks.AddFolderBookmark(Dir.path());
                   bookmarks.SaveBookmarks(folder + QStringLiteral("/bookmarks.txt"));
               });
           }});
}

TEST_F(WriteFaults, AFirstStartLeavesNoEmptyOrPartialShippedFile) {
    QTemporaryDir shipped;
    for (const auto& [name, bytes] :
         {std::pair{"data/config.ini", QByteArray("[Common]\r\nTheme=4\r\n")},
          std::pair{"data/CSS/Default.css", QByteArray("body { margin: 0 }")},
          std::pair{"UI/0x00.ini", QByteArray("[Locale]\r\nrsCAS=CAS parts\r\n")}}) {
        const QString path = shipped.filePath(QString::fromUtf8(name));
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(WriteFile(path, bytes));
    }
    const QString work = Dir.filePath(QStringLiteral("work"));
    Sweep({"provisioning",
           work,
           {{QStringLiteral("data/config.ini"), std::nullopt},
            {QStringLiteral("data/CSS/Default.css"), std::nullopt},
            {QStringLiteral("UI/0x00.ini"), std::nullopt}},
           {},
           [&] { return Caught([&] { ProvisionWorkFolder(shipped.path(), work); }); }});
}

} // namespace
