#include "settings/HelpPages.h"

#include "settings/LocaleList.h"
#include "settings/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <array>

namespace {

struct THelpContext {
    int Context;
    const char* Page;
};

constexpr std::array<THelpContext, 2> HelpContexts = {{
    {HelpStartContext, "index.html"},
    {HelpGameFoldersContext, "game-folders.html"},
}};

QString PageOfContext(int context) {
    for (const THelpContext& entry : HelpContexts)
        if (entry.Context == context)
            return QString::fromLatin1(entry.Page);
    return {};
}

// The page of the name in the folder of the locale's language and country, else of its
// language, else of English.
QString PageInLocale(const QString& helpFolder, int locale, const QString& page) {
    if (page.isEmpty() || helpFolder.isEmpty())
        return {};
    const QString name = LocaleOf(locale).name();
    for (const QString& language : {name, name.section(u'_', 0, 0), QStringLiteral("en")}) {
        const QFileInfo file(helpFolder + u'/' + language + u'/' + page);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace

QString HelpPagePath(const QString& helpFolder, int locale, int context) {
    return PageInLocale(helpFolder, locale, PageOfContext(context));
}

QString HelpPageInLocale(const QString& helpFolder, const QString& shownFile, int locale) {
    if (helpFolder.isEmpty() || shownFile.isEmpty())
        return {};
    const QFileInfo shown(QDir::cleanPath(QFileInfo(shownFile).absoluteFilePath()));
    const QString languageFolder = shown.absolutePath();
    if (QFileInfo(languageFolder).absolutePath() != QDir::cleanPath(QFileInfo(helpFolder).absoluteFilePath()))
        return {};
    return PageInLocale(helpFolder, locale, shown.fileName());
}

QString HelpFolder() {
    return WorkPath(QStringLiteral("data/help"));
}
