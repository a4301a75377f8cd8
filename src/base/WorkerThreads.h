#pragma once

#include <QString>

#include <functional>
#include <thread>
#include <vector>

// Up to count threads, each running the same work, started through ThreadStarts. A thread
// the system cannot start is left out and the reason kept, so that the owner goes on with
// the threads it has, or with none on its own thread. The owner tells the work to end
// before Join.
class TWorkerThreads {
public:
    TWorkerThreads(size_t count, const std::function<void()>& work);
    TWorkerThreads(const TWorkerThreads&) = delete;
    TWorkerThreads& operator=(const TWorkerThreads&) = delete;
    // Joins what Join has not.
    ~TWorkerThreads();

    // How many threads run.
    size_t Started() const { return FThreads.size(); }
    // Why fewer than count threads run, in English; empty when all started.
    const QString& StartFailure() const { return FStartFailure; }
    // Waits for every thread's work to end.
    void Join();

private:
    std::vector<std::thread> FThreads;
    QString FStartFailure;
};
