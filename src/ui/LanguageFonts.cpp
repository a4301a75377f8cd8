#include "ui/LanguageFonts.h"

#include "settings/LocaleList.h"

#include <QLocale>

QFontDatabase::WritingSystem WritingSystemOf(int locale) {
    switch (LocaleOf(locale).script()) {
    case QLocale::ThaiScript:
        return QFontDatabase::Thai;
    case QLocale::KoreanScript:
    case QLocale::HangulScript:
        return QFontDatabase::Korean;
    case QLocale::JapaneseScript:
        return QFontDatabase::Japanese;
    case QLocale::SimplifiedHanScript:
        return QFontDatabase::SimplifiedChinese;
    case QLocale::TraditionalHanScript:
        return QFontDatabase::TraditionalChinese;
    case QLocale::CyrillicScript:
        return QFontDatabase::Cyrillic;
    case QLocale::GreekScript:
        return QFontDatabase::Greek;
    default:
        return QFontDatabase::Latin;
    }
}

bool HasFontFor(int locale) {
    return !QFontDatabase::families(WritingSystemOf(locale)).isEmpty();
}

QString FontPackageFor(int locale) {
    switch (WritingSystemOf(locale)) {
    case QFontDatabase::Thai:
        return QStringLiteral("fonts-thai-tlwg");
    case QFontDatabase::Korean:
    case QFontDatabase::Japanese:
    case QFontDatabase::SimplifiedChinese:
    case QFontDatabase::TraditionalChinese:
        return QStringLiteral("fonts-noto-cjk");
    default:
        return QStringLiteral("fonts-noto-core");
    }
}
