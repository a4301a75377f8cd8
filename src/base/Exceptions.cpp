#include "base/Exceptions.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

QString FileFaultMessage(const TFileFault& fault) {
    switch (fault.Step) {
    case TFileStep::Open:
        return QStringLiteral("Cannot open file \"%1\". %2").arg(fault.FileName, fault.Reason);
    case TFileStep::Read:
        return QStringLiteral("Cannot read file \"%1\". %2").arg(fault.FileName, fault.Reason);
    case TFileStep::Create:
        return QStringLiteral("Cannot create file \"%1\". %2").arg(fault.FileName, fault.Reason);
    case TFileStep::Write:
        return QStringLiteral("Cannot write file \"%1\". %2").arg(fault.FileName, fault.Reason);
    case TFileStep::Replace:
        return QStringLiteral("Cannot put file \"%1\" in place. %2").arg(fault.FileName, fault.Reason);
    }
    return fault.FileName;
}
