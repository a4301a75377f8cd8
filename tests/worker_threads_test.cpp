// Threads the system cannot start: the work goes on in those that started, or in none,
// and the reason is kept.
#include "base/WorkerThreads.h"

#include "FailingThreadStarts.h"

#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace {

TEST(WorkerThreads, RunsTheThreadsThatStartAndKeepsWhyTheOthersDidNot) {
    struct Case {
        int Allowed;
        size_t Count;
        size_t Started;
        const char* Failure;
    };
    const Case cases[] = {
        {100, 4, 4, ""},
        {2, 4, 2,
         "2 of 4 threads could not be started (Resource temporarily unavailable); the work went on in "
         "the others, or in the calling one"},
        {0, 3, 0,
         "3 of 3 threads could not be started (Resource temporarily unavailable); the work went on in "
         "the others, or in the calling one"},
        {0, 0, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Allowed);
        FailingThreadStarts starts(test.Allowed);
        std::atomic<int> ran{0};
        TWorkerThreads threads(test.Count, [&ran] { ++ran; });
        EXPECT_EQ(threads.Started(), test.Started);
        EXPECT_EQ(threads.StartFailure(), QString::fromLatin1(test.Failure));
        threads.Join();
        EXPECT_EQ(ran.load(), int(test.Started));
    }
}

// Without a stand-in the system's threads run.
TEST(WorkerThreads, TheSystemsThreadsRunTheWork) {
    std::atomic<int> ran{0};
    {
        const TWorkerThreads threads(3, [&ran] { ++ran; });
        EXPECT_EQ(threads.Started(), 3u);
        EXPECT_TRUE(threads.StartFailure().isEmpty());
    }
    EXPECT_EQ(ran.load(), 3);
}

} // namespace
