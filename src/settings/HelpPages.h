#pragma once

#include <QString>

// The help context of the help's start page.
constexpr int HelpStartContext = 901;
// The help page on how the game's folders are found.
constexpr int HelpGameFoldersContext = 905;

// The page of a help context in the help folder, for a locale index: the page in the folder
// of the locale's language and country ("pt_BR"), else of its language ("pt"), else of
// English ("en"). Empty when the context has no page or none of these files exists.
QString HelpPagePath(const QString& helpFolder, int locale, int context);
// The page of the help shown as the file, in the folders of another locale as HelpPagePath
// looks: the file of the same name. Empty when the file lies in no language folder of the help
// folder or none of those pages exists.
QString HelpPageInLocale(const QString& helpFolder, const QString& shownFile, int locale);
// The working folder's "data/help", where the shipped help pages are provisioned.
QString HelpFolder();
