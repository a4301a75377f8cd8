#pragma once

#include "base/Stream.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

// A stream over a file on disk.
class TFileStream : public TStream {
public:
    enum Mode { OpenRead, OpenReadWrite, Create };
    // Raises EFOpenError (or EFCreateError for Create) when the file cannot be opened, and
    // EFOpenError when what is there to read is no regular file (a folder, a named pipe).
    TFileStream(const QString& fileName, Mode mode);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, SeekOrigin origin) override;
    qint64 Size() const override { return FFile.size(); }
    void SetSize(qint64 size) override;
    qint64 Position() const override { return FFile.pos(); }
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    QFile FFile;
};

// A write-only stream for a file the user keeps: the bytes go to a file beside the
// target, which replaces the target only on Commit. Destroyed without Commit, it
// leaves the target as it was.
class TSaveFileStream : public TStream {
public:
    explicit TSaveFileStream(const QString& fileName);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, SeekOrigin origin) override;
    qint64 Size() const override { return FFile.size(); }
    void SetSize(qint64 size) override;
    qint64 Position() const override { return FFile.pos(); }
    // Raises EWriteError when the file cannot be put in place.
    void Commit();

private:
    QString FFileName;
    QSaveFile FFile;
};

QString FileOpenErrorMessage(const QString& fileName, const QString& reason);
QString FileCreateErrorMessage(const QString& fileName, const QString& reason);
