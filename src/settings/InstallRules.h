#pragma once

#include "settings/SettingsList.h"

#include <QString>
#include <QStringList>

#include <vector>

class TDBPF2Decoder;

// The numbers of one install rule. For CAS parts Flags1 is the part type (-1 any) and
// Flags2 and Flags3 masks of the age and gender and of the category flags; for objects
// all three are masks of the category, build and room flags; for wall and floor
// patterns Flags1 is the pattern type (-1 any) and Flags2 a mask of the sort flags.
// Rules for any other type match on the type alone.
struct TBWFlagsRecord {
    quint32 ResType = 0;
    qint32 Flags1 = 0;
    quint32 Flags2 = 0;
    quint32 Flags3 = 0;
};
using TBWFlagsRecords = std::vector<TBWFlagsRecord>;

// The install rules: which sub-folder of the install target a package goes to, from
// what it holds. The last rule is also the default.
class TInstallRules {
public:
    // Reads the rules list; a missing file gives no rules.
    void LoadInstallRules(const QString& fileName);
    // The folder of the first rule that an entry of the open package matches, trying the
    // entries in index order and the rules in file order, or else the last rule's folder.
    // The folder is relative, with "/" separators and no trailing separator. Raises
    // EInstallRulesError when there are no rules or the folder leaves the install
    // target, and the decoder's error when an entry cannot be decoded.
    QString FindRuleFolder(TDBPF2Decoder& package) const;
    // The rules' folders as FindRuleFolder gives them, each once, in file order; folders
    // it refuses are left out.
    QStringList RuleFolders() const;

    TSiCfgList InstallRules;
    TBWFlagsRecords FlagsRecords;
    // -1 when there are no rules.
    int LastRule = -1;
};

// "data/instrules.txt" in the working folder.
QString InstallRulesFileName();
