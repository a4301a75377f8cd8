#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

// Keeps other runs of the program out of the working folder while it lives, so that its
// "report" and "temp" folders and its records belong to one run at a time. A lock left
// behind by a run that has ended is taken over.
class TWorkFolderLock {
public:
    // Makes the working folder when it is missing and waits for it to be free, trying again
    // after short pauses of random length. Raises EWorkFolderInUse, naming the process that
    // holds it, when one run has held it for the whole wait.
    explicit TWorkFolderLock(std::chrono::milliseconds wait);
    TWorkFolderLock(const TWorkFolderLock&) = delete;
    TWorkFolderLock& operator=(const TWorkFolderLock&) = delete;
    ~TWorkFolderLock();

private:
    std::unique_ptr<QLockFile> FLock;
};
