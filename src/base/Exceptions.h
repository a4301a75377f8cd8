#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <new>
#include <optional>

// Root of every exception the program raises. Each class can tell its own name,
// because the operation log and the reports show it beside the message.
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const { return FMessage; }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define TW_DECLARE_EXCEPTION(Name, Base)                                                                     \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        QString ClassName() const override { return QStringLiteral(#Name); }                                 \
    };

TW_DECLARE_EXCEPTION(EConvertError, Exception)

// What was being done to a file when it failed.
enum class TFileStep { Open, Read, Create, Write, Replace };

// A failure on a file: the step, the file and the system's reason, kept apart so that
// the log can word them in the player's language.
struct TFileFault {
    TFileStep Step;
    QString FileName;
    QString Reason;
};

// The fault in English, as reports and the command line show it.
QString FileFaultMessage(const TFileFault& fault);

class EStreamError : public Exception {
public:
    using Exception::Exception;
    explicit EStreamError(const TFileFault& fault) : Exception(FileFaultMessage(fault)), FFault(fault) {}
    QString ClassName() const override { return QStringLiteral("EStreamError"); }
    // Set when the error is a failure on a file.
    const std::optional<TFileFault>& FileFault() const { return FFault; }

private:
    std::optional<TFileFault> FFault;
};

TW_DECLARE_EXCEPTION(EReadError, EStreamError)
TW_DECLARE_EXCEPTION(EWriteError, EStreamError)
TW_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
TW_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
TW_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
TW_DECLARE_EXCEPTION(EOutOfMemory, Exception)

// Messages of the stream errors.
inline QString ReadErrorMessage() {
    return QStringLiteral("Stream read error");
}
inline QString WriteErrorMessage() {
    return QStringLiteral("Stream write error");
}

// Calls handle with the exception in flight as one of the program's own: itself,
// EOutOfMemory for std::bad_alloc, or an Exception with the text of any other
// std::exception. Only for use inside a catch block that caught a std::exception.
template <typename Handle>
void HandleCurrentException(Handle&& handle) {
    try {
        throw;
    } catch (const Exception& error) {
        handle(error);
    } catch (const std::bad_alloc&) {
        handle(EOutOfMemory(QStringLiteral("Out of memory")));
    } catch (const std::exception& error) {
        handle(Exception(QString::fromLocal8Bit(error.what())));
    }
}
