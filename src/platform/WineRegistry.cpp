#include "platform/WineRegistry.h"

#include "base/Digits.h"

#include <QFile>

#include <utility>

namespace {

constexpr int RegSz = 1;
constexpr int RegExpandSz = 2;

// The line that starts at pos, without its line end; pos moves to the next line.
QStringView NextLine(QStringView text, qsizetype& pos) {
    const qsizetype start = pos;
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0)
        end = text.size();
    pos = end + 1;
    QStringView line = text.mid(start, end - start);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

// Reads up to maxDigits digits of the given base at pos; -1 when there is none.
int ReadNumber(QStringView text, qsizetype& pos, int base, int maxDigits) {
    int value = 0;
    int digits = 0;
    for (; digits < maxDigits && pos < text.size(); ++digits, ++pos) {
        const int digit = DigitValue(text[pos]);
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
    }
    return digits > 0 ? value : -1;
}

// The character that the escape at pos (just after the backslash) stands for; pos moves
// past the escape.
QChar ReadEscape(QStringView text, qsizetype& pos) {
    const QChar c = text[pos];
    if (c == u'x') {
        qsizetype digitsPos = pos + 1;
        const int code = ReadNumber(text, digitsPos, 16, 4);
        if (code >= 0) {
            pos = digitsPos;
            return QChar(char16_t(code));
        }
    } else if (c >= u'0' && c <= u'7') {
        return QChar(char16_t(ReadNumber(text, pos, 8, 3)));
    }
    ++pos;
    switch (c.unicode()) {
    case u'a':
        return QChar(u'\a');
    case u'b':
        return QChar(u'\b');
    case u't':
        return QChar(u'\t');
    case u'n':
        return QChar(u'\n');
    case u'v':
        return QChar(u'\v');
    case u'f':
        return QChar(u'\f');
    case u'r':
        return QChar(u'\r');
    case u'e':
        return QChar(u'\x1b');
    default:
        return c;
    }
}

// The escaped text from pos up to the first unescaped close character; pos moves past
// it. Absent when the line ends first.
std::optional<QString> ReadEscaped(QStringView text, qsizetype& pos, QChar close) {
    QString result;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == close)
            return result;
        if (c != u'\\')
            result += c;
        else if (pos < text.size())
            result += ReadEscape(text, pos);
    }
    return std::nullopt;
}

// A string value's text ends at its first NUL, as the registry's readers see it.
QString UpToNul(QString text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// The type number of "str(N):" or "hex(N):" (hexadecimal) at pos, which moves past the
// colon; -1 when the form does not match.
int ReadTypeNumber(QStringView data, qsizetype& pos) {
    if (pos >= data.size() || data[pos] != u'(')
        return -1;
    ++pos;
    const int type = ReadNumber(data, pos, 16, 4);
    if (type < 0 || !data.mid(pos).startsWith(u"):"))
        return -1;
    pos += 2;
    return type;
}

// "41,00,42,00" as UTF-16 text, low byte first.
std::optional<QString> DecodeHexText(QStringView data) {
    const QList<QStringView> items = data.split(u',', Qt::SkipEmptyParts);
    if (items.size() % 2 != 0)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i < items.size(); i += 2) {
        char16_t unit = 0;
        for (int half = 0; half < 2; ++half) {
            const QStringView item = items[i + half].trimmed();
            qsizetype pos = 0;
            const int byte = ReadNumber(item, pos, 16, 2);
            if (byte < 0 || pos != item.size())
                return std::nullopt;
            unit |= char16_t(byte << (8 * half));
        }
        text += QChar(unit);
    }
    return UpToNul(text);
}

// The text of a value's data (what follows "="), or absent when it is not a string.
std::optional<QString> StringData(QStringView data) {
    qsizetype pos = 0;
    int type = RegSz;
    bool hex = false;
    if (data.startsWith(u"str")) {
        pos = 3;
        type = ReadTypeNumber(data, pos);
    } else if (data.startsWith(u"hex")) {
        pos = 3;
        type = ReadTypeNumber(data, pos);
        hex = true;
    }
    if (type != RegSz && type != RegExpandSz)
        return std::nullopt;
    if (hex)
        return DecodeHexText(data.mid(pos));
    if (pos >= data.size() || data[pos] != u'"')
        return std::nullopt;
    ++pos;
    const std::optional<QString> text = ReadEscaped(data, pos, u'"');
    return text ? std::optional<QString>(UpToNul(*text)) : std::nullopt;
}

// A value's data: firstPart, and for hexadecimal data the continuation lines that
// follow while a line ends in "\"; pos moves past them.
QString JoinedData(QStringView text, qsizetype& pos, QStringView firstPart) {
    QString data = firstPart.toString();
    while (data.startsWith(u"hex") && data.endsWith(u'\\') && pos < text.size()) {
        data.chop(1);
        data += NextLine(text, pos).trimmed();
    }
    return data;
}

} // namespace

WineRegistry::WineRegistry(QString text) : FText(std::move(text)) {}

WineRegistry WineRegistry::Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return WineRegistry(QString());
    return WineRegistry(QString::fromUtf8(file.readAll()));
}

WineRegistry::Arch WineRegistry::Architecture() const {
    const QStringView text(FText);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QStringView line = NextLine(text, pos);
        if (line.startsWith(u'['))
            break;
        if (line == u"#arch=win32")
            return Arch::Win32;
        if (line == u"#arch=win64")
            return Arch::Win64;
    }
    return Arch::Unknown;
}

std::optional<QString> WineRegistry::StringValue(QStringView key, QStringView name) const {
    std::optional<QString> result;
    bool inKey = false;
    const QStringView text(FText);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QStringView line = NextLine(text, pos);
        qsizetype linePos = 1;
        std::optional<QString> lineName;
        if (line.startsWith(u'[')) {
            const std::optional<QString> keyName = ReadEscaped(line, linePos, u']');
            inKey = keyName && keyName->compare(key, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inKey)
            continue;
        if (line.startsWith(u'@'))
            lineName = QString();
        else if (line.startsWith(u'"'))
            lineName = ReadEscaped(line, linePos, u'"');
        if (!lineName || linePos >= line.size() || line[linePos] != u'=' ||
            lineName->compare(name, Qt::CaseInsensitive) != 0)
            continue;
        result = StringData(JoinedData(text, pos, line.mid(linePos + 1)));
    }
    return result;
}

QStringList WineRegistry::SubKeys(QStringView key) const {
    QStringList names;
    const QStringView text(FText);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QStringView line = NextLine(text, pos);
        if (!line.startsWith(u'['))
            continue;
        qsizetype linePos = 1;
        const std::optional<QString> keyName = ReadEscaped(line, linePos, u']');
        if (!keyName || keyName->size() <= key.size() + 1 || !keyName->startsWith(key, Qt::CaseInsensitive) ||
            keyName->at(key.size()) != u'\\')
            continue;
        const QString child = keyName->mid(key.size() + 1).section(u'\\', 0, 0);
        if (!child.isEmpty() && !names.contains(child, Qt::CaseInsensitive))
            names << child;
    }
    return names;
}
