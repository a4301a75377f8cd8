#include "FailingFileCalls.h"

#include <algorithm>
#include <cerrno>

FailingFileCalls::FailingFileCalls(Fault fault, qint64 limit)
    : FFault(fault), FLimit(limit), FSystem(SystemFileCalls()), FScope(*this) {}

QString FailingFileCalls::ReasonOf(Fault fault) {
    switch (fault) {
    case Fault::AfterBytes:
        return qt_error_string(ENOSPC);
    case Fault::Create:
        return qt_error_string(EACCES);
    case Fault::Sync:
        return qt_error_string(EIO);
    case Fault::Close:
        return qt_error_string(EDQUOT);
    case Fault::Rename:
        return qt_error_string(EROFS);
    }
    return {};
}

const char* FailingFileCalls::NameOf(Fault fault) {
    switch (fault) {
    case Fault::AfterBytes:
        return "after bytes";
    case Fault::Create:
        return "create";
    case Fault::Sync:
        return "sync";
    case Fault::Close:
        return "close";
    case Fault::Rename:
        return "rename";
    }
    return "";
}

QString FailingFileCalls::Failed() {
    ++FFailures;
    return ReasonOf(FFault);
}

QString FailingFileCalls::CreateBeside(const QString& target, QString& created, qintptr& handle) {
    if (FFault == Fault::Create)
        return Failed();
    return FSystem.CreateBeside(target, created, handle);
}

QString FailingFileCalls::Write(qintptr handle, const char* data, qint64 count) {
    if (FFault != Fault::AfterBytes || FWritten + count <= FLimit) {
        FWritten += count;
        return FSystem.Write(handle, data, count);
    }
    const qint64 fits = std::max<qint64>(0, FLimit - FWritten);
    FWritten += fits;
    const QString reason = FSystem.Write(handle, data, fits);
    return reason.isEmpty() ? Failed() : reason;
}

QString FailingFileCalls::Sync(qintptr handle) {
    const QString reason = FSystem.Sync(handle);
    return FFault == Fault::Sync ? Failed() : reason;
}

QString FailingFileCalls::Close(qintptr handle) {
    const QString reason = FSystem.Close(handle);
    return FFault == Fault::Close ? Failed() : reason;
}

QString FailingFileCalls::Rename(const QString& from, const QString& target) {
    if (FFault == Fault::Rename)
        return Failed();
    return FSystem.Rename(from, target);
}

void FailingFileCalls::Remove(const QString& path) {
    FSystem.Remove(path);
}
