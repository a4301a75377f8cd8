#include "settings/InstallRules.h"

#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "resources/BuildCatalog.h"
#include "resources/CasPart.h"
#include "resources/ObjectDefinition.h"
#include "settings/IntegerText.h"
#include "settings/SettingsErrors.h"
#include "settings/SplitQuoted.h"
#include "settings/WorkFolder.h"

#include <QDir>

namespace {

bool Holds(quint32 field, quint32 mask) {
    return (field & mask) == mask;
}

bool IsAnyOrEqual(qint32 rule, quint32 value) {
    return rule == -1 || quint32(rule) == value;
}

bool Matches(const TBWFlagsRecord& rule, const TDBPF2ItemDecoder* decoder) {
    if (const auto* casp = dynamic_cast<const TDBPF2CASP*>(decoder))
        return IsAnyOrEqual(rule.Flags1, casp->FPartType) && Holds(casp->FAgeGenderFlags, rule.Flags2) &&
               Holds(casp->FCategoryFlags, rule.Flags3);
    if (const auto* objd = dynamic_cast<const TDBPF2OBJD*>(decoder))
        return Holds(objd->FCategoryFlags, quint32(rule.Flags1)) && Holds(objd->FBuildFlags, rule.Flags2) &&
               Holds(objd->FRoomFlags, rule.Flags3);
    if (const auto* cwal = dynamic_cast<const TDBPF2CWAL*>(decoder))
        return IsAnyOrEqual(rule.Flags1, cwal->FPatternType) && Holds(cwal->FSortFlags, rule.Flags2);
    return true;
}

// Decodes the entry when the rules look into its type; nullptr for any other type.
TDBPF2ItemDecoder* DecodeForRules(TDBPF2Decoder& package, int index) {
    const quint32 type = package.Item(index).Type;
    if (TDBPF2CASP::IsType(type))
        return package.DecodeAs<TDBPF2CASP>(index);
    if (TDBPF2OBJD::IsType(type))
        return package.DecodeAs<TDBPF2OBJD>(index);
    if (TDBPF2CWAL::IsType(type))
        return package.DecodeAs<TDBPF2CWAL>(index);
    return nullptr;
}

// The index of the first rule that the entry matches, or -1.
int MatchingRule(const TBWFlagsRecords& rules, TDBPF2Decoder& package, int index) {
    const TEntryRelease release(package, index);
    const TDBPF2ItemDecoder* decoder = DecodeForRules(package, index);
    for (int i = 0; i < int(rules.size()); ++i)
        if (rules[i].ResType == package.Item(index).Type && Matches(rules[i], decoder))
            return i;
    return -1;
}

// The rule's folder with "/" separators and no trailing one; a folder that would leave
// the install target is refused.
QString RuleFolder(const QString& value) {
    QString folder = value;
    folder.replace(u'\\', u'/');
    while (folder.endsWith(u'/'))
        folder.chop(1);
    if (QDir::isAbsolutePath(folder) || folder.split(u'/').contains(QStringLiteral("..")))
        throw EInstallRulesError(
            QStringLiteral("The install rule folder \"%1\" is not a folder inside the install target")
                .arg(value));
    return folder;
}

} // namespace

void TInstallRules::LoadInstallRules(const QString& fileName) {
    InstallRules.LoadFromFile(fileName);
    FlagsRecords.assign(InstallRules.EntryCount(), TBWFlagsRecord());
    LastRule = InstallRules.EntryCount() - 1;
    QStringList values;
    for (int i = 0; i < InstallRules.EntryCount(); ++i) {
        SplitQuoted(InstallRules.EntryName(i), values);
        const auto number = [&values](int n) { return ParseInteger(values.value(n)).value_or(0); };
        FlagsRecords[i] = {quint32(number(0)), number(1), quint32(number(2)), quint32(number(3))};
    }
}

QString TInstallRules::FindRuleFolder(TDBPF2Decoder& package) const {
    if (LastRule < 0)
        throw EInstallRulesError(
            QStringLiteral("There are no install rules in \"%1\", so no folder can be chosen for the package")
                .arg(InstallRules.Meta.FileName));
    int rule = -1;
    for (int i = 0; i < package.Count() && rule < 0; ++i)
        if (package.Item(i).IsUsable())
            rule = MatchingRule(FlagsRecords, package, i);
    return RuleFolder(InstallRules.EntryValue(rule < 0 ? LastRule : rule));
}

QStringList TInstallRules::RuleFolders() const {
    QStringList folders;
    for (int i = 0; i < InstallRules.EntryCount(); ++i) {
        try {
            const QString folder = RuleFolder(InstallRules.EntryValue(i));
            if (!folders.contains(folder))
                folders << folder;
        } catch (const EInstallRulesError&) {
            // Installs through this rule fail and say why; it reaches no folder.
        }
    }
    return folders;
}

QString InstallRulesFileName() {
    return WorkPath(QStringLiteral("data/instrules.txt"));
}
