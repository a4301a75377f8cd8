#pragma once

#include "base/ThreadStarts.h"

#include <atomic>
#include <functional>
#include <thread>

// Thread starts that give the first few threads and then fail as the system's do when it
// has no thread to give; in place of the system's while the object lives.
class FailingThreadStarts : public TThreadStarts {
public:
    explicit FailingThreadStarts(int allowed = 0) : FAllowed(allowed), FScope(*this) {}

    std::thread Start(std::function<void()> work) override {
        if (FAllowed.fetch_sub(1) > 0)
            return std::thread(std::move(work));
        ++Refused;
        throw EThreadStartError(QStringLiteral("Resource temporarily unavailable"));
    }

    std::atomic<int> Refused{0};

private:
    std::atomic<int> FAllowed;
    TThreadStartsScope FScope;
};
