#include "settings/LocaleList.h"
#include "ui/LanguageFonts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(LanguageFonts, EveryLocaleIsWrittenInItsLanguagesScript) {
    using W = QFontDatabase;
    const std::map<int, std::pair<QFontDatabase::WritingSystem, const char*>> others = {
        {1, {W::SimplifiedChinese, "fonts-noto-cjk"}},
        {2, {W::TraditionalChinese, "fonts-noto-cjk"}},
        {9, {W::Greek, "fonts-noto-core"}},
        {12, {W::Japanese, "fonts-noto-cjk"}},
        {13, {W::Korean, "fonts-noto-cjk"}},
        {18, {W::Cyrillic, "fonts-noto-core"}},
        {22, {W::Thai, "fonts-thai-tlwg"}},
    };
    for (int locale = 0; locale < int(LocaleList().size()); ++locale) {
        SCOPED_TRACE(LocaleList()[locale].toStdString());
        const auto other = others.find(locale);
        const auto expected = other == others.end() ? std::pair{W::Latin, "fonts-noto-core"} : other->second;
        EXPECT_EQ(WritingSystemOf(locale), expected.first);
        EXPECT_EQ(FontPackageFor(locale).toStdString(), expected.second);
    }
    EXPECT_EQ(WritingSystemOf(-1), W::Latin);
    EXPECT_EQ(WritingSystemOf(int(LocaleList().size())), W::Latin);
}

} // namespace
