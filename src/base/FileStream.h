#pragma once

#include "base/ReplaceFile.h"
#include "base/Stream.h"

#include <QFile>
#include <QString>

// A stream over a file on disk.
class TFileStream : public TStream {
public:
    enum Mode { OpenRead, OpenReadWrite, Create };
    // Raises EFOpenError (or EFCreateError for Create) when the file cannot be opened, and
    // EFOpenError when what is there to read is no regular file (a folder, a named pipe).
    // Writes are not held back, so that a failed one raises at once.
    TFileStream(const QString& fileName, Mode mode);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, SeekOrigin origin) override;
    qint64 Size() const override { return FFile.size(); }
    void SetSize(qint64 size) override;
    qint64 Position() const override { return FFile.pos(); }
    // Raises EWriteError naming the file and the system's reason.
    void WriteBuffer(const void* buffer, qint64 count) override;
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    QFile FFile;
};

// A write-only stream, written from start to end, for a file the user keeps: the bytes
// go through a TReplaceFile, which replaces the target only on Commit. Destroyed
// without Commit, it leaves the target as it was.
class TSaveFileStream : public TStream {
public:
    explicit TSaveFileStream(const QString& fileName) : FFile(fileName) {}

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    // Only to the current position; anything else raises EWriteError.
    qint64 Seek(qint64 offset, SeekOrigin origin) override;
    qint64 Size() const override { return FFile.Size(); }
    // Raises EWriteError: the bytes written cannot be taken back.
    void SetSize(qint64 size) override;
    qint64 Position() const override { return FFile.Size(); }
    // Raises EWriteError naming the file and the system's reason.
    void WriteBuffer(const void* buffer, qint64 count) override;
    // Raises EWriteError when the file cannot be put in place.
    void Commit() { FFile.Commit(); }

private:
    TReplaceFile FFile;
};

QString FileOpenErrorMessage(const QString& fileName, const QString& reason);
QString FileCreateErrorMessage(const QString& fileName, const QString& reason);
