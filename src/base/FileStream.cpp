#include "base/FileStream.h"

#include "base/Exceptions.h"

#include <QFileInfo>

QString FileOpenErrorMessage(const QString& fileName, const QString& reason) {
    return FileFaultMessage({TFileStep::Open, fileName, reason});
}

QString FileCreateErrorMessage(const QString& fileName, const QString& reason) {
    return FileFaultMessage({TFileStep::Create, fileName, reason});
}

namespace {

qint64 SeekDevice(QFileDevice& file, qint64 offset, SeekOrigin origin) {
    const qint64 target = SeekTarget(offset, origin, file.pos(), file.size());
    if (target < 0 || !file.seek(target))
        throw EReadError(ReadErrorMessage());
    return file.pos();
}

[[noreturn]] void RaiseUnsupported(const QString& fileName) {
    throw EWriteError(
        TFileFault{TFileStep::Write, fileName, QStringLiteral("The file is written from start to end")});
}

} // namespace

TFileStream::TFileStream(const QString& fileName, Mode mode) : FFileName(fileName), FFile(fileName) {
    // Opening a named pipe or a device waits for a writer or reads without end.
    const QFileInfo info(fileName);
    if (mode != Create && info.exists() && !info.isFile())
        throw EFOpenError(FileOpenErrorMessage(fileName, QStringLiteral("It is not a regular file.")));
    QIODevice::OpenMode flags = QIODevice::ReadOnly;
    if (mode == OpenReadWrite)
        flags = QIODevice::ReadWrite | QIODevice::Unbuffered;
    else if (mode == Create)
        flags = QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered;
    if (!FFile.open(flags)) {
        if (mode == Create)
            throw EFCreateError(TFileFault{TFileStep::Create, fileName, FFile.errorString()});
        throw EFOpenError(TFileFault{TFileStep::Open, fileName, FFile.errorString()});
    }
}

qint64 TFileStream::Read(void* buffer, qint64 count) {
    if (count <= 0)
        return 0;
    const qint64 n = FFile.read(static_cast<char*>(buffer), count);
    return n < 0 ? 0 : n;
}

qint64 TFileStream::Write(const void* buffer, qint64 count) {
    if (count <= 0)
        return 0;
    const qint64 n = FFile.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

void TFileStream::WriteBuffer(const void* buffer, qint64 count) {
    if (count < 0 || (count > 0 && FFile.write(static_cast<const char*>(buffer), count) != count))
        throw EWriteError(TFileFault{TFileStep::Write, FFileName, FFile.errorString()});
}

qint64 TFileStream::Seek(qint64 offset, SeekOrigin origin) {
    return SeekDevice(FFile, offset, origin);
}

void TFileStream::SetSize(qint64 size) {
    if (!FFile.resize(size))
        throw EWriteError(TFileFault{TFileStep::Write, FFileName, FFile.errorString()});
}

qint64 TSaveFileStream::Read(void*, qint64) {
    return 0;
}

qint64 TSaveFileStream::Write(const void* buffer, qint64 count) {
    if (count <= 0)
        return 0;
    FFile.Write(static_cast<const char*>(buffer), count);
    return count;
}

void TSaveFileStream::WriteBuffer(const void* buffer, qint64 count) {
    if (count > 0)
        FFile.Write(static_cast<const char*>(buffer), count);
}

qint64 TSaveFileStream::Seek(qint64 offset, SeekOrigin origin) {
    const qint64 here = FFile.Size();
    if (SeekTarget(offset, origin, here, here) != here)
        RaiseUnsupported(FFile.FileName());
    return here;
}

void TSaveFileStream::SetSize(qint64 size) {
    if (size != FFile.Size())
        RaiseUnsupported(FFile.FileName());
}
