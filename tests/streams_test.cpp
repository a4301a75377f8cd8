#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "base/StreamRange.h"
#include "base/TextFile.h"

#include "CaughtMessage.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(MemoryStream, ReadsExactlyOrFailsWithTheReadError) {
    TMemoryStream stream(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9));
    EXPECT_EQ(stream.ReadU32(), 0x04030201u);
    EXPECT_EQ(stream.ReadU16(), 0x0605u);
    EXPECT_EQ(stream.Position(), 6);
    char buffer[8];
    EXPECT_EQ(stream.Read(buffer, 8), 3);
    try {
        stream.ReadU8();
        FAIL() << "read past the end";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Stream read error"));
        EXPECT_EQ(e.ClassName(), QStringLiteral("EReadError"));
    }
    // A skip past the end fails at the next read, and so does a negative position.
    stream.SetPosition(2);
    stream.Skip(100);
    EXPECT_THROW(stream.ReadU8(), EReadError);
    stream.SetPosition(-1);
    EXPECT_THROW(stream.ReadU8(), EReadError);
}

TEST(MemoryStream, WritesGrowAndFillGapsWithZeros) {
    TMemoryStream stream;
    stream.WriteU32(0xAABBCCDD);
    stream.SetPosition(8);
    stream.WriteU8(0x11);
    EXPECT_EQ(stream.Size(), 9);
    EXPECT_EQ(stream.ToByteArray(), QByteArray("\xDD\xCC\xBB\xAA\0\0\0\0\x11", 9));
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 3);
    stream.SetSize(5);
    EXPECT_EQ(stream.ToByteArray(), QByteArray("\xDD\xCC\xBB\0\0", 5));
}

TEST(Streams, CopyFromMovesExactlyTheCountOrFails) {
    TMemoryStream source(QByteArray("0123456789"));
    TMemoryStream target;
    source.SetPosition(2);
    target.CopyFrom(source, 5);
    EXPECT_EQ(target.ToByteArray(), QByteArray("23456"));
    EXPECT_EQ(source.Position(), 7);
    EXPECT_THROW(target.CopyFrom(source, 4), EReadError);
    EXPECT_THROW(target.CopyFrom(source, 0x7FFFFFFFFFFFll), EReadError);
}

TEST(StreamRange, ReadsOnlyItsWindowWhereverTheSourceStands) {
    TMemoryStream source(QByteArray("0123456789"));
    TStreamRange first(source, 2, 5);
    TStreamRange second(source, 7, 3);
    EXPECT_EQ(first.Size(), 5);
    char bytes[8] = {};
    first.ReadBuffer(bytes, 2);
    second.ReadBuffer(bytes + 2, 3);
    first.ReadBuffer(bytes + 5, 3);
    EXPECT_EQ(QByteArray(bytes, 8), QByteArray("23789456"));
    EXPECT_EQ(first.Read(bytes, 1), 0);
    EXPECT_THROW(first.ReadBuffer(bytes, 1), EReadError);
    first.Seek(-1, SeekOrigin::End);
    EXPECT_EQ(first.ReadU8(), quint8('6'));
    TMemoryStream copy;
    first.SetPosition(0);
    copy.CopyFrom(first, 5);
    EXPECT_EQ(copy.ToByteArray(), QByteArray("23456"));
    EXPECT_THROW(first.WriteU8(1), EWriteError);
    EXPECT_THROW(first.SetSize(1), EWriteError);
    EXPECT_EQ(source.ToByteArray(), QByteArray("0123456789"));
}

TEST(FileStream, ReportsFilesThatCannotBeOpenedOrCreated) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.package"));
    try {
        TFileStream stream(missing, TFileStream::OpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open file \"") + missing + u'"'));
    }
    EXPECT_THROW(TFileStream(dir.filePath(QStringLiteral("no/such/folder/x")), TFileStream::Create),
                 EFCreateError);
    EXPECT_THROW(TSaveFileStream(dir.filePath(QStringLiteral("no/such/folder/x"))), EFCreateError);
}

TEST(FileStream, ReadsWritesAndSeeksAFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f.bin"));
    {
        TFileStream stream(name, TFileStream::Create);
        stream.WriteU32(1);
        stream.WriteU32(2);
        stream.SetPosition(0);
        EXPECT_EQ(stream.ReadU32(), 1u);
        stream.Seek(-4, SeekOrigin::End);
        EXPECT_EQ(stream.ReadU32(), 2u);
        EXPECT_THROW(stream.ReadU8(), EReadError);
    }
    TMemoryStream memory;
    memory.LoadFromFile(name);
    EXPECT_EQ(memory.Size(), 8);
}

TEST(SaveFileStream, ReplacesTheFileOnlyOnCommit) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("kept.package"));
    ASSERT_TRUE(WriteFile(name, "original"));
    {
        TSaveFileStream stream(name);
        stream.WriteBuffer("half", 4);
    }
    EXPECT_EQ(ReadFile(name), QByteArray("original"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.package")});
    {
        TSaveFileStream stream(name);
        stream.WriteBuffer("replaced", 8);
        stream.Commit();
    }
    EXPECT_EQ(ReadFile(name), QByteArray("replaced"));
}

TEST(SaveFileStream, GoesOnlyForwardAndNamesTheFileWhenAskedToGoBack) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("kept.package"));
    const QString refused = QStringLiteral("Cannot write file \"") + name +
                            QStringLiteral("\". The file is written from start to end");
    TSaveFileStream stream(name);
    stream.WriteU32(7);
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_EQ(stream.Write(&byte, 0), 0);
    EXPECT_EQ(stream.Size(), 4);
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_EQ(stream.Seek(0, SeekOrigin::End), 4);
    EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), 4);
    stream.SetSize(4);
    EXPECT_EQ(CaughtMessage<EWriteError>([&] { stream.SetPosition(0); }), refused);
    EXPECT_EQ(CaughtMessage<EWriteError>([&] { stream.Seek(-5, SeekOrigin::Current); }), refused);
    EXPECT_EQ(CaughtMessage<EWriteError>([&] { stream.SetSize(2); }), refused);
    stream.WriteU8(1);
    stream.Commit();
    EXPECT_EQ(ReadFile(name), QByteArray("\x07\0\0\0\x01", 5));
}

TEST(FileStream, RefusesASeekBeforeTheStart) {
    QTemporaryDir dir;
    TFileStream stream(dir.filePath(QStringLiteral("f.bin")), TFileStream::Create);
    stream.WriteU32(1);
    EXPECT_THROW(stream.Seek(-5, SeekOrigin::Current), EReadError);
    EXPECT_EQ(stream.Position(), 4);
    stream.SetSize(2);
    EXPECT_EQ(stream.Size(), 2);
}

TEST(TextFile, HonoursByteOrderMarksAndOtherwiseReadsUtf8) {
    const QString expected = QStringLiteral("Сим [x]\r\nb");
    const QByteArray utf8 = expected.toUtf8();
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (QChar c : expected) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(DecodeText(utf8), expected);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + utf8), expected);
    EXPECT_EQ(DecodeText(utf16le), expected);
    EXPECT_EQ(DecodeText(utf16be), expected);
}

TEST(TextFile, SplitsAnyLineEndAndWritesCrLf) {
    EXPECT_EQ(
        SplitLines(QStringLiteral("a\r\nb\nc\rd")),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\n\nb\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(ToCRLF(QStringLiteral("a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.txt"));
    WriteTextFile(name, QStringLiteral("один\nдва\n"));
    EXPECT_EQ(ReadFile(name), QStringLiteral("один\r\nдва\r\n").toUtf8());
    EXPECT_EQ(ReadTextFile(name), QStringLiteral("один\r\nдва\r\n"));
    EXPECT_THROW(ReadTextFile(dir.filePath(QStringLiteral("none.txt"))), EFOpenError);
}

// The start of a file up to a limit: whole when it fits, else cut after the last line break
// within the limit (none when the first line is longer than the limit).
TEST(TextFile, ReadsTheStartOfAFileUpToItsLastLineWithinTheLimit) {
    struct Case {
        QByteArray Bytes;
        qint64 Limit;
        QString Text;
        bool Cut;
    };
    const Case cases[] = {
        {"ab\ncd\n", 6, QStringLiteral("ab\ncd\n"), false},
        {"ab\ncd\n", 7, QStringLiteral("ab\ncd\n"), false},
        {"ab\ncd\nef", 7, QStringLiteral("ab\ncd\n"), true},
        {"ab\r\ncd", 4, QStringLiteral("ab\r\n"), true},
        {"ab\rcd", 4, QStringLiteral("ab\r"), true},
        {"abcdef", 3, QString(), true},
        {"", 0, QString(), false},
        {QByteArray::fromHex("fffe61000a006200"), 7, QStringLiteral("a\n"), true},
        {"\xD0\xB4\xD0\xB0\n\xD0\xB4", 6, QStringLiteral("да\n"), true},
    };
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.txt"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Bytes.toStdString());
        ASSERT_TRUE(WriteFile(name, test.Bytes));
        bool cut = !test.Cut;
        EXPECT_EQ(ReadTextFileStart(name, test.Limit, cut), test.Text);
        EXPECT_EQ(cut, test.Cut);
    }
    bool cut = false;
    EXPECT_THROW(ReadTextFileStart(dir.filePath(QStringLiteral("none.txt")), 10, cut), EFOpenError);
}

} // namespace
