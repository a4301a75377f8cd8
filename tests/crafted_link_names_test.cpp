// Report links of files whose names hold "::" or an acute accent act on that file and no
// other: a file installed beside them is left byte for byte as it was.
#include "app/Application.h"
#include "app/CommandLinks.h"
#include "base/LinkArgument.h"

#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class CraftedLinkNames : public ::testing::Test {
protected:
    CraftedLinkNames() { Rig.Rig.App->Options.SetUseInstRules(false); }
    // The Mods folder's files and their bytes.
    QMap<QString, QByteArray> Mods() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : InstallRig::FilesBelow(Rig.ModsFolder()))
            files.insert(name, ReadFile(Rig.ModsFolder() + name));
        return files;
    }
    // Shows the file's report as the tree does and returns the href of its Install link.
    QString InstallLinkOf(const QString& path) {
        Rig.Rig.Window.Select(path);
        Rig.Rig.App->ViewCycle();
        Rig.Rig.App->ReportPageLoaded();
        const QString page = QString::fromUtf8(ReadFile(Rig.Rig.ReportFile(QStringLiteral("report.htm"))));
        static const QRegularExpression link(QStringLiteral("class=\"cmd cmd-install\" href=\"([^\"]*)\""));
        return link.match(page).captured(1);
    }
    void Follow(const QString& address) {
        DispatchURL(*Rig.Rig.App, address);
        Rig.Rig.App->ReportPageLoaded();
    }

    InstallRig Rig;
};

struct CraftedCase {
    const char* Name;
    // The installed file beside it, which the crafted name's link must leave alone.
    const char* Victim;
};

const CraftedCase CraftedCases[] = {
    {"victim.package::evil.package", "victim.package"},
    {"a\xC2\xB4"
     "b.package",
     "a'b.package"},
    {"victim.package%3A%3Aevil.package", "victim.package"},
};

TEST_F(CraftedLinkNames, TheLinkOfACraftedNameInstallsThatFileOnly) {
    int seed = 1;
    for (const CraftedCase& c : CraftedCases) {
        SCOPED_TRACE(c.Name);
        const QString victim = Rig.Put(QString::fromUtf8(c.Victim), ChairPackage(seed++));
        Follow(InstallLinkOf(victim));
        const QMap<QString, QByteArray> before = Mods();
        ASSERT_FALSE(before.isEmpty());

        const QByteArray crafted = ChairPackage(seed++);
        const QString path = Rig.Put(QString::fromUtf8(c.Name), crafted);
        const QString link = InstallLinkOf(path);
        EXPECT_EQ(link, QStringLiteral("lumo://Pack/Inst/") + EncodeLinkArgument(path));
        EXPECT_FALSE(link.mid(17).contains(LinkArgumentSeparator)) << link.toStdString();
        Follow(link);
        QMap<QString, QByteArray> after = Mods();
        const QString installed = QStringLiteral("LUMO/") + HashName(crafted) + QStringLiteral(".package");
        EXPECT_EQ(after.take(installed), crafted) << after.keys().join(u' ').toStdString();
        EXPECT_EQ(after, before);

        // The link as pages wrote it before: a plain "::" splits it in two, which no command
        // of one file takes; it is refused and changes nothing.
        if (path.contains(LinkArgumentSeparator)) {
            Follow(QStringLiteral("lumo://Pack/Inst/") + path);
            EXPECT_EQ(Mods().size(), before.size() + 1);
            EXPECT_EQ(Mods().value(before.firstKey()), before.first());
            EXPECT_EQ(Rig.Rig.App->Report.CurrentKind, QStringLiteral("Failure"));
        }
    }
}

} // namespace
