#include "settings/LocaleTexts.h"

#include "base/Format.h"
#include "base/TextFile.h"
#include "settings/TrimText.h"
#include "settings/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TLocaleTexts::Load(const QString& fileName) {
    Clear();
    Add(fileName);
}

void TLocaleTexts::Add(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    bool inLocale = false;
    for (const QString& text : SplitLines(DecodeText(file.readAll()))) {
        const QStringView line = TrimControls(text);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inLocale =
                TrimControls(line.sliced(1, line.size() - 2)).compare(u"Locale", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inLocale || equals < 0)
            continue;
        const QString key = TrimControls(line.left(equals)).toString();
        const QString folded = key.toCaseFolded();
        if (key.isEmpty() || FTexts.contains(folded))
            continue;
        FTexts.insert(folded, TrimControls(line.mid(equals + 1)).toString());
        FKeys.append(key);
    }
}

void TLocaleTexts::LoadLocale(int index) {
    const QString fileName = LocaleFileName(index);
    Load(QFileInfo::exists(fileName) ? fileName : LocaleFileName(0));
}

void TLocaleTexts::AddShipped(const QString& shippedFolder, int index) {
    if (shippedFolder.isEmpty())
        return;
    const QDir shipped(shippedFolder);
    Add(shipped.filePath(QStringLiteral("UI/") + QFileInfo(LocaleFileName(index)).fileName()));
    Add(shipped.filePath(QStringLiteral("UI/") + QFileInfo(LocaleFileName(0)).fileName()));
}

QString TLocaleTexts::LocaleText(const QString& key) const {
    const auto found = FTexts.constFind(key.toCaseFolded());
    if (found == FTexts.cend())
        return key;
    QString text = *found;
    return text.replace(u'|', QStringLiteral("\r\n"));
}

bool TLocaleTexts::Contains(const QString& key) const {
    return FTexts.contains(key.toCaseFolded());
}

QString LocaleFileName(int index) {
    return WorkPath(Format(QStringLiteral("UI/0x%.2X.ini"), {index}));
}
