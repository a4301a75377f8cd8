#include "settings/SettingsErrors.h"
#include "settings/ShippedData.h"
#include "settings/WorkFolder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WorkFolder, LiesUnderTheDataHomeAndKeepsRelativePathsAsTheyAre) {
    TempWorkFolder home;
    const QString folder = home.DataHome() + QStringLiteral("/Brackwater/Tarnwick/");
    EXPECT_EQ(WorkFolder(), folder);
    EXPECT_EQ(WorkPath(QString()), folder);
    EXPECT_EQ(WorkPath(QStringLiteral("data/config.ini")), folder + QStringLiteral("data/config.ini"));
    EXPECT_EQ(WorkPath(QStringLiteral("report/../x")), folder + QStringLiteral("report/../x"));
}

bool Put(const QTemporaryDir& root, const QString& relative, const QByteArray& bytes) {
    const QString path = root.filePath(relative);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && WriteFile(path, bytes);
}

// A small stand-in for the shipped data: two folders, one of them nested.
class Provisioning : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Put(Shipped, QStringLiteral("data/config.ini"), "[Common]\r\nTheme=4\r\n"));
        ASSERT_TRUE(Put(Shipped, QStringLiteral("data/CSS/Default.css"), "body {}"));
        ASSERT_TRUE(Put(Shipped, QStringLiteral("UI/0x00.ini"), "[Locale]\r\n"));
        ASSERT_TRUE(Put(Shipped, QStringLiteral("other/skipped.txt"), "x"));
    }

    QTemporaryDir Shipped;
    TempWorkFolder Home;
};

TEST_F(Provisioning, AFirstStartCopiesTheShippedDataAndUIFolders) {
    ProvisionWorkFolder(Shipped.path(), WorkFolder());
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/config.ini"))), QByteArray("[Common]\r\nTheme=4\r\n"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/CSS/Default.css"))), QByteArray("body {}"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("UI/0x00.ini"))), QByteArray("[Locale]\r\n"));
    EXPECT_FALSE(QFileInfo::exists(WorkPath(QStringLiteral("other/skipped.txt"))));
}

TEST_F(Provisioning, ALaterStartKeepsWhatTheUserEditedAndAddsWhatIsNew) {
    ProvisionWorkFolder(Shipped.path(), WorkFolder());
    ASSERT_TRUE(Home.Write(QStringLiteral("data/config.ini"), "[Common]\r\nTheme=7\r\n"));
    ASSERT_TRUE(QFile::remove(WorkPath(QStringLiteral("UI/0x00.ini"))));
    ASSERT_TRUE(Put(Shipped, QStringLiteral("UI/0x12.ini"), "[Locale]\r\nrsCAS=CAS\r\n"));

    ProvisionWorkFolder(Shipped.path(), WorkFolder());

    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/config.ini"))), QByteArray("[Common]\r\nTheme=7\r\n"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("UI/0x00.ini"))), QByteArray("[Locale]\r\n"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("UI/0x12.ini"))), QByteArray("[Locale]\r\nrsCAS=CAS\r\n"));
}

TEST_F(Provisioning, AnEmptyCopyIsRepairedButAnEditedOrEmptyShippedFileIsKept) {
    ASSERT_TRUE(Put(Shipped, QStringLiteral("data/empty.txt"), QByteArray()));
    ASSERT_TRUE(Home.Write(QStringLiteral("data/config.ini"), QByteArray()));
    ASSERT_TRUE(Home.Write(QStringLiteral("data/CSS/Default.css"), "p {}"));
    ASSERT_TRUE(Home.Write(QStringLiteral("data/empty.txt"), QByteArray()));

    ProvisionWorkFolder(Shipped.path(), WorkFolder());

    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/config.ini"))), QByteArray("[Common]\r\nTheme=4\r\n"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/CSS/Default.css"))), QByteArray("p {}"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/empty.txt"))), QByteArray());
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("UI/0x00.ini"))), QByteArray("[Locale]\r\n"));
}

// A first start killed while it copied leaves the new copies beside their targets; the next
// start removes them, and only them.
TEST_F(Provisioning, TheCopiesAStoppedStartLeftBesideTheTargetsAreRemoved) {
    struct Leftover {
        const char* Name;
        bool Removed;
    };
    const std::vector<Leftover> files = {
        {"data/.config.ini.k3j9a.tmp", true},
        {"data/CSS/.Default.css.1x.tmp", true},
        {"UI/.0x00.ini.zz81.tmp", true},
        {"UI/.0x12.ini.q0.tmp", false},
        {"data/.config.ini.tmp", false},
        {"data/.config.ini.k3j9a.tmp.bak", false},
        {"data/mine.tmp", false},
        {"data/.other.txt.a1.tmp", false},
    };
    for (const Leftover& file : files)
        ASSERT_TRUE(Home.Write(QString::fromLatin1(file.Name), "half a copy"));

    ProvisionWorkFolder(Shipped.path(), WorkFolder());

    for (const Leftover& file : files)
        EXPECT_NE(QFileInfo::exists(WorkPath(QString::fromLatin1(file.Name))), file.Removed) << file.Name;
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("data/config.ini"))), QByteArray("[Common]\r\nTheme=4\r\n"));
}

TEST_F(Provisioning, AFolderWithoutShippedDataIsAnError) {
    QTemporaryDir empty;
    EXPECT_THROW(ProvisionWorkFolder(empty.path(), WorkFolder()), EWorkFolderError);
    EXPECT_THROW(ProvisionWorkFolder(QString(), WorkFolder()), EWorkFolderError);
}

TEST(ShippedData, AFirstStartOnAnEmptyDataHomeCopiesEveryShippedFile) {
    const QString shipped = ShippedDataFolder();
    ASSERT_FALSE(shipped.isEmpty());
    TempWorkFolder home;
    PrepareWorkFolder();
    for (const QString& top : {QStringLiteral("data"), QStringLiteral("UI")}) {
        QDirIterator files(QDir(shipped).filePath(top), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString copy = WorkPath(QDir(shipped).relativeFilePath(source));
            EXPECT_EQ(ReadFile(copy), ReadFile(source)) << copy.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(WorkPath(QStringLiteral("data/instrules.txt"))).isFile());
    EXPECT_TRUE(QFileInfo(WorkPath(QStringLiteral("UI/0x12.ini"))).isFile());
}

} // namespace
