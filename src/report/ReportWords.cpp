#include "report/ReportWords.h"

#include "editor/CasPartFlags.h"
#include "report/PageText.h"
#include "settings/LocaleTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const QString WordPrefix = QStringLiteral("Report.");
constexpr QStringView WordMark = u"$T.";

// The names of numbered values, by the locale keys that the CAS part editor shows.
struct TNumberedNames {
    const char* Set;
    const char* KeyPrefix;
    const char* KeySuffix;
    int Count;
};

constexpr TNumberedNames FlagNames[] = {
    {"type", "chType", ".Caption", TCasPartFlags::BitCount},
    {"agegender", "chAGF", ".Caption", TCasPartFlags::BitCount},
    {"category", "chCatF", ".Caption", TCasPartFlags::BitCount},
};
constexpr TNumberedNames PartTypeNames = {"partTypes", "lstPartType.Item", "", TCasPartFlags::PartTypeNames};

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

QString Word(const TLocaleTexts& locale, const QString& name, const QStringList& arguments) {
    QString word = ReportWord(locale, name);
    word.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    QString filled;
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = word.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        filled += QStringView(word).sliced(from, at - from) + argument;
        from = at + 2;
    }
    return filled + QStringView(word).sliced(from);
}

QJsonObject Numbered(const TLocaleTexts& locale, const TNumberedNames& names) {
    QJsonObject object;
    for (int i = 0; i < names.Count; ++i) {
        const QString key = QLatin1String(names.KeyPrefix) +
                            QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) +
                            QLatin1String(names.KeySuffix);
        if (locale.Contains(key))
            object.insert(QString::number(i), locale.LocaleText(key));
    }
    return object;
}

} // namespace

QString ReportWord(const TLocaleTexts& locale, const QString& name) {
    return PageText(locale.LocaleText(WordPrefix + name));
}

QString ReportWord(const TLocaleTexts& locale, const QString& name, const QStringList& values) {
    QStringList texts;
    for (const QString& value : values)
        texts << PageText(value);
    return Word(locale, name, texts);
}

void FillReportWords(QString& text, const TLocaleTexts& locale, TWordsIn rest) {
    const auto plain = [rest](QStringView part) {
        return rest == TWordsIn::Text ? PageText(part) : part.toString();
    };
    qsizetype at = text.indexOf(WordMark);
    if (at < 0) {
        text = plain(text);
        return;
    }
    QString filled;
    filled.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        qsizetype end = at + WordMark.size();
        while (end < text.size() && IsNameChar(text[end]))
            ++end;
        const QString name = text.sliced(at + WordMark.size(), end - at - WordMark.size());
        QStringList arguments;
        if (end < text.size() && text[end] == u'(') {
            const qsizetype close = text.indexOf(u')', end);
            if (close > end) {
                for (const QString& argument : text.sliced(end + 1, close - end - 1).split(u','))
                    arguments.append(argument.trimmed());
                end = close + 1;
            }
        }
        filled += plain(QStringView(text).sliced(from, at - from));
        filled += name.isEmpty() ? plain(WordMark) : Word(locale, name, arguments);
        from = end;
        at = text.indexOf(WordMark, from);
    }
    filled += plain(QStringView(text).sliced(from));
    text = filled;
}

QString ReportScriptWords(const TLocaleTexts& locale) {
    QJsonObject words;
    for (const QString& key : locale.Keys())
        if (key.startsWith(WordPrefix, Qt::CaseInsensitive))
            words.insert(key.sliced(WordPrefix.size()), locale.LocaleText(key));
    QJsonObject flags;
    for (const TNumberedNames& names : FlagNames)
        flags.insert(QLatin1String(names.Set), Numbered(locale, names));
    const QJsonObject all{{QStringLiteral("words"), words},
                          {QLatin1String(PartTypeNames.Set), Numbered(locale, PartTypeNames)},
                          {QStringLiteral("flags"), flags}};
    // Nothing in it may end the script element or read as a placeholder of the page.
    QString json = QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
    json.replace(u'<', QStringLiteral("\\u003c"));
    json.replace(u'$', QStringLiteral("\\u0024"));
    return json;
}
