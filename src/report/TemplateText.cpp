#include "report/TemplateText.h"

#include "base/TextFile.h"
#include "report/ReplaceText.h"
#include "settings/SettingsStore.h"

namespace {

const QString LoadPrefix = QStringLiteral("$load");

} // namespace

QString ExpandTemplate(QString value) {
    ReplaceText(value, u"|", u"\r\n  ");
    ReplaceText(value, u"@1", u"  ");
    ReplaceText(value, u"@4", u"@2@2");
    ReplaceText(value, u"@2", u"    ");
    ReplaceText(value, u"@3", u"      ");
    return value;
}

QString LoadTemplateFile(const QString& workFolder, const QString& name) {
    // Settings written on Windows name sub-folders with "\".
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString fileName = workFolder + QStringLiteral("data/") + relative + QStringLiteral(".txt");
    QString text;
    for (const QString& line : SplitLines(ReadTextFile(fileName)))
        text += line + QStringLiteral("\r\n");
    return text;
}

QString GetTemplate(const TSettingsStore& store, const QString& workFolder, const QString& currentKind,
                    const QString& key, const QString& section) {
    const QString value = store.ReadString(section.isEmpty() ? currentKind : section, key, QString());
    if (value.startsWith(LoadPrefix, Qt::CaseInsensitive))
        return LoadTemplateFile(workFolder, value.mid(LoadPrefix.size() + 1));
    return ExpandTemplate(value);
}
