#include "cli/CliCommand.h"

#include <cstdio>

namespace {

// A log line without its markup.
QString PlainText(const QString& html) {
    QString text;
    bool inTag = false;
    for (QChar c : html) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.trimmed();
}

} // namespace

void PrintOut(const QString& text) {
    WriteOut((text + u'\n').toUtf8());
}

void PrintErr(const QString& text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

void WriteOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void PrintLog(const QStringList& lines, bool toError) {
    for (const QString& line : lines) {
        const QString text = PlainText(line);
        if (!text.isEmpty())
            toError ? PrintErr(text) : PrintOut(text);
    }
}
