#pragma once

#include "base/FileCalls.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The system's file calls with one fault put in, in place of the system's for the
// object's life. AfterBytes lets the first Limit bytes of all writes through and fails
// the write that crosses it after writing what fits, as a full disk does; the others
// fail every call of their step (Close closes the file first, as the system does).
class FailingFileCalls : public TFileCalls {
public:
    enum class Fault { AfterBytes, Create, Sync, Close, Rename };

    explicit FailingFileCalls(Fault fault, qint64 limit = 0);

    // The reason the fault gives, as the system words it.
    static QString ReasonOf(Fault fault);
    // A name for test messages.
    static const char* NameOf(Fault fault);

    // The calls that failed, and the bytes let through.
    int Failures() const { return FFailures; }
    qint64 Written() const { return FWritten; }

    QString CreateBeside(const QString& target, QString& created, qintptr& handle) override;
    QString Write(qintptr handle, const char* data, qint64 count) override;
    QString Sync(qintptr handle) override;
    QString Close(qintptr handle) override;
    QString Rename(const QString& from, const QString& target) override;
    void Remove(const QString& path) override;

private:
    QString Failed();

    Fault FFault;
    qint64 FLimit;
    qint64 FWritten = 0;
    int FFailures = 0;
    TFileCalls& FSystem;
    TFileCallsScope FScope;
};
