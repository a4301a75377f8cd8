#include "app/GamePlaces.h"

#include "base/Exceptions.h"
#include "base/Format.h"
#include "settings/LocaleTexts.h"

#include <QFileInfo>

namespace {

QString WithoutFinalSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// A caption whose translation has a wrong format still names the folder.
QString Caption(const TLocaleTexts& locale, const QString& key, const QString& name) {
    try {
        return Format(locale.LocaleText(key), {name});
    } catch (const Exception&) {
        return name;
    }
}

} // namespace

std::vector<TTreePlace> GameTreePlaces(const TGameFolders& game, const TLocaleTexts& locale) {
    std::vector<TTreePlace> places;
    const auto add = [&](const QString& folder, const char* key) {
        const QString path = WithoutFinalSeparator(folder);
        if (path.isEmpty() || !QFileInfo(path).isDir())
            return;
        for (const TTreePlace& place : places)
            if (place.Path == path)
                return;
        places.push_back({path, Caption(locale, QLatin1String(key), QFileInfo(path).fileName())});
    };
    add(game.Documents, "treeFiles.UserFolder");
    add(game.Install, "treeFiles.InstallFolder");
    return places;
}
