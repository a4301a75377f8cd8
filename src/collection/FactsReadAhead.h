#pragma once

#include "base/WorkerThreads.h"
#include "collection/PackageFacts.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

// Reads the facts of package files on every core, ahead of a caller that takes them one by
// one in order; at most Window files wait to be taken. Destroying it stops the reading.
// When no thread can be started, the caller reads each file as it takes it.
class TFactsReadAhead {
public:
    static constexpr size_t Window = 256;

    TFactsReadAhead(QStringList fileNames, int locale);
    ~TFactsReadAhead();
    TFactsReadAhead(const TFactsReadAhead&) = delete;
    TFactsReadAhead& operator=(const TFactsReadAhead&) = delete;

    // The facts of the next file, waiting until they are read; call it once per file.
    TPackageFacts TakeNext();
    // Why fewer reading threads run than were asked for; empty when all started.
    const QString& StartFailure() const { return FReaders.StartFailure(); }

private:
    void Read();

    const QStringList FFileNames;
    const int FLocale;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::vector<std::optional<TPackageFacts>> FFacts;
    size_t FNextToRead = 0;
    size_t FNextToTake = 0;
    bool FStopping = false;
    TWorkerThreads FReaders;
};
