#include "dbpf/FileHashes.h"

#include "base/FileStream.h"
#include "dbpf/ContentHash.h"
#include "dbpf/DBPF2Decoder.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <exception>

namespace {

QHash<QString, int> IndexOf(const QStringList& files) {
    QHash<QString, int> index;
    for (int i = 0; i < files.size(); ++i)
        index.insert(files[i], i);
    return index;
}

} // namespace

TFileHashes::TFileHashes(const QStringList& files, qint64 limit)
    : FFiles(files), FLimit(limit), FIndex(IndexOf(files)), FSlots(size_t(files.size())),
      FWorkers(size_t(std::min<qsizetype>(QThread::idealThreadCount(), files.size())),
               [this] { WorkAhead(); }) {}

TFileHashes::~TFileHashes() {
    {
        const QMutexLocker lock(&FMutex);
        FStopping = true;
    }
    FWorkers.Join();
}

void TFileHashes::WorkAhead() {
    for (;;) {
        int index;
        {
            const QMutexLocker lock(&FMutex);
            if (FStopping || FNextAhead >= FFiles.size())
                return;
            index = FNextAhead++;
        }
        Work(index);
    }
}

void TFileHashes::Work(int index) {
    {
        const QMutexLocker lock(&FMutex);
        if (FSlots[size_t(index)].State != TState::Waiting)
            return;
        FSlots[size_t(index)].State = TState::Running;
    }
    TSlot result;
    result.State = TState::Done;
    const QFileInfo info(FFiles[index]);
    result.Size = info.size();
    result.Modified = info.lastModified();
    if (info.isFile() && result.Size < FLimit) {
        try {
            TFileStream file(FFiles[index], TFileStream::OpenRead);
            result.Hash = HashStream(file, TDBPF2Header::Size, 0);
        } catch (const std::exception&) {
            // The reader meets the same failure when it opens the file and reports it there.
        }
    }
    const QMutexLocker lock(&FMutex);
    FSlots[size_t(index)] = result;
    FDone.wakeAll();
}

std::optional<quint64> TFileHashes::Find(const QString& file) {
    const auto found = FIndex.constFind(file);
    if (found == FIndex.cend())
        return std::nullopt;
    Work(*found);
    TSlot slot;
    {
        QMutexLocker lock(&FMutex);
        while (FSlots[size_t(*found)].State != TState::Done)
            FDone.wait(&FMutex);
        slot = FSlots[size_t(*found)];
    }
    const QFileInfo info(file);
    if (!slot.Hash || info.size() != slot.Size || info.lastModified() != slot.Modified)
        return std::nullopt;
    return slot.Hash;
}
