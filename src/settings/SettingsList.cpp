#include "settings/SettingsList.h"

#include "base/Format.h"
#include "base/TextFile.h"
#include "settings/SettingsErrors.h"
#include "settings/SplitQuoted.h"
#include "settings/TrimText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

void TSiCfgList::LoadFromFile(const QString& fileName) {
    Meta.FileName = QFileInfo(fileName).fileName();
    FItems.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : SplitLines(DecodeText(file.readAll())))
        ParseLine(line);
}

void TSiCfgList::ParseLine(const QString& line) {
    const QStringView trimmed = TrimControls(line);
    if (trimmed.isEmpty() || trimmed.startsWith(u';'))
        return;
    QStringList values;
    SplitQuoted(line, values);
    if (values[0].contains(QStringLiteral("$meta"), Qt::CaseInsensitive)) {
        Meta.Title = values.value(1);
        Meta.Option = values.value(2);
        Meta.Version = values.value(3);
        Meta.Extra.clear();
        for (qsizetype i = 4; i < values.size(); ++i)
            Meta.Extra += u'"' + values[i] + QStringLiteral("\" ");
        return;
    }
    AddEntry(values[0], values.value(1));
}

namespace {

bool Unholdable(QChar c) {
    return c == u'"' || c == u'\r' || c == u'\n';
}

} // namespace

bool TSiCfgList::CanHold(const QString& text) {
    return std::none_of(text.begin(), text.end(), Unholdable);
}

QString TSiCfgList::Holdable(QString text) {
    text.removeIf(Unholdable);
    return text;
}

void TSiCfgList::AddEntry(const QString& name, const QString& value) {
    FItems << name << value;
}

QString TSiCfgList::EntryLine(const QString& name, const QString& value) {
    return Format(QStringLiteral("\"%s\" \"%s\""), {name, value});
}

QString TSiCfgList::EntryLines() const {
    QString text;
    for (int i = 0; i < EntryCount(); ++i) {
        if (!CanHold(EntryName(i)) || !CanHold(EntryValue(i)))
            throw ESiCfgListError(
                QStringLiteral(
                    "Entry %1 (\"%2\") holds a double quote or a line break, which a settings list "
                    "cannot keep")
                    .arg(i + 1)
                    .arg(EntryName(i)));
        text += EntryLine(EntryName(i), EntryValue(i)) + u'\n';
    }
    return text;
}

void TSiCfgList::SaveToFile(const QString& fileName) const {
    const QString metaLine = Format(QStringLiteral("$meta \"%s\" \"%s\" \"%s\" %s"),
                                    {Meta.Title, Meta.Option, Meta.Version, Meta.Extra});
    WriteTextFile(fileName, metaLine + u'\n' + EntryLines());
}
