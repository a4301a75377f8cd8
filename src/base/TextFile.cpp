#include "base/TextFile.h"

#include "base/Exceptions.h"
#include "base/ReplaceFile.h"

#include <QFile>
#include <QStringDecoder>

QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const auto encoding =
            bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder decoder(encoding, QStringConverter::Flag::Default);
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    return QString::fromUtf8(bytes);
}

namespace {

void OpenToRead(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(TFileFault{TFileStep::Open, file.fileName(), file.errorString()});
}

} // namespace

QString ReadTextFile(const QString& fileName) {
    QFile file(fileName);
    OpenToRead(file);
    return DecodeText(file.readAll());
}

QString ReadTextFileStart(const QString& fileName, qint64 limit, bool& cut) {
    QFile file(fileName);
    OpenToRead(file);
    QByteArray bytes = file.read(limit + 1);
    cut = bytes.size() > limit;
    if (!cut)
        return DecodeText(bytes);
    bytes.truncate(limit);
    QString text = DecodeText(bytes);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] != u'\n' && text[end - 1] != u'\r')
        --end;
    text.truncate(end);
    return text;
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString ToCRLF(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

void WriteTextFile(const QString& fileName, const QString& text) {
    ReplaceFileWith(fileName, ToCRLF(text).toUtf8());
}
