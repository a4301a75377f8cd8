#include "settings/SystemLocale.h"

#include "settings/LocaleList.h"

#include <QLocale>

#include <array>

namespace {

// Languages with one entry in the locale list.
struct TLanguageIndex {
    QLocale::Language Language;
    int Index;
};

constexpr std::array<TLanguageIndex, 17> SingleEntries = {{
    {QLocale::C, 0},
    {QLocale::English, 0},
    {QLocale::Czech, 3},
    {QLocale::Danish, 4},
    {QLocale::Dutch, 5},
    {QLocale::Finnish, 6},
    {QLocale::French, 7},
    {QLocale::German, 8},
    {QLocale::Greek, 9},
    {QLocale::Hungarian, 10},
    {QLocale::Italian, 11},
    {QLocale::Japanese, 12},
    {QLocale::Korean, 13},
    {QLocale::Polish, 15},
    {QLocale::Russian, 18},
    {QLocale::Swedish, 21},
    {QLocale::Thai, 22},
}};

bool IsTraditionalChinese(const QLocale& locale) {
    if (locale.script() == QLocale::TraditionalHanScript)
        return true;
    if (locale.script() == QLocale::SimplifiedHanScript)
        return false;
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::Taiwan || territory == QLocale::HongKong || territory == QLocale::Macao;
}

} // namespace

int LocaleIndexFor(const QLocale& system) {
    switch (system.language()) {
    case QLocale::Chinese:
        return IsTraditionalChinese(system) ? 2 : 1;
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return 14;
    case QLocale::Portuguese:
        return system.territory() == QLocale::Brazil ? 17 : 16;
    case QLocale::Spanish:
        // Spain has its own entry; Mexico's stands for the Americas.
        return system.territory() == QLocale::Spain ? 19 : 20;
    default:
        break;
    }
    for (const TLanguageIndex& entry : SingleEntries)
        if (entry.Language == system.language())
            return entry.Index;
    return DefaultLocale;
}
