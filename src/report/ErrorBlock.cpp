#include "report/ErrorBlock.h"

#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "status/OperationLog.h"
#include "status/ReaderMessages.h"

namespace {

QString Quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

} // namespace

QString ErrorMessageText(const QString& message) {
    QString text;
    text.reserve(message.size());
    for (QChar c : message) {
        switch (c.unicode()) {
        case u'\'':
        case u'"':
            text += QStringLiteral("&quot;");
            break;
        case u'\r':
        case u'\n':
            text += u' ';
            break;
        default:
            text += PageText(QStringView(&c, 1));
            break;
        }
    }
    return text;
}

void RenderError(TReportContext& context, QString& view, const QString& source, const Exception& error) {
    QString block;
    try {
        block = context.Template(QStringLiteral("Template"), QStringLiteral("OnError"));
    } catch (const Exception&) {
        // Without its template the block is empty; the log still gets the error.
    }
    TPlaceholderValues()
        .Set(TPlaceholder::SErrorId, QStringLiteral("0"))
        .Set(TPlaceholder::SErrorFunc, Quoted(PageText(source)))
        .Set(TPlaceholder::SErrorClass, Quoted(PageText(error.ClassName())))
        .Set(TPlaceholder::SErrorMessage,
             Quoted(ErrorMessageText(ReaderMessage(context.Log.Texts, error.Message()))))
        .Fill(block);
    block.replace(u'\\', QStringLiteral("\\\\"));
    view = block;
    context.Log.LogError(source, error);
}
