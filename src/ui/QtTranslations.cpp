#include "ui/QtTranslations.h"

#include "settings/LocaleList.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void UseQtTranslations(QTranslator& translator, int localeIndex) {
    QCoreApplication::removeTranslator(&translator);
    if (translator.load(LocaleOf(localeIndex), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}
