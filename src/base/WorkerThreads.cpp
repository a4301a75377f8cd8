#include "base/WorkerThreads.h"

#include "base/ThreadStarts.h"

TWorkerThreads::TWorkerThreads(size_t count, const std::function<void()>& work) {
    FThreads.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        try {
            FThreads.push_back(ThreadStarts().Start(work));
        } catch (const EThreadStartError& error) {
            FStartFailure = QStringLiteral("%1 of %2 threads could not be started (%3); the work went on in "
                                           "the others, or in the calling one")
                                .arg(QString::number(count - i), QString::number(count), error.Message());
            return;
        }
    }
}

TWorkerThreads::~TWorkerThreads() {
    Join();
}

void TWorkerThreads::Join() {
    for (std::thread& thread : FThreads) {
        if (thread.joinable())
            thread.join();
    }
}
