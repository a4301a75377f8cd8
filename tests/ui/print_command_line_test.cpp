/*
 * Runs the real program with "--print" and checks what a caller of the command line sees: exit
 * code, printed lines, error text and the JPEG files left on disk. The fixture first puts two
 * packages into a temporary folder, and Print then starts the program there and gathers its
 * results. Exit code 0 stands for full success, 1 for an item that failed and 2 for wrong usage.
 */
#include "InstallFixtures.h"
#include "JpegReader.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct PrintRun {
    // Stays -1 when the program does not start, does not finish in time or crashes, so it matches
    // none of the expected codes.
    int ExitCode = -1;
    QStringList Lines;
    QString Errors;
};

// "tarnwick --print" as a process of its own, without a screen, over a working folder of
// its own.
class PrintCommandLine : public ::testing::Test {
protected:
    PrintCommandLine() {
        for (const char* name : {"chair.package", "lamp.package"}) {
            // The file object goes out of scope with each round, which flushes and closes the file
            // before a program reads it.
            QFile file(Items.filePath(QLatin1String(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ChairPackage()) > 0);
        }
    }

    PrintRun Print(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An empty data folder for each test keeps settings of the user's account out of the run.
        // These inserts replace inherited values of the same name.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        environment.insert(
            QStringLiteral("ASAN_OPTIONS"),
            QStringLiteral("new_delete_type_mismatch=0:alloc_dealloc_mismatch=0:detect_leaks=0"));
        process.setProcessEnvironment(environment);
        // Bare names such as "chair.package" are resolved against this folder.
        process.setWorkingDirectory(Items.path());
        process.start(QStringLiteral(TARNWICK_PROGRAM), QStringList{QStringLiteral("--print")} + arguments);
        PrintRun run;
        // Allows two minutes. On failure the output is not collected, and the process object kills
        // a program that is still running as it goes out of scope.
        if (!process.waitForFinished(120000))
            return run;
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Dropping empty parts removes the one after the final line break, so the list can be
        // compared with the expected paths directly.
        run.Lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.Errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    static void ExpectPicture(const QString& file) {
        const std::optional<JpegPicture> picture = ReadJpeg(file);
        ASSERT_TRUE(picture) << file.toStdString();
        EXPECT_EQ(picture->Width, 800);
        EXPECT_EQ(picture->Height, 600);
        EXPECT_FALSE(picture->Progressive);
    }

    QTemporaryDir DataHome;
    QTemporaryDir Items;
};

TEST_F(PrintCommandLine, PrintsOneLinePerPictureWrittenNextToEachItem) {
    // One item is given by relative name and one by full path; both must be reported by full path,
    // in the order given.
    const PrintRun run =
        Print({QStringLiteral("chair.package"), Items.filePath(QStringLiteral("lamp.package"))});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList pictures{Items.filePath(QStringLiteral("chair.jpg")),
                               Items.filePath(QStringLiteral("lamp.jpg"))};
    EXPECT_EQ(run.Lines, pictures);
    for (const QString& picture : pictures)
        ExpectPicture(picture);
}

TEST_F(PrintCommandLine, ToChoosesTheFolderAndAMissingItemFails) {
    // Neither "shots" nor "new" exists yet, so the program has to create both levels.
    const QString to = Items.filePath(QStringLiteral("shots/new"));
    const PrintRun run = Print(
        {QStringLiteral("missing.package"), QStringLiteral("lamp.package"), QStringLiteral("--to"), to});
    // The missing item comes first on purpose: the second one must still be printed although the
    // run ends in failure.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Lines, QStringList{QDir(to).filePath(QStringLiteral("lamp.jpg"))});
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("missing.package"))) << run.Errors.toStdString();
    ExpectPicture(QDir(to).filePath(QStringLiteral("lamp.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Items.filePath(QStringLiteral("lamp.jpg"))));
}

TEST_F(PrintCommandLine, WrongUsageIsRefused) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("chair.package"), QStringLiteral("--bogus")}}) {
        const PrintRun run = Print(arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.Lines.isEmpty());
    }
    // The second call named a valid item beside the unknown option, so this shows that usage is
    // checked before anything is printed.
    EXPECT_FALSE(QFileInfo::exists(Items.filePath(QStringLiteral("chair.jpg"))));
}

} // namespace
