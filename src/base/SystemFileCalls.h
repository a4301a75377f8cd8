#pragma once

#include "base/FileCalls.h"

// The file calls of a POSIX system.
class TSystemFileCalls : public TFileCalls {
public:
    QString CreateBeside(const QString& target, QString& created, qintptr& handle) override;
    QString Write(qintptr handle, const char* data, qint64 count) override;
    QString Sync(qintptr handle) override;
    QString Close(qintptr handle) override;
    QString Rename(const QString& from, const QString& target) override;
    void Remove(const QString& path) override;
};

// Opens the file for adding at its end, making it when missing; gives an open handle for
// the system's Write, Sync and Close. Empty when it succeeds, else the system's reason.
QString OpenForAppend(const QString& path, qintptr& handle);

// The name filter that matches the files CreateBeside makes for the target, for clearing
// away what a run that stopped part-way left.
QString BesideFilter(const QString& target);
// Whether the file's name is one CreateBeside makes (".NAME.RANDOM.tmp"): a file being
// written, not yet in its place.
bool IsNameBeside(const QString& fileName);

// Removes the files CreateBeside made for the target that a run which stopped part-way left.
void RemoveLeftBeside(const QString& target);
