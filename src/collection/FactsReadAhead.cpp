#include "collection/FactsReadAhead.h"

#include <algorithm>
#include <thread>

namespace {

size_t ReaderCount(qsizetype files) {
    return std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), size_t(files));
}

} // namespace

TFactsReadAhead::TFactsReadAhead(QStringList fileNames, int locale)
    : FFileNames(std::move(fileNames)), FLocale(locale), FFacts(size_t(FFileNames.size())),
      FReaders(ReaderCount(FFileNames.size()), [this] { Read(); }) {}

TFactsReadAhead::~TFactsReadAhead() {
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    FReaders.Join();
}

TPackageFacts TFactsReadAhead::TakeNext() {
    if (FReaders.Started() == 0)
        return ReadPackageFacts(FFileNames[qsizetype(FNextToTake++)], FLocale);
    std::unique_lock lock(FMutex);
    const size_t index = FNextToTake;
    FChanged.wait(lock, [&] { return FFacts[index].has_value(); });
    TPackageFacts facts = std::move(*FFacts[index]);
    FFacts[index].reset();
    ++FNextToTake;
    lock.unlock();
    FChanged.notify_all();
    return facts;
}

void TFactsReadAhead::Read() {
    for (;;) {
        size_t index;
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [&] {
                return FStopping || FNextToRead >= FFacts.size() || FNextToRead < FNextToTake + Window;
            });
            if (FStopping || FNextToRead >= FFacts.size())
                return;
            index = FNextToRead++;
        }
        TPackageFacts facts = ReadPackageFacts(FFileNames[qsizetype(index)], FLocale);
        {
            const std::lock_guard lock(FMutex);
            FFacts[index] = std::move(facts);
        }
        FChanged.notify_all();
    }
}
