#include "settings/StyleSheets.h"

#include "settings/WorkFolder.h"

#include <QDir>
#include <QFileInfo>

QStringList StyleSheetNames() {
    QStringList names;
    const QDir folder(WorkPath(QStringLiteral("data/CSS")));
    for (const QFileInfo& file : folder.entryInfoList(
             {QStringLiteral("*.css")}, QDir::Files | QDir::Readable | QDir::CaseSensitive, QDir::Name))
        names << file.completeBaseName();
    return names;
}

bool HasStyleSheet(const QString& name) {
    return QFileInfo(WorkPath(QStringLiteral("data/CSS/") + name + QStringLiteral(".css"))).isFile();
}
