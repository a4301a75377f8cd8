#include "settings/SystemLocale.h"

#include "settings/LocaleList.h"

#include <QLocale>

namespace {

constexpr int SimplifiedChinese = 1;
constexpr int TraditionalChinese = 2;
constexpr int Norwegian = 14;
constexpr int SpanishOfTheAmericas = 20;

bool IsTraditionalChinese(const QLocale& locale) {
    if (locale.script() == QLocale::TraditionalHanScript)
        return true;
    if (locale.script() == QLocale::SimplifiedHanScript)
        return false;
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::Taiwan || territory == QLocale::HongKong || territory == QLocale::Macao;
}

// The first offered locale of the language, and of its country too when asked.
int Offered(const QLocale& system, bool sameTerritory) {
    const int count = int(LocaleList().size());
    for (int index = 0; index < count; ++index) {
        const QLocale offered = LocaleOf(index);
        if (offered.language() == system.language() &&
            (!sameTerritory || offered.territory() == system.territory()))
            return index;
    }
    return -1;
}

} // namespace

int LocaleIndexFor(const QLocale& system) {
    switch (system.language()) {
    case QLocale::C:
        return 0;
    case QLocale::Chinese:
        return IsTraditionalChinese(system) ? TraditionalChinese : SimplifiedChinese;
    case QLocale::NorwegianNynorsk:
        return Norwegian;
    default:
        break;
    }
    if (const int exact = Offered(system, true); exact >= 0)
        return exact;
    // Spain has its own entry; Mexico's stands for the Americas.
    if (system.language() == QLocale::Spanish)
        return SpanishOfTheAmericas;
    const int language = Offered(system, false);
    return language >= 0 ? language : EnglishLocale;
}
