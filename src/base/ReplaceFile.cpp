#include "base/ReplaceFile.h"

#include "base/FileCalls.h"

#include <QFile>

namespace {
constexpr qint64 BlockSize = 64 * 1024;
} // namespace

TReplaceFile::TReplaceFile(const QString& fileName) : FFileName(fileName) {
    const QString reason = FileCalls().CreateBeside(fileName, FCreated, FHandle);
    if (!reason.isEmpty())
        throw EFCreateError(TFileFault{TFileStep::Create, fileName, reason});
}

TReplaceFile::~TReplaceFile() {
    if (FCommitted || FFault)
        return;
    if (!FCompleted)
        FileCalls().Close(FHandle);
    FileCalls().Remove(FCreated);
}

void TReplaceFile::Check() const {
    if (FFault)
        throw EWriteError(*FFault);
    if (FCompleted)
        throw EWriteError(TFileFault{TFileStep::Write, FFileName, QStringLiteral("The file is closed")});
}

void TReplaceFile::Fail(TFileStep step, const QString& reason) {
    if (!FCompleted)
        FileCalls().Close(FHandle);
    FileCalls().Remove(FCreated);
    FFault = TFileFault{step, FFileName, reason};
    throw EWriteError(*FFault);
}

void TReplaceFile::Write(const char* data, qint64 count) {
    Check();
    if (count <= 0)
        return;
    FSize += count;
    if (FPending.size() + count < BlockSize) {
        FPending.append(data, count);
        return;
    }
    Flush();
    const QString reason = FileCalls().Write(FHandle, data, count);
    if (!reason.isEmpty())
        Fail(TFileStep::Write, reason);
}

void TReplaceFile::Flush() {
    if (FPending.isEmpty())
        return;
    const QString reason = FileCalls().Write(FHandle, FPending.constData(), FPending.size());
    FPending.clear();
    if (!reason.isEmpty())
        Fail(TFileStep::Write, reason);
}

void TReplaceFile::Complete() {
    if (FFault)
        throw EWriteError(*FFault);
    if (FCompleted)
        return;
    Flush();
    QString reason = FileCalls().Sync(FHandle);
    if (!reason.isEmpty())
        Fail(TFileStep::Write, reason);
    FCompleted = true;
    reason = FileCalls().Close(FHandle);
    if (!reason.isEmpty())
        Fail(TFileStep::Write, reason);
}

void TReplaceFile::Commit() {
    Complete();
    if (FCommitted)
        return;
    const QString reason = FileCalls().Rename(FCreated, FFileName);
    if (!reason.isEmpty())
        Fail(TFileStep::Replace, reason);
    FCommitted = true;
}

void ReplaceFileWith(const QString& fileName, const QByteArray& bytes) {
    TReplaceFile file(fileName);
    file.Write(bytes.constData(), bytes.size());
    file.Commit();
}

void ReplaceFileWithCopy(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EFOpenError(TFileFault{TFileStep::Open, source, in.errorString()});
    TReplaceFile out(target);
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 count = in.read(block.data(), BlockSize);
        if (count < 0)
            throw EReadError(TFileFault{TFileStep::Read, source, in.errorString()});
        if (count == 0)
            break;
        out.Write(block.constData(), count);
    }
    out.Commit();
}
