#pragma once

#include "base/Exceptions.h"

#include <functional>
#include <thread>

// A thread could not be started: the system has none to give (a limit on processes, no
// address space left for a stack).
TW_DECLARE_EXCEPTION(EThreadStartError, Exception)

// Starting threads. The program uses the system's; a test can put starts that fail on
// purpose in their place.
class TThreadStarts {
public:
    TThreadStarts() = default;
    TThreadStarts(const TThreadStarts&) = delete;
    TThreadStarts& operator=(const TThreadStarts&) = delete;
    virtual ~TThreadStarts() = default;

    // A new thread running work; raises EThreadStartError with the system's reason when
    // none can be started.
    virtual std::thread Start(std::function<void()> work) = 0;
};

// The starts every thread of the program uses: the system's, unless a TThreadStartsScope
// is alive.
TThreadStarts& ThreadStarts();

// Puts other starts in place of the system's for the scope's life.
class TThreadStartsScope {
public:
    explicit TThreadStartsScope(TThreadStarts& starts);
    TThreadStartsScope(const TThreadStartsScope&) = delete;
    TThreadStartsScope& operator=(const TThreadStartsScope&) = delete;
    ~TThreadStartsScope();

private:
    TThreadStarts* FPrevious;
};
