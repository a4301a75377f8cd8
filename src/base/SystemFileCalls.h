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
