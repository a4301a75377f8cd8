#pragma once

#include <QString>
#include <QtGlobal>

// The system calls that writing a file needs. Each returns an empty text when it
// succeeds, else the system's reason ("No space left on device"). The program uses the
// system's own; a test can put calls that fail on purpose in their place.
class TFileCalls {
public:
    TFileCalls() = default;
    TFileCalls(const TFileCalls&) = delete;
    TFileCalls& operator=(const TFileCalls&) = delete;
    virtual ~TFileCalls() = default;

    // Makes a new empty file in the target's folder, under a name no other file has, with
    // the target's permissions when the target exists; gives its path and an open handle.
    virtual QString CreateBeside(const QString& target, QString& created, qintptr& handle) = 0;
    // Writes all count bytes, or fails.
    virtual QString Write(qintptr handle, const char* data, qint64 count) = 0;
    // Forces the written bytes to the disk.
    virtual QString Sync(qintptr handle) = 0;
    // Closes the handle, also when it fails.
    virtual QString Close(qintptr handle) = 0;
    // Puts the file in the target's place in one step, replacing the target.
    virtual QString Rename(const QString& from, const QString& target) = 0;
    virtual void Remove(const QString& path) = 0;
};

// The system's own calls.
TFileCalls& SystemFileCalls();

// The calls every file write uses: the system's, unless a TFileCallsScope is alive.
TFileCalls& FileCalls();

// Puts other calls in place of the system's for the scope's life.
class TFileCallsScope {
public:
    explicit TFileCallsScope(TFileCalls& calls);
    TFileCallsScope(const TFileCallsScope&) = delete;
    TFileCallsScope& operator=(const TFileCallsScope&) = delete;
    ~TFileCallsScope();

private:
    TFileCalls* FPrevious;
};
