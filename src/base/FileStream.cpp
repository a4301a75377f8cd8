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

const QString WrittenFromStartToEnd = QStringLiteral("The file is written from start to end");

} // namespace

qint64 TFileStreamBase::Read(void* buffer, qint64 count) {
    if (count <= 0)
        return 0;
    const qint64 n = ReadFile(static_cast<char*>(buffer), count);
    return n < 0 ? 0 : n;
}

qint64 TFileStreamBase::Write(const void* buffer, qint64 count) {
    if (count <= 0)
        return 0;
    const qint64 n = WriteFile(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

void TFileStreamBase::WriteBuffer(const void* buffer, qint64 count) {
    if (count < 0 || (count > 0 && WriteFile(static_cast<const char*>(buffer), count) != count))
        throw EWriteError(TFileFault{TFileStep::Write, FFileName, FailureReason()});
}

qint64 TFileStreamBase::Seek(qint64 offset, SeekOrigin origin) {
    if (!SeekFile(SeekTarget(offset, origin, FilePosition(), FileSize())))
        throw EReadError(ReadErrorMessage());
    return FilePosition();
}

void TFileStreamBase::SetSize(qint64 size) {
    if (!ResizeFile(size))
        throw EWriteError(TFileFault{TFileStep::Write, FFileName, FailureReason()});
}

TFileStream::TFileStream(const QString& fileName, Mode mode) : TFileStreamBase(fileName), FFile(fileName) {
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

bool TSaveFileStream::SeekFile(qint64 position) {
    if (position != FFile.Size())
        throw EWriteError(TFileFault{TFileStep::Write, FileName(), WrittenFromStartToEnd});
    return true;
}

QString TSaveFileStream::FailureReason() const {
    return WrittenFromStartToEnd;
}
