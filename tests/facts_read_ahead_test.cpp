#include "collection/FactsReadAhead.h"

#include "FailingThreadStarts.h"
#include "PackageBuilder.h"
#include "TreeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr quint32 ImageType = 0x00B2D882;

// More files than wait to be taken, every seventh one broken: the facts come in the order
// of the names, each equal to reading its file alone.
TEST(FactsReadAhead, GivesEachFilesFactsInOrderPastTheWindow) {
    QTemporaryDir folder;
    QStringList names;
    const int count = int(TFactsReadAhead::Window) + 45;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("p%1.package").arg(i);
        const QByteArray bytes = i % 7 == 3
                                     ? QByteArray("DBPF broken")
                                     : BuildPackage({{ImageType, 0, quint64(i + 1), QByteArray::number(i)}});
        ASSERT_TRUE(WriteTreeFile(folder.path(), name, bytes));
        names.append(QDir(folder.path()).filePath(name));
    }
    TFactsReadAhead reader(names, 0);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const TPackageFacts facts = reader.TakeNext();
        const TPackageFacts alone = ReadPackageFacts(names[i], 0);
        EXPECT_EQ(facts.Opened, i % 7 != 3);
        EXPECT_EQ(facts.Opened, alone.Opened);
        EXPECT_EQ(facts.Hash, alone.Hash);
        EXPECT_EQ(facts.Error, alone.Error);
        ASSERT_EQ(facts.Resources.size(), alone.Resources.size());
        if (facts.Opened) {
            EXPECT_EQ(facts.Resources.front().Key.Instance, quint64(i + 1));
        }
    }
}

// Left after a few files, or before any, it stops its readers and returns.
TEST(FactsReadAhead, StopsWhenLeftEarly) {
    QTemporaryDir folder;
    QStringList names;
    for (int i = 0; i < 600; ++i) {
        const QString name = QStringLiteral("p%1.package").arg(i);
        ASSERT_TRUE(WriteTreeFile(folder.path(), name, BuildPackage({{ImageType, 0, quint64(i + 1), "x"}})));
        names.append(QDir(folder.path()).filePath(name));
    }
    {
        TFactsReadAhead reader(names, 0);
        EXPECT_TRUE(reader.TakeNext().Opened);
        EXPECT_TRUE(reader.TakeNext().Opened);
    }
    { TFactsReadAhead untouched(names, 0); }
    { TFactsReadAhead empty({}, 0); }
}

// When no reading thread, or only one, can be started, the facts still come in order, each
// as reading its file alone gives them, and the reason is kept.
TEST(FactsReadAhead, WithoutThreadsTheCallerReadsEachFileItTakes) {
    QTemporaryDir folder;
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("p%1.package").arg(i);
        ASSERT_TRUE(WriteTreeFile(folder.path(), name, BuildPackage({{ImageType, 0, quint64(i + 1), "x"}})));
        names.append(QDir(folder.path()).filePath(name));
    }
    for (const int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        FailingThreadStarts starts(allowed);
        TFactsReadAhead reader(names, 0);
        EXPECT_TRUE(reader.StartFailure().contains(QStringLiteral("Resource temporarily unavailable")))
            << reader.StartFailure().toStdString();
        for (int i = 0; i < names.size(); ++i) {
            const TPackageFacts facts = reader.TakeNext();
            ASSERT_EQ(facts.Resources.size(), 1u) << i;
            EXPECT_EQ(facts.Resources.front().Key.Instance, quint64(i + 1));
            EXPECT_EQ(facts.Hash, ReadPackageFacts(names[i], 0).Hash);
        }
    }
}

} // namespace
