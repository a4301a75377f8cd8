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
    // Makes the working folder when it is missing and waits up to wait for it to be free.
    // Raises EWorkFolderInUse, naming the process that holds it, when it is not free by then.
    explicit TWorkFolderLock(std::chrono::milliseconds wait);
    TWorkFolderLock(const TWorkFolderLock&) = delete;
    TWorkFolderLock& operator=(const TWorkFolderLock&) = delete;
    ~TWorkFolderLock();

private:
    std::unique_ptr<QLockFile> FLock;
};
