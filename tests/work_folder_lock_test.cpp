// Waiting for the working folder: a run gives up only when one holder keeps it for the
// whole wait, however long others take it in turn.
#include "settings/SettingsErrors.h"
#include "settings/WorkFolder.h"
#include "settings/WorkFolderLock.h"

#include "TempWorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr auto Wait = 400ms;

QString LockFileName() {
    return WorkFolder() + QStringLiteral("tarnwick.lock");
}

// Holders that take the lock one after the other, each for a third of the wait, handing it
// on at once; together they hold it three times as long as the wait.
TEST(WorkFolderLock, AWaitingRunOutlastsHoldersThatTakeItInTurn) {
    TempWorkFolder home;
    ASSERT_TRUE(QDir().mkpath(WorkFolder()));
    auto held = std::make_unique<QLockFile>(LockFileName());
    ASSERT_TRUE(held->tryLock(0));
    std::thread others([&] {
        for (int i = 0; i < 9; ++i) {
            std::this_thread::sleep_for(Wait / 3);
            auto next = std::make_unique<QLockFile>(LockFileName());
            held.reset();
            if (!next->tryLock(0))
                return;
            held = std::move(next);
        }
        held.reset();
    });
    bool taken = false;
    try {
        const TWorkFolderLock lock(Wait);
        taken = true;
    } catch (const EWorkFolderInUse& error) {
        ADD_FAILURE() << error.Message().toStdString();
    }
    others.join();
    EXPECT_TRUE(taken);
}

// One holder that keeps the lock past the wait: the run gives up, naming it.
TEST(WorkFolderLock, ARunGivesUpWhenOneHolderKeepsItForTheWholeWait) {
    TempWorkFolder home;
    ASSERT_TRUE(QDir().mkpath(WorkFolder()));
    QLockFile held(LockFileName());
    ASSERT_TRUE(held.tryLock(0));
    QString message;
    try {
        const TWorkFolderLock lock(Wait);
    } catch (const EWorkFolderInUse& error) {
        message = error.Message();
    }
    EXPECT_TRUE(message.contains(QString::number(QCoreApplication::applicationPid())))
        << message.toStdString();
    held.unlock();
    EXPECT_NO_THROW(TWorkFolderLock(0ms));
}

} // namespace
