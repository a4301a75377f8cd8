#include "collection/FactsReadAhead.h"

#include <algorithm>

TFactsReadAhead::TFactsReadAhead(QStringList fileNames, int locale)
    : FFileNames(std::move(fileNames)), FLocale(locale), FFacts(size_t(FFileNames.size())) {
    const size_t count = std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), FFacts.size());
    for (size_t i = 0; i < count; ++i)
        FReaders.emplace_back([this] { Read(); });
}

TFactsReadAhead::~TFactsReadAhead() {
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    for (std::thread& reader : FReaders)
        reader.join();
}

TPackageFacts TFactsReadAhead::TakeNext() {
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
