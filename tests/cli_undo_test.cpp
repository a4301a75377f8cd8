// tarnwick-cli's undo as a user meets it: paths typed relative to a folder, packages reached
// through links, an edit killed part-way, an undo that keeps the files changed since, an undo
// that stopped part-way.
#include "resources/CasPart.h"

#include "CliRunner.h"
#include "EditorRig.h"
#include "FakeWinePrefix.h"
#include "FolderTree.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"
#include "TempWorkFolder.h"

#include "settings/WorkFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QByteArray CasPartPackage(quint32 instance) {
    CaspFixture casp;
    casp.PartName = QStringLiteral("afShirt%1").arg(instance);
    casp.PartType = 3;
    casp.TypeFlags = 0x5;
    casp.Tail = QByteArray(200, 'T');
    return BuildPackage({{TDBPF2CASP::ResourceType, 0, instance, BuildCasPart(casp)}});
}

quint32 TypeFlagsOf(const QString& path) {
    EditorRig rig;
    EXPECT_TRUE(rig.Editor.Load(path)) << path.toStdString();
    const quint32 flags = rig.Editor.Loaded().TypeFlags;
    rig.Editor.Cancel();
    return flags;
}

QStringList Lines(const CliResult& r) {
    return QString::fromUtf8(r.Out).split(u'\n', Qt::SkipEmptyParts);
}

class CliUndo : public ::testing::Test {
protected:
    CliResult Cli(const QStringList& args, const QString& folder = {}) const {
        return RunCli(args, Prefix.ProcessEnvironment(), folder);
    }
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QString Mods() const { return Prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/"); }

    TempWorkFolder Work;
    FakeWinePrefix Prefix;
    QTemporaryDir Dir;
};

// "cd a && edit shirt.package", then "cd b && undo": the file of a is put back, and the file
// of the same name in b is left alone.
TEST_F(CliUndo, ARelativeEditIsUndoneInTheFolderItWasTypedIn) {
    const QByteArray shirt = CasPartPackage(1);
    const QString inA = Put(QStringLiteral("a/shirt.package"), shirt);
    const QString inB = Put(QStringLiteral("b/shirt.package"), shirt);
    const QString a = QFileInfo(inA).path();
    const QString b = QFileInfo(inB).path();
    const CliResult edit = Cli({QStringLiteral("edit"), QStringLiteral("shirt.package"),
                                QStringLiteral("--set"), QStringLiteral("type:9")},
                               a);
    ASSERT_EQ(edit.ExitCode, 0) << edit.Err.toStdString();
    EXPECT_TRUE(Lines(edit).value(0).startsWith(QStringLiteral("shirt.package\t"))) << edit.Out.toStdString();
    EXPECT_EQ(TypeFlagsOf(inA), 0x205u);
    EXPECT_EQ(ReadFile(inB), shirt);

    const CliResult undo = Cli({QStringLiteral("undo")}, b);
    ASSERT_EQ(undo.ExitCode, 0) << undo.Err.toStdString();
    EXPECT_EQ(ReadFile(inA), shirt);
    EXPECT_EQ(ReadFile(inB), shirt);
    EXPECT_EQ(QDir(b).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("shirt.package")});
}

// A kill during an edit of many packages named relative to their folder, then a command
// started in another folder: the next start puts every original back in its own folder and
// writes nothing where it was started. The new file of each write is noted before it takes
// its place, so that one the kill caught after its rename goes back too.
TEST_F(CliUndo, AnEditKilledPartWayIsRolledBackInItsOwnFolderFromAnyOther) {
    constexpr int Count = 80;
    QStringList names;
    std::map<QString, QByteArray> originals;
    for (int i = 0; i < Count; ++i) {
        const QString name = QStringLiteral("c%1.package").arg(i, 3, 10, QChar(u'0'));
        originals[Put(QStringLiteral("a/") + name, CasPartPackage(quint32(i + 1)))] =
            CasPartPackage(quint32(i + 1));
        names << name;
    }
    const QString a = Dir.filePath(QStringLiteral("a"));
    const QString b = Dir.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(b));
    const auto edited = [&] {
        int count = 0;
        for (const auto& [path, bytes] : originals)
            count += ReadFile(path) != bytes ? 1 : 0;
        return count;
    };
    QProcess process;
    StartCli(process,
             QStringList{QStringLiteral("edit")} + names +
                 QStringList{QStringLiteral("--set"), QStringLiteral("type:9")},
             Prefix.ProcessEnvironment(), a);
    ASSERT_TRUE(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (edited() == 0 && process.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(1);
    ASSERT_EQ(process.state(), QProcess::Running) << "the edit ended before it could be killed";
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGKILL), 0);
    process.waitForFinished();
    ASSERT_GT(edited(), 0);

    const CliResult list = Cli({QStringLiteral("undo"), QStringLiteral("--list")}, b);
    EXPECT_EQ(list.ExitCode, 0) << list.Err.toStdString();
    EXPECT_TRUE(list.Err.contains(QStringLiteral("was rolled back"))) << list.Err.toStdString();
    EXPECT_TRUE(QDir(b).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_FALSE(list.Err.contains(QStringLiteral("left as it is"))) << list.Err.toStdString();
    EXPECT_EQ(edited(), 0);
    EXPECT_EQ(QDir(a).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), Count);
}

// An edit through a link writes the file the link points at, and the link stays a link;
// undo puts the file back and leaves the link.
TEST_F(CliUndo, AnEditThroughALinkChangesTheFileAndKeepsTheLink) {
    const QByteArray shirt = CasPartPackage(2);
    const QString real = Put(QStringLiteral("real/shirt.package"), shirt);
    const QString link = Dir.filePath(QStringLiteral("shirt link.package"));
    const QString folderLink = Dir.filePath(QStringLiteral("folder link"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(QFile::link(QFileInfo(real).path(), folderLink));
    for (const QString& path : QStringList{link, folderLink + QStringLiteral("/shirt.package")}) {
        SCOPED_TRACE(path.toStdString());
        const CliResult edit =
            Cli({QStringLiteral("edit"), path, QStringLiteral("--set"), QStringLiteral("type:9")});
        ASSERT_EQ(edit.ExitCode, 0) << edit.Err.toStdString();
        EXPECT_TRUE(Lines(edit).value(0).startsWith(path + u'\t')) << edit.Out.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(folderLink).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
        EXPECT_EQ(TypeFlagsOf(real), 0x205u);
        EXPECT_EQ(QDir(QFileInfo(real).path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("shirt.package")});

        const CliResult undo = Cli({QStringLiteral("undo")});
        ASSERT_EQ(undo.ExitCode, 0) << undo.Err.toStdString();
        EXPECT_EQ(ReadFile(real), shirt);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    }
}

// After an install of many packages, one of them changed by hand: undo refuses, naming it;
// undo --skip-changed removes every other one and keeps it, as an operation of its own that
// undo takes back in turn. The Mods folder is checked byte for byte at each step.
TEST_F(CliUndo, SkipChangedUndoesEveryOtherFileAndKeepsTheChangedOne) {
    constexpr int Count = 6;
    for (int i = 0; i < Count; ++i)
        Put(QStringLiteral("set/p%1.package").arg(i), ChairPackage(quint32(i + 1)));
    const auto before = FolderTree(Mods());
    ASSERT_EQ(Cli({QStringLiteral("install"), Dir.filePath(QStringLiteral("set"))}).ExitCode, 0);
    const QString changed =
        Mods() + QStringLiteral("Objects/Comfort/") + HashName(ChairPackage(3)) + QStringLiteral(".package");
    ASSERT_TRUE(QFileInfo::exists(changed));
    ASSERT_TRUE(WriteFile(changed, "my own changes"));
    const auto installed = FolderTree(Mods());

    const CliResult refused = Cli({QStringLiteral("undo")});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("EJournalChangedFile: ")) &&
                refused.Err.contains(changed))
        << refused.Err.toStdString();
    EXPECT_EQ(FolderTree(Mods()), installed);

    const CliResult undo = Cli({QStringLiteral("undo"), QStringLiteral("--skip-changed")});
    ASSERT_EQ(undo.ExitCode, 0) << undo.Err.toStdString();
    const QStringList lines = Lines(undo);
    EXPECT_EQ(lines.filter(QStringLiteral("kept\t")),
              QStringList{QStringLiteral("kept\t") + changed + QStringLiteral("\tchanged since")});
    EXPECT_EQ(lines.filter(QStringLiteral("undone\t")).size(), 1);
    auto expected = before;
    expected[QStringLiteral("Objects")] = "/";
    expected[QStringLiteral("Objects/Comfort")] = "/";
    expected[QStringLiteral("Objects/Comfort/") + HashName(ChairPackage(3)) + QStringLiteral(".package")] =
        installed.at(QStringLiteral("Objects/Comfort/") + HashName(ChairPackage(3)) +
                     QStringLiteral(".package"));
    EXPECT_EQ(FolderTree(Mods()), expected);

    const QStringList list = Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")}));
    ASSERT_EQ(list.size(), 1) << list.join(u'\n').toStdString();
    EXPECT_EQ(list[0].section(u'\t', 2, 3), QStringLiteral("undo\t%1").arg(Count - 1));

    ASSERT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 0);
    EXPECT_EQ(FolderTree(Mods()), installed);
    EXPECT_TRUE(Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")})).isEmpty());
}

// An undo that stopped part-way (here: one of its files changed since, so that the next start
// cannot finish it) stays in the list as unfinished; undo names the file that stops it, and
// once that file is as the journal knows it, the next start finishes the undo.
TEST_F(CliUndo, AnUndoThatStoppedIsListedAndFinishedLater) {
    ASSERT_EQ(
        Cli({QStringLiteral("install"), Put(QStringLiteral("chair.package"), ChairPackage(1))}).ExitCode, 0);
    Put(QStringLiteral("set/a.package"), ChairPackage(2));
    Put(QStringLiteral("set/b.package"), ChairPackage(3));
    const auto start = FolderTree(Mods());
    ASSERT_EQ(Cli({QStringLiteral("install"), Dir.filePath(QStringLiteral("set"))}).ExitCode, 0);
    const QString first =
        Mods() + QStringLiteral("Objects/Comfort/") + HashName(ChairPackage(2)) + QStringLiteral(".package");
    const QString second =
        Mods() + QStringLiteral("Objects/Comfort/") + HashName(ChairPackage(3)) + QStringLiteral(".package");
    // The undo began, removed the first file and stopped; the second was changed since.
    const QString journal = WorkPath(QStringLiteral("journal/"));
    const QString notes = journal + QDir(journal).entryList(QDir::Dirs | QDir::NoDotAndDotDot).last() +
                          QStringLiteral("/journal.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("undoing\n");
    file.close();
    ASSERT_TRUE(QFile::remove(first));
    const QByteArray bytes = ReadFile(second);
    ASSERT_TRUE(WriteFile(second, "changed"));

    const CliResult list = Cli({QStringLiteral("undo"), QStringLiteral("--list")});
    EXPECT_EQ(list.ExitCode, 0);
    EXPECT_TRUE(list.Err.contains(second)) << list.Err.toStdString();
    const QStringList rows = Lines(list);
    ASSERT_EQ(rows.size(), 2) << list.Out.toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("\tunfinished"))) << rows[0].toStdString();
    EXPECT_EQ(rows[1].split(u'\t').size(), 5);

    const CliResult undo = Cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.ExitCode, 1);
    EXPECT_TRUE(undo.Err.contains(QStringLiteral("EJournalChangedFile: \"") + second +
                                  QStringLiteral("\" is in no state the journal knows")))
        << undo.Err.toStdString();

    ASSERT_TRUE(WriteFile(second, bytes));
    const QStringList finished = Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")}));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(FolderTree(Mods()), start);
}

} // namespace
