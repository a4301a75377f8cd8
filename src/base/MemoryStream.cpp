#include "base/MemoryStream.h"

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/ReplaceFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

TMemoryStream::TMemoryStream(const QByteArray& bytes) {
    SetSizeForOverwrite(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(FBuffer.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
}

qint64 TMemoryStream::Read(void* buffer, qint64 count) {
    if (count <= 0 || FPosition < 0 || FPosition >= FSize)
        return 0;
    const qint64 n = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FBuffer.get() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

void TMemoryStream::ReadBuffer(void* buffer, qint64 count) {
    if (count < 0 || FPosition < 0 || count > FSize - FPosition)
        throw EReadError(ReadErrorMessage());
    if (count > 0)
        std::memcpy(buffer, FBuffer.get() + FPosition, static_cast<size_t>(count));
    FPosition += count;
}

qint64 TMemoryStream::Write(const void* buffer, qint64 count) {
    if (count <= 0 || FPosition < 0)
        return 0;
    const qint64 end = FPosition + count;
    if (end > FSize) {
        if (end > FCapacity)
            Reserve(std::max(end, FCapacity + FCapacity / 2));
        if (FPosition > FSize)
            std::memset(FBuffer.get() + FSize, 0, static_cast<size_t>(FPosition - FSize));
        FSize = end;
    }
    std::memcpy(FBuffer.get() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

void TMemoryStream::WriteBuffer(const void* buffer, qint64 count) {
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError(WriteErrorMessage());
}

qint64 TMemoryStream::Seek(qint64 offset, SeekOrigin origin) {
    FPosition = SeekTarget(offset, origin, FPosition, FSize);
    return FPosition;
}

void TMemoryStream::Reserve(qint64 capacity) {
    if (capacity <= FCapacity)
        return;
    if (capacity > std::numeric_limits<qint64>::max() / 2)
        throw EWriteError(WriteErrorMessage());
    const qint64 rounded = (capacity + 4095) & ~qint64(4095);
    std::unique_ptr<char[]> grown(new char[static_cast<size_t>(rounded)]);
    if (FSize > 0)
        std::memcpy(grown.get(), FBuffer.get(), static_cast<size_t>(FSize));
    FBuffer = std::move(grown);
    FCapacity = rounded;
}

void TMemoryStream::SetSizeForOverwrite(qint64 size) {
    if (size < 0)
        throw EWriteError(WriteErrorMessage());
    Reserve(size);
    FSize = size;
    if (FPosition > FSize)
        FPosition = FSize;
}

void TMemoryStream::SetSize(qint64 size) {
    const qint64 old = FSize;
    SetSizeForOverwrite(size);
    if (size > old)
        std::memset(FBuffer.get() + old, 0, static_cast<size_t>(size - old));
}

QByteArray TMemoryStream::ToByteArray() const {
    return FSize > 0 ? QByteArray(FBuffer.get(), FSize) : QByteArray();
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const qint64 size = source.Size();
    SetSizeForOverwrite(size);
    FPosition = 0;
    source.ReadBuffer(FBuffer.get(), size);
}

void TMemoryStream::LoadFromFile(const QString& fileName) {
    TFileStream file(fileName, TFileStream::OpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString& fileName) const {
    TReplaceFile file(fileName);
    file.Write(FBuffer.get(), FSize);
    file.Commit();
}
