#pragma once

#include "base/WorkerThreads.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <limits>
#include <optional>
#include <vector>

// The content hashes (TDBPF2Decoder::ContentHash) of a list of package files, worked out
// ahead on as many threads as the machine has cores while the caller goes through the files
// in its own order and asks for each hash when it gets there. When no thread can be
// started, each hash is worked out when it is asked for.
class TFileHashes {
public:
    // Starts on the files in their order; files of limit bytes or more are left out.
    explicit TFileHashes(const QStringList& files, qint64 limit = std::numeric_limits<qint64>::max());
    TFileHashes(const TFileHashes&) = delete;
    TFileHashes& operator=(const TFileHashes&) = delete;
    // Drops the files not begun and waits for the others.
    ~TFileHashes();

    // The file's hash, worked out here when no thread has begun it and waited for when one
    // has. None when the file is not in the list, is left out, cannot be read, or its size
    // or time changed since it was hashed.
    std::optional<quint64> Find(const QString& file);
    // Why fewer threads work ahead than were asked for; empty when all started.
    const QString& StartFailure() const { return FWorkers.StartFailure(); }

private:
    enum class TState { Waiting, Running, Done };
    struct TSlot {
        TState State = TState::Waiting;
        std::optional<quint64> Hash;
        qint64 Size = 0;
        QDateTime Modified;
    };

    // Hashes the file at index unless another thread has begun it.
    void Work(int index);
    // Hashes the files in their order until they are all begun or the work is to stop.
    void WorkAhead();

    const QStringList FFiles;
    const qint64 FLimit;
    QHash<QString, int> FIndex;
    std::vector<TSlot> FSlots;
    QMutex FMutex;
    QWaitCondition FDone;
    int FNextAhead = 0;
    bool FStopping = false;
    TWorkerThreads FWorkers;
};
