#include "collection/FindingErrorText.h"

#include "status/ReaderMessages.h"

#include <QRegularExpression>

QString FindingErrorText(const TLogTexts& texts, const QString& error) {
    static const QRegularExpression parts(
        QStringLiteral("^(\\w+: )(.*?)( \\([0-9A-F]{8}-[0-9A-F]{8}-[0-9A-F]{16}\\))?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = parts.match(error);
    if (!match.hasMatch())
        return error;
    return match.captured(1) + ReaderMessage(texts, match.captured(2)) + match.captured(3);
}
