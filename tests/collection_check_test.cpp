// The collection check as the window runs it, without the window.
#include "app/CommandLinks.h"
#include "app/PopupMenuCommands.h"
#include "base/LinkArgument.h"
#include "settings/WorkFolder.h"

#include "FailingThreadStarts.h"
#include "QtPrinters.h"
#include "ReportRig.h"
#include "TreeFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr quint32 ImageType = 0x00B2D882;

class CollectionCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const QByteArray package = BuildPackage({{ImageType, 0, 1, "a"}});
        ASSERT_TRUE(
            WriteTreeFile(Mods.path(), QStringLiteral("Resource.cfg"), "PackedFile Packages/*.package\n"));
        ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/a.package"), package));
        ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/Anne's copy.package"), package));
        ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/set.sims3pack"), "bundle"));
        Rig.Window.Select(Mods.path());
    }

    QString Page() const {
        return QString::fromUtf8(ReadFile(WorkPath(QStringLiteral("report/report.htm"))));
    }

    ReportRig Rig;
    QTemporaryDir Mods;
};

TEST_F(CollectionCheck, ShowsTheFindingsWithLinksThatSelectTheirFiles) {
    ASSERT_TRUE(DispatchURL(*Rig.App, QStringLiteral("lumo://fldr/Chck/") + Mods.path()));
    EXPECT_TRUE(Rig.Log().Busy);
    Rig.App->ReportPageLoaded();
    EXPECT_FALSE(Rig.Log().Busy);
    EXPECT_EQ(Rig.Window.ProgressMaximum[0], 2);
    EXPECT_GT(Rig.Window.EventsProcessed, 0);
    const QString page = Page();
    const QString copy = Mods.filePath(QStringLiteral("Packages/Anne's copy.package"));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://File/Show/") + EncodeLinkArgument(copy) + u'"'))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(">Packages/Anne&#39;s copy.package</a>")));
    EXPECT_TRUE(page.contains(QStringLiteral("data-kind=\"identical\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("Sims3Pack bundle: the game installs these")));
    EXPECT_FALSE(page.contains(QStringLiteral("$K.")));
    EXPECT_FALSE(page.contains(QStringLiteral("$F.")));

    ASSERT_TRUE(DispatchURL(*Rig.App, QStringLiteral("lumo://file/Show/") + EncodeLinkArgument(copy)));
    EXPECT_EQ(Rig.Window.Selection.Path, copy);
}

TEST_F(CollectionCheck, TheTreeMenuChecksTheFolder) {
    RunPopupCommand(*Rig.App, TPopupCommand::FldrCheck, Mods.path());
    Rig.App->ReportPageLoaded();
    EXPECT_TRUE(Page().contains(QStringLiteral("lumo://File/Show/") +
                                EncodeLinkArgument(Mods.filePath(QStringLiteral("Packages/a.package")))));
    // A link with a control character runs nothing.
    EXPECT_TRUE(DispatchURL(*Rig.App, QStringLiteral("lumo://File/Show/x%00y")));
    EXPECT_EQ(Rig.Window.Selection.Path, Mods.path());
}

// Without reading threads the check still shows every finding, and the log has an error
// line that says why.
TEST_F(CollectionCheck, WithoutThreadsTheCheckShowsItsFindingsAndAnErrorLine) {
    FailingThreadStarts starts;
    ASSERT_TRUE(DispatchURL(*Rig.App, QStringLiteral("lumo://fldr/Chck/") + Mods.path()));
    Rig.App->ReportPageLoaded();
    EXPECT_TRUE(Page().contains(QStringLiteral("data-kind=\"identical\"")));
    EXPECT_EQ(Rig.Log().ErrorsCount, 1);
    EXPECT_EQ(Rig.LogLines().filter(QStringLiteral("EThreadStartError: 2 of ")).size(), 1)
        << Rig.LogLines().join(u'\n').toStdString();
}

} // namespace
