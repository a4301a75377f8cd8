#include "settings/LocaleList.h"

#include <array>

namespace {

struct TLocaleEntry {
    const char* Entry;
    const char* Name;
};

constexpr std::array<TLocaleEntry, 23> Locales = {{
    {"English (en-US)", "en_US"},
    {"Chinese (Simplified, zh-CN)", "zh_CN"},
    {"Chinese (Traditional, zh-TW)", "zh_TW"},
    {"Czech (cs-CZ)", "cs_CZ"},
    {"Danish (da-DK)", "da_DK"},
    {"Dutch (nl-NL)", "nl_NL"},
    {"Finnish (fi-FI)", "fi_FI"},
    {"French (fr-FR)", "fr_FR"},
    {"German (de-DE)", "de_DE"},
    {"Greek (el-GR)", "el_GR"},
    {"Hungarian (hu-HU)", "hu_HU"},
    {"Italian (it-IT)", "it_IT"},
    {"Japanese (ja-JP)", "ja_JP"},
    {"Korean (KOR_KR)", "ko_KR"},
    {"Norwegian (no-NO)", "nb_NO"},
    {"Polish (pl-PL)", "pl_PL"},
    {"Portuguese (pt-PT)", "pt_PT"},
    {"Portuguese (pt-BR)", "pt_BR"},
    {"Russian (ru-RU)", "ru_RU"},
    {"Spanish (es-ES)", "es_ES"},
    {"Spanish (es-MX)", "es_MX"},
    {"Swedish (sv-SE)", "sv_SE"},
    {"Thai (th-TH)", "th_TH"},
}};

} // namespace

const QStringList& LocaleList() {
    static const QStringList entries = [] {
        QStringList list;
        for (const TLocaleEntry& locale : Locales)
            list << QString::fromUtf8(locale.Entry);
        return list;
    }();
    return entries;
}

QLocale LocaleOf(int index) {
    if (index < 0 || size_t(index) >= Locales.size())
        index = 0;
    return QLocale(QString::fromLatin1(Locales[size_t(index)].Name));
}
