#include "status/ErrorCause.h"

#include "base/Exceptions.h"
#include "base/Format.h"
#include "status/ReaderMessages.h"

namespace {

const QString& StepText(const TLogTexts& texts, TFileStep step) {
    switch (step) {
    case TFileStep::Open:
        return texts.rsEFileOpen;
    case TFileStep::Read:
        return texts.rsEFileRead;
    case TFileStep::Create:
        return texts.rsEFileCreate;
    case TFileStep::Write:
        return texts.rsEFileWrite;
    case TFileStep::Replace:
        return texts.rsEFileReplace;
    }
    return texts.rsEFileWrite;
}

} // namespace

QString ErrorCauseText(const TLogTexts& texts, const Exception& error) {
    const auto* stream = dynamic_cast<const EStreamError*>(&error);
    if (stream == nullptr || !stream->FileFault())
        return ReaderMessage(texts, error.Message());
    const TFileFault& fault = *stream->FileFault();
    const QString& text = StepText(texts, fault.Step);
    // A missing key shows as its own name, which has no place for the values.
    if (!text.contains(u'%'))
        return error.Message();
    try {
        return Format(text, {fault.FileName, fault.Reason});
    } catch (const EConvertError&) {
        // A locale text that does not take the two values.
        return error.Message();
    }
}

QString ErrorCause(const TLogTexts& texts, const Exception& error) {
    const QString cause = ErrorCauseText(texts, error);
    return cause.isEmpty() ? QString() : QStringLiteral(": ") + cause.toHtmlEscaped();
}
