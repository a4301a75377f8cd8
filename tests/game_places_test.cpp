#include "app/GamePlaces.h"
#include "settings/LocaleTexts.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The game's folders as places of the tree: only those that are there, each once, under the
// caption of the locale with the folder's own name.
TEST(GamePlaces, TheFoldersThatAreThereUnderTheirCaptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString user = dir.filePath(QStringLiteral("Documents/Electronic Arts/Die Sims 3"));
    const QString install = dir.filePath(QStringLiteral("common/The Sims 3"));
    ASSERT_TRUE(QDir().mkpath(user) && QDir().mkpath(install));
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("file")), "x"));
    const QString locale = dir.filePath(QStringLiteral("0x08.ini"));
    ASSERT_TRUE(WriteFile(locale, "[Locale]\ntreeFiles.UserFolder=%s (Benutzerordner)\n"
                                  "treeFiles.InstallFolder=Installiert: %d\n"));
    TLocaleTexts texts;
    texts.Load(locale);

    struct Case {
        const char* Name;
        TGameFolders Game;
        std::vector<std::pair<QString, QString>> Places;
    };
    const std::vector<Case> cases = {
        {"both",
         {user + u'/', install + u'/'},
         {{user, QStringLiteral("Die Sims 3 (Benutzerordner)")}, {install, QStringLiteral("The Sims 3")}}},
        {"without final separator", {user, {}}, {{user, QStringLiteral("Die Sims 3 (Benutzerordner)")}}},
        {"none found", {}, {}},
        {"not made yet", {dir.filePath(QStringLiteral("Documents/Electronic Arts/The Sims 3/")), {}}, {}},
        {"a file", {dir.filePath(QStringLiteral("file")), {}}, {}},
        {"the same folder twice",
         {user + u'/', user + u'/'},
         {{user, QStringLiteral("Die Sims 3 (Benutzerordner)")}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<QString, QString>> places;
        for (const TTreePlace& place : GameTreePlaces(c.Game, texts))
            places.emplace_back(place.Path, place.Caption);
        EXPECT_EQ(places, c.Places) << c.Name;
    }
}

} // namespace
