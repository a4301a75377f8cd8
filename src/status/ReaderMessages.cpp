#include "status/ReaderMessages.h"

#include "base/Exceptions.h"
#include "dbpf/DBPF2Errors.h"
#include "resources/DecodingErrors.h"
#include "sims3pack/S3PackErrors.h"

#include <QRegularExpression>

#include <vector>

namespace {

// A message as the reader writes it, and its text in the log's texts.
struct TReaderMessage {
    QString (*Written)();
    QString TLogTexts::*Worded;
};

const TReaderMessage ReaderMessages[] = {
    {ReadErrorMessage, &TLogTexts::rsEStreamRead},
    {WriteErrorMessage, &TLogTexts::rsEStreamWrite},
    {rsBadHeader, &TLogTexts::rsEBadHeader},
    {rsS3PackBadHeader, &TLogTexts::rsEBadHeader},
    {rsBadHeaderVersion, &TLogTexts::rsEBadHeaderVersion},
    {rsBadIndexType, &TLogTexts::rsEBadIndexType},
    {rsBadCompressedHeader, &TLogTexts::rsEBadCompressedHeader},
    {rsBadCompressedSize, &TLogTexts::rsEBadCompressedSize},
    {rsReadVersionFailed, &TLogTexts::rsEReadVersion},
    {rsReadElementFailed, &TLogTexts::rsEReadElement},
    {rsSkipMaterialsFailed, &TLogTexts::rsESkipMaterials},
    {rsDecodeCommonFailed, &TLogTexts::rsEDecodeCommon},
    {rsSkipCaspManifestFailed, &TLogTexts::rsESkipCaspManifest},
    {rsEntryTooLarge, &TLogTexts::rsEEntryTooLarge},
};

// Matches a message written from a format: each "%s" but the last takes as little as it can,
// the last takes the rest, which may be a message of its own.
struct TWrittenPattern {
    QRegularExpression Pattern;
    QString TLogTexts::*Worded;
};

const std::vector<TWrittenPattern>& WrittenPatterns() {
    static const std::vector<TWrittenPattern> patterns = [] {
        std::vector<TWrittenPattern> list;
        for (const TReaderMessage& message : ReaderMessages) {
            const QStringList parts = message.Written().split(QStringLiteral("%s"));
            QString pattern = QStringLiteral("^");
            for (qsizetype i = 0; i < parts.size(); ++i) {
                pattern += QRegularExpression::escape(parts[i]);
                if (i + 1 < parts.size())
                    pattern += i + 2 < parts.size() ? QStringLiteral("(.*?)") : QStringLiteral("(.*)");
            }
            pattern += u'$';
            list.push_back({QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption),
                            message.Worded});
        }
        return list;
    }();
    return patterns;
}

// The text with the values in place of its "%s", in order.
QString Filled(const QString& text, const QStringList& values) {
    QString filled;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        filled += QStringView(text).sliced(from, at - from) + value;
        from = at + 2;
    }
    return filled + QStringView(text).sliced(from);
}

} // namespace

QString ReaderMessage(const TLogTexts& texts, const QString& message) {
    static const TLogTexts keyNames;
    for (const TWrittenPattern& written : WrittenPatterns()) {
        const QRegularExpressionMatch match = written.Pattern.match(message);
        if (!match.hasMatch())
            continue;
        const QString& worded = texts.*written.Worded;
        QStringList values = match.capturedTexts().mid(1);
        // A missing key holds its own name.
        if (worded == keyNames.*written.Worded || worded.count(QStringLiteral("%s")) != values.size())
            return message;
        if (!values.isEmpty())
            values.last() = ReaderMessage(texts, values.last());
        return Filled(worded, values);
    }
    return message;
}
