#pragma once

#include "base/ReplaceFile.h"
#include "base/Stream.h"

#include <QFile>
#include <QString>

// A stream over a file: the stream's calls, made once for every kind of file below in
// terms of the few calls the file gives.
class TFileStreamBase : public TStream {
public:
    qint64 Read(void* buffer, qint64 count) final;
    qint64 Write(const void* buffer, qint64 count) final;
    qint64 Seek(qint64 offset, SeekOrigin origin) final;
    qint64 Size() const final { return FileSize(); }
    // Raises EWriteError naming the file and the system's reason.
    void SetSize(qint64 size) final;
    qint64 Position() const final { return FilePosition(); }
    // Raises EWriteError naming the file and the system's reason.
    void WriteBuffer(const void* buffer, qint64 count) final;
    const QString& FileName() const { return FFileName; }

protected:
    explicit TFileStreamBase(const QString& fileName) : FFileName(fileName) {}

    // The file's calls: the count moved or -1; false when the seek or the resize failed,
    // with the reason in FailureReason. A file that refuses a call outright may raise its
    // own error instead.
    virtual qint64 ReadFile(char* data, qint64 count) = 0;
    virtual qint64 WriteFile(const char* data, qint64 count) = 0;
    virtual bool SeekFile(qint64 position) = 0;
    virtual bool ResizeFile(qint64 size) = 0;
    virtual qint64 FileSize() const = 0;
    virtual qint64 FilePosition() const = 0;
    virtual QString FailureReason() const = 0;

private:
    QString FFileName;
};

// A stream over a file on disk.
class TFileStream : public TFileStreamBase {
public:
    enum Mode { OpenRead, OpenReadWrite, Create };
    // Raises EFOpenError (or EFCreateError for Create) when the file cannot be opened, and
    // EFOpenError when what is there to read is no regular file (a folder, a named pipe).
    // Writes are not held back, so that a failed one raises at once.
    TFileStream(const QString& fileName, Mode mode);

private:
    qint64 ReadFile(char* data, qint64 count) override { return FFile.read(data, count); }
    qint64 WriteFile(const char* data, qint64 count) override { return FFile.write(data, count); }
    bool SeekFile(qint64 position) override { return position >= 0 && FFile.seek(position); }
    bool ResizeFile(qint64 size) override { return FFile.resize(size); }
    qint64 FileSize() const override { return FFile.size(); }
    qint64 FilePosition() const override { return FFile.pos(); }
    QString FailureReason() const override { return FFile.errorString(); }

    QFile FFile;
};

// A write-only stream, written from start to end, for a file the user keeps: the bytes
// go through a TReplaceFile, which replaces the target only on Commit. Destroyed
// without Commit, it leaves the target as it was.
class TSaveFileStream : public TFileStreamBase {
public:
    explicit TSaveFileStream(const QString& fileName) : TFileStreamBase(fileName), FFile(fileName) {}

    // Raises EWriteError when the file cannot be put in place.
    void Commit() { FFile.Commit(); }

private:
    qint64 ReadFile(char*, qint64) override { return 0; }
    // A failed write raises the replace file's own EWriteError.
    qint64 WriteFile(const char* data, qint64 count) override {
        FFile.Write(data, count);
        return count;
    }
    // Nothing written can be taken back: seeking anywhere but to the end raises
    // EWriteError, and so does resizing to any other size.
    bool SeekFile(qint64 position) override;
    bool ResizeFile(qint64 size) override { return size == FFile.Size(); }
    qint64 FileSize() const override { return FFile.Size(); }
    qint64 FilePosition() const override { return FFile.Size(); }
    QString FailureReason() const override;

    TReplaceFile FFile;
};

QString FileOpenErrorMessage(const QString& fileName, const QString& reason);
QString FileCreateErrorMessage(const QString& fileName, const QString& reason);
