#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

// Reports made with the shipped settings and templates, as a player gets them.
class ShippedReportWords : public ::testing::Test {
protected:
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // The words on the badge of the page's head.
    static QString Badge(const QString& page) {
        static const QRegularExpression badge(
            QStringLiteral("<div class=\"kind-badge\" data-kind=\"[^\"]*\">([^<]*)<"));
        return badge.match(page).captured(1);
    }

    ReportRig Rig;
    QTemporaryDir Dir;
};

TEST_F(ShippedReportWords, TheBadgeNamesTheKindInWordsAndNothingOnTheComputersRoot) {
    FixtureOptions newer;
    newer.MinorVersion = 1;
    const QString sims3 =
        Put(QStringLiteral("chair.package"), BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}}));
    const QString sims4 = Put(QStringLiteral("sims4.package"), BuildPackage({}, newer));

    Rig.State().ShowFolderContents = true;
    EXPECT_EQ(Badge(Rig.View(Dir.path())), QStringLiteral("Folder"));
    EXPECT_EQ(Badge(Rig.View(sims3)), QStringLiteral("Package"));
    const QString other = Rig.View(sims4);
    EXPECT_EQ(Badge(other), QStringLiteral("Another game&#39;s package"));
    EXPECT_FALSE(other.contains(QStringLiteral("lumo://"))) << other.toStdString();

    Rig.Window.Selection = {true, true, QString(), QStringLiteral("Computer")};
    Rig.App->ViewCycle();
    Rig.App->ReportPageLoaded();
    const QString root = QString::fromUtf8(ReadFile(Rig.ReportFile(QStringLiteral("report.htm"))));
    EXPECT_EQ(Badge(root), QString()) << root.left(1500).toStdString();
}

} // namespace
