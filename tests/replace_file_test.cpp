#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/ReplaceFile.h"
#include "base/SystemFileCalls.h"

#include "FailingFileCalls.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace {

using Fault = FailingFileCalls::Fault;

QByteArray Content(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    QString Target() const { return Dir.filePath(QStringLiteral("kept.package")); }
    QStringList Files() const {
        return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir Dir;
};

TEST_F(ReplaceFileTest, TheTargetChangesOnlyAtCommitAndKeepsItsPermissions) {
    ASSERT_TRUE(WriteFile(Target(), "old"));
    ASSERT_TRUE(QFile::setPermissions(Target(), QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray bytes = Content(200000);
    {
        TReplaceFile file(Target());
        file.Write(bytes.constData(), 100);
        file.Write(bytes.constData() + 100, bytes.size() - 100);
        file.Complete();
        EXPECT_EQ(ReadFile(Target()), QByteArray("old"));
        EXPECT_EQ(Files().size(), 2);
        file.Commit();
    }
    EXPECT_EQ(ReadFile(Target()), bytes);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("kept.package")});
    const QFile::Permissions kept = QFileInfo(Target()).permissions();
    EXPECT_TRUE(kept.testFlag(QFile::WriteOwner));
    EXPECT_FALSE(kept.testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(ReplaceFileTest, DroppedWithoutCommitItLeavesTheTargetAsItWas) {
    ASSERT_TRUE(WriteFile(Target(), "old"));
    {
        TReplaceFile file(Target());
        file.Write("new", 3);
    }
    {
        TReplaceFile file(Target());
        file.Write("new", 3);
        file.Complete();
    }
    EXPECT_EQ(ReadFile(Target()), QByteArray("old"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("kept.package")});
}

// Each fault, over a target that exists and one that does not: the target stays as it
// was, nothing is left beside it, and the error names the target and the reason.
TEST_F(ReplaceFileTest, EveryFailureKeepsTheTargetAndNamesTheFileAndTheReason) {
    const struct {
        Fault FaultKind;
        qint64 Limit;
        TFileStep Step;
    } cases[] = {
        {Fault::AfterBytes, 0, TFileStep::Write},     {Fault::AfterBytes, 10, TFileStep::Write},
        {Fault::AfterBytes, 70000, TFileStep::Write}, {Fault::AfterBytes, 199999, TFileStep::Write},
        {Fault::Create, 0, TFileStep::Create},        {Fault::Sync, 0, TFileStep::Write},
        {Fault::Close, 0, TFileStep::Write},          {Fault::Rename, 0, TFileStep::Replace},
    };
    const QByteArray bytes = Content(200000);
    for (const auto& c : cases) {
        for (const std::optional<QByteArray>& old :
             {std::optional<QByteArray>("old"), std::optional<QByteArray>()}) {
            const std::string where =
                std::string(FailingFileCalls::NameOf(c.FaultKind)) + ' ' + std::to_string(c.Limit);
            QFile::remove(Target());
            if (old) {
                ASSERT_TRUE(WriteFile(Target(), *old));
            }
            FailingFileCalls calls(c.FaultKind, c.Limit);
            std::optional<TFileFault> fault;
            QString message;
            try {
                TReplaceFile file(Target());
                file.Write(bytes.constData(), 1000);
                file.Write(bytes.constData() + 1000, bytes.size() - 1000);
                file.Commit();
            } catch (const EStreamError& error) {
                fault = error.FileFault();
                message = error.Message();
                EXPECT_EQ(error.ClassName(), c.Step == TFileStep::Create ? QStringLiteral("EFCreateError")
                                                                         : QStringLiteral("EWriteError"))
                    << where;
            }
            ASSERT_TRUE(fault) << where;
            EXPECT_EQ(fault->Step, c.Step) << where;
            EXPECT_EQ(fault->FileName, Target()) << where;
            EXPECT_EQ(fault->Reason, FailingFileCalls::ReasonOf(c.FaultKind)) << where;
            EXPECT_TRUE(message.contains(Target()) && message.contains(fault->Reason)) << where;
            EXPECT_EQ(QFileInfo::exists(Target()), old.has_value()) << where;
            if (old) {
                EXPECT_EQ(ReadFile(Target()), *old) << where;
            }
            EXPECT_EQ(Files().size(), old ? 1 : 0) << where;
        }
    }
}

TEST_F(ReplaceFileTest, AFolderThatCannotHoldTheFileIsACreateErrorNamingTheTarget) {
    const QString target = Dir.filePath(QStringLiteral("missing/kept.package"));
    try {
        ReplaceFileWith(target, "x");
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        ASSERT_TRUE(error.FileFault());
        EXPECT_EQ(error.FileFault()->FileName, target);
        EXPECT_EQ(error.FileFault()->Reason, qt_error_string(ENOENT));
    }
}

TEST_F(ReplaceFileTest, ACopyReplacesTheTargetWithTheWholeSource) {
    const QString source = Dir.filePath(QStringLiteral("source.bin"));
    const QByteArray bytes = Content(150000);
    ASSERT_TRUE(WriteFile(source, bytes));
    ASSERT_TRUE(WriteFile(Target(), "old"));
    ReplaceFileWithCopy(source, Target());
    EXPECT_EQ(ReadFile(Target()), bytes);
    EXPECT_THROW(ReplaceFileWithCopy(Dir.filePath(QStringLiteral("none")), Target()), EFOpenError);
    EXPECT_EQ(ReadFile(Target()), bytes);
}

// The names of files written beside their targets, and names that only look like them.
TEST(NameBeside, TellsTheFilesBeingWrittenBesideTheirTargets) {
    const std::pair<const char*, bool> cases[] = {
        {".0123456789ABCDEF.package.3k2j4h5g6f7d8.tmp", true},
        {".a.z.tmp", true},
        {".Resource.cfg.0.tmp", true},
        {"0123456789ABCDEF.package.3k2j.tmp", false},
        {".package.tmp", false},
        {"..tmp", false},
        {".a.3K2J.tmp", false},
        {".a.3k2j4h5g6f7d8x.tmp", false},
        {".a.3k2j.tmp.package", false},
        {"notes.tmp", false},
        {"", false},
    };
    for (const auto& [name, beside] : cases)
        EXPECT_EQ(IsNameBeside(QString::fromLatin1(name)), beside) << name;
    QTemporaryDir dir;
    TReplaceFile file(dir.filePath(QStringLiteral("chair.package")));
    const QStringList written = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(IsNameBeside(written.front())) << written.front().toStdString();
}

TEST(FileStreamCreate, AWriteToAFullDeviceRaisesAtOnceWithTheReason) {
    const QString device = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(device))
        GTEST_SKIP() << "no /dev/full";
    TFileStream stream(device, TFileStream::Create);
    try {
        stream.WriteU32(1);
        FAIL() << "no error";
    } catch (const EWriteError& error) {
        ASSERT_TRUE(error.FileFault());
        EXPECT_EQ(error.FileFault()->FileName, device);
        EXPECT_TRUE(error.Message().contains(qt_error_string(ENOSPC))) << error.Message().toStdString();
    }
}

} // namespace
