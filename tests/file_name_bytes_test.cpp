// File names that are not valid UTF-8: shown escaped, never acted on as the file spelt with
// U+FFFD beside them, and never passed over without an error line.
#include "app/CommandLinks.h"
#include "base/FileNameBytes.h"
#include "base/LinkArgument.h"

#include "CliRunner.h"
#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Writes the file at the path given as bytes.
bool WriteRaw(const QByteArray& path, const QByteArray& bytes) {
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    return std::fclose(file) == 0 && written;
}

struct NameCase {
    QByteArray Bytes;
    bool RoundTrips;
    const char* Shown;
};

TEST(FileNameBytes, NamesAreShownWithTheirBadBytesEscaped) {
    const NameCase cases[] = {
        {"plain.package", true, "plain.package"},
        {"caf\xC3\xA9.package", true, "caf\xC3\xA9.package"},
        {"caf\xE9.package", false, "caf\\xE9.package"},
        {"x\xFF.package", false, "x\\xFF.package"},
        {"x\xEF\xBF\xBD.package", true, "x\xEF\xBF\xBD.package"},
        {"a\\b", true, "a\\\\b"},
        {"\xC3", false, "\\xC3"},
        {"\xC0\xAF", false, "\\xC0\\xAF"},
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},
        {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
        {"", true, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(RoundTrips(c.Bytes), c.RoundTrips);
        EXPECT_EQ(EscapedName(c.Bytes), QString::fromUtf8(c.Shown));
        EXPECT_EQ(DecodedName(c.Bytes).has_value(), c.RoundTrips);
    }
}

class NonUtf8Names : public ::testing::Test {
protected:
    NonUtf8Names() {
        Folder = QFile::encodeName(Dir.path()) + "/";
        EXPECT_TRUE(WriteRaw(Folder + "x\xFF.package", ChairPackage(1)));
        EXPECT_TRUE(WriteRaw(Folder + "x\xEF\xBF\xBD.package", ChairPackage(2)));
        EXPECT_TRUE(WriteRaw(Folder + "caf\xE9.package", ChairPackage(3)));
    }
    QTemporaryDir Dir;
    QByteArray Folder;
};

TEST_F(NonUtf8Names, TheFolderListsTheNamesQtCannotName) {
    EXPECT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("sub"))));
    EXPECT_TRUE(WriteRaw(Folder + "sub/\xFE", "x"));
    EXPECT_EQ(UndecodableNamesIn(Dir.path(), false),
              (QList<QByteArray>{Folder + "caf\xE9.package", Folder + "x\xFF.package"}));
    EXPECT_EQ(UndecodableNamesIn(Dir.path(), true),
              (QList<QByteArray>{Folder + "caf\xE9.package", Folder + "sub/\xFE", Folder + "x\xFF.package"}));
}

// The command line gives bytes: a name that is not UTF-8 is refused by name, and neither it
// nor the sibling Qt would read it as is installed; a folder's such names are error lines
// while its other packages install, the U+FFFD one once.
TEST_F(NonUtf8Names, TheCommandLineRefusesThemByName) {
    const TempWorkFolder work;
    const FakeWinePrefix prefix;
    const QString mods = prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/");
    // The shell hands the bytes over as they are, which a QStringList cannot.
    const auto cli = [&](const QByteArray& path) {
        QProcess process;
        process.setProcessEnvironment(prefix.ProcessEnvironment());
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("exec \"$0\" install \"$(printf '%b' \"$1\")\""),
                       QStringLiteral(TARNWICK_CLI), QString::fromLatin1(path)});
        return FinishCli(process);
    };
    const QByteArray octal = QFile::encodeName(Dir.path()) + "/x\\0377.package";
    const CliResult one = cli(octal);
    EXPECT_EQ(one.ExitCode, 1);
    EXPECT_EQ(one.Err.trimmed(), QStringLiteral("EUndecodableName: The name \"") + Dir.path() +
                                     QStringLiteral("/x\\xFF.package\" is not valid UTF-8, so it cannot be "
                                                    "opened under its name; rename it"));
    EXPECT_TRUE(InstallRig::FilesBelow(mods).isEmpty());

    const CliResult folder = cli(QFile::encodeName(Dir.path()));
    EXPECT_EQ(folder.ExitCode, 1) << folder.Out.toStdString();
    const QString out = QString::fromUtf8(folder.Out);
    for (const char* shown : {"/caf\\xE9.package", "/x\\xFF.package"})
        EXPECT_TRUE(
            out.contains(QStringLiteral("EUndecodableName: The name \"") + Dir.path() + QLatin1String(shown)))
            << out.toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(mods).size(), 1)
        << InstallRig::FilesBelow(mods).join(u' ').toStdString();
}

// A scan cannot index such a name: it is named on standard error and the scan ends with 1.
TEST_F(NonUtf8Names, TheScanNamesThem) {
    const TempWorkFolder work;
    const CliResult r = RunCli({QStringLiteral("scan"), Dir.path()});
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    for (const char* shown : {"/caf\\xE9.package", "/x\\xFF.package"})
        EXPECT_TRUE(r.Err.contains(QStringLiteral("EUndecodableName: The name \"") + Dir.path() +
                                   QLatin1String(shown)))
            << r.Err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.Out).contains(QStringLiteral("1 packages"))) << r.Out.toStdString();
}

// In the window's layer: the folder's link logs each such name, and a link whose argument
// holds such bytes is refused before it runs.
TEST_F(NonUtf8Names, TheFolderLinkLogsThemAndALinkOfOneIsRefused) {
    InstallRig rig;
    rig.Rig.App->Options.SetUseInstRules(false);
    ASSERT_TRUE(
        DispatchURL(*rig.Rig.App, QStringLiteral("lumo://Fldr/Inst/") + EncodeLinkArgument(Dir.path())));
    const QString lines = rig.Rig.App->OperationLog.KeptLines().join(u'\n');
    EXPECT_EQ(lines.count(QStringLiteral("EUndecodableName")), 2) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("caf\\xE9.package"))) << lines.toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(rig.ModsFolder()).size(), 1);

    const QStringList before = InstallRig::FilesBelow(rig.ModsFolder());
    ASSERT_TRUE(DispatchURL(
        *rig.Rig.App, QStringLiteral("lumo://Pack/Inst/") +
                          QString::fromLatin1(QByteArray(Folder + "x\xFF.package").toPercentEncoding())));
    EXPECT_EQ(InstallRig::FilesBelow(rig.ModsFolder()), before);
    const QString refused = rig.Rig.App->OperationLog.KeptLines().join(u'\n');
    EXPECT_TRUE(refused.contains(QStringLiteral("ECommandLinkError"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("x\\xFF.package"))) << refused.toStdString();
}

} // namespace
