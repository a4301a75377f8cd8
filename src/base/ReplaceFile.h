#pragma once

#include "base/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Writes a file the user keeps. The bytes go to a new file beside the target, which
// takes the target's place only when every write, the sync to disk and the close have
// succeeded. On any failure the new file is removed, the target stays as it was, and an
// EFCreateError (the new file cannot be made) or an EWriteError names the target and the
// system's reason. Destroyed without Commit, it leaves the target as it was.
class TReplaceFile {
public:
    explicit TReplaceFile(const QString& fileName);
    TReplaceFile(const TReplaceFile&) = delete;
    TReplaceFile& operator=(const TReplaceFile&) = delete;
    ~TReplaceFile();

    void Write(const char* data, qint64 count);
    // Writes what is held back, syncs and closes the new file; the target is untouched.
    void Complete();
    // Completes the new file when that is not done, then puts it in the target's place.
    void Commit();

    const QString& FileName() const { return FFileName; }
    // The bytes written so far.
    qint64 Size() const { return FSize; }

private:
    void Flush();
    [[noreturn]] void Fail(TFileStep step, const QString& reason);
    void Check() const;

    QString FFileName;
    QString FCreated;
    qintptr FHandle = -1;
    QByteArray FPending;
    qint64 FSize = 0;
    bool FCompleted = false;
    bool FCommitted = false;
    std::optional<TFileFault> FFault;
};

// Writes the bytes to the file through a TReplaceFile.
void ReplaceFileWith(const QString& fileName, const QByteArray& bytes);
// Copies the source file (EFOpenError when it cannot be read) to the target through a
// TReplaceFile, a block at a time.
void ReplaceFileWithCopy(const QString& source, const QString& target);
