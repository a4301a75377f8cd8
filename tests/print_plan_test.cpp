/*
 * Checks how a shown path and the print options become a plan, and how the print command begins
 * and ends around that plan in the log. PlanPrint runs over tables of cases, with real files and
 * folders behind the naming cases because the result depends on what exists on disk.
 * StartPrintCommand gives a plan and sets the busy flag, or gives nothing; EndPrintCommand takes
 * the same plan, with an error or null, and clears the flag. No page is drawn here, so the
 * picture's name is checked in the plan and the log and not as a file.
 */
#include "app/PrintCommand.h"
#include "app/PrintPlan.h"

#include "QtPrinters.h"
#include "ReportRig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A folder "Games" holding packages and a bundle, and a folder "Shots" for pictures.
class PrintPlanTest : public ::testing::Test {
protected:
    PrintPlanTest() {
        Games = Root.filePath(QStringLiteral("Games"));
        Shots = Root.filePath(QStringLiteral("Shots"));
        QDir().mkpath(Games);
        QDir().mkpath(Shots);
        // A folder with a dot in its name, to show that a folder's name is shortened like a
        // file's.
        QDir().mkpath(Root.filePath(QStringLiteral("Games/old.mods")));
        for (const char* name : {"shirt.package", "a.b.package", "set.Sims3Pack", ".hidden"}) {
            QFile file(QDir(Games).filePath(QLatin1String(name)));
            // The files stay empty, as only their names and their existence matter. A constructor
            // cannot hold an ASSERT, which returns from its function, so a failure is only
            // recorded here.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // "{G}", "{S}" and "{R}": the folders Games and Shots and the one above them.
    QString Expand(const char* text) const {
        // Text without a placeholder passes through unchanged: "/" stays the root and an empty
        // print folder stays empty.
        return QString::fromUtf8(text)
            .replace(QStringLiteral("{G}"), Games)
            .replace(QStringLiteral("{S}"), Shots)
            .replace(QStringLiteral("{R}"), Root.path());
    }

    QTemporaryDir Root;
    QString Games;
    QString Shots;
};

// Shown, PrintTo and Picture are written with the placeholders of Expand; Picture is the full path
// expected.
struct NamingCase {
    const char* Name;
    const char* Shown;
    bool PrintToCurrentDir;
    const char* PrintTo;
    const char* Picture;
};

// The name is cut at its last dot, so a.b.package gives a.b.jpg, and .hidden, with nothing left
// before the dot, falls back to report.jpg. A folder gets its picture inside itself. PrintTo
// counts only when PrintToCurrentDir is off and the path is an existing folder; otherwise the
// picture goes next to the item.
const NamingCase NamingCases[] = {
    {"package next to itself", "{G}/shirt.package", true, "", "{G}/shirt.jpg"},
    {"folder into itself, by its name", "{G}", true, "", "{G}/Games.jpg"},
    {"folder with a trailing separator", "{G}/", true, "", "{G}/Games.jpg"},
    {"only the last extension goes", "{G}/a.b.package", true, "", "{G}/a.b.jpg"},
    {"a folder's name loses its extension too", "{G}/old.mods", true, "", "{G}/old.mods/old.jpg"},
    {"bundle", "{G}/set.Sims3Pack", true, "", "{G}/set.jpg"},
    {"the print folder when printing next to the item is off", "{G}/shirt.package", false, "{S}",
     "{S}/shirt.jpg"},
    {"a folder into the print folder", "{G}", false, "{S}", "{S}/Games.jpg"},
    {"the print folder is not used while the box is on", "{G}/shirt.package", true, "{S}", "{G}/shirt.jpg"},
    {"a missing print folder: next to the item", "{G}/shirt.package", false, "{R}/nowhere", "{G}/shirt.jpg"},
    {"an empty print folder: next to the item", "{G}/shirt.package", false, "", "{G}/shirt.jpg"},
    {"a file as print folder: next to the item", "{G}/shirt.package", false, "{G}/set.Sims3Pack",
     "{G}/shirt.jpg"},
    {"no name of its own", "/", true, "", "/report.jpg"},
    {"a name that is all extension", "{G}/.hidden", true, "", "{G}/report.jpg"},
};

TEST_F(PrintPlanTest, ThePictureIsNamedAfterTheItemAndPlacedByTheOptions) {
    for (const NamingCase& c : NamingCases) {
        SCOPED_TRACE(c.Name);
        TPrintOptions options;
        options.PrintToCurrentDir = c.PrintToCurrentDir;
        options.PrintTo = Expand(c.PrintTo);
        // Only the expected side is cleaned, so the plan has to deliver a clean path by itself:
        // "{G}/" must give Games/Games.jpg without a doubled separator.
        EXPECT_EQ(PlanPrint(Expand(c.Shown), options).FileName, QDir::cleanPath(Expand(c.Picture)));
    }
}

struct SizeCase {
    int Width, Height, MarginL, MarginR, MarginT, MarginB;
    QSize Page;
    QRect Picture;
    bool Printable;
};

// The page is the picture plus its margins: 800 + 10 + 20 = 830 wide and 600 + 30 + 40 = 670 high,
// with the picture at (10, 30). Negative margins count as 0, so -5 and 7 around a width of 100
// give 107. A zero or negative size goes into the plan as it is and is turned down by
// IsPrintableSize. The limit applies to the page: a picture of the largest side fits, but one more
// pixel of margin does not.
const SizeCase SizeCases[] = {
    {800, 600, 0, 0, 0, 0, {800, 600}, {0, 0, 800, 600}, true},
    {800, 600, 10, 20, 30, 40, {830, 670}, {10, 30, 800, 600}, true},
    {100, 50, -5, 7, -1, 0, {107, 50}, {0, 0, 100, 50}, true},
    {0, 600, 0, 0, 0, 0, {0, 600}, {0, 0, 0, 600}, false},
    {800, -20, 0, 0, 0, 0, {800, -20}, {0, 0, 800, -20}, false},
    {LargestPrintSide, 10, 0, 0, 0, 0, {LargestPrintSide, 10}, {0, 0, LargestPrintSide, 10}, true},
    {LargestPrintSide, 10, 1, 0, 0, 0, {LargestPrintSide + 1, 10}, {1, 0, LargestPrintSide, 10}, false},
};

TEST_F(PrintPlanTest, ThePageIsThePictureWithItsMargins) {
    for (const SizeCase& c : SizeCases) {
        // These cases have no names, so a failure is traced by its numbers.
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " margins " << c.MarginL << ","
                                        << c.MarginR << "," << c.MarginT << "," << c.MarginB);
        TPrintOptions options;
        options.Width = c.Width;
        options.Height = c.Height;
        options.MarginL = c.MarginL;
        options.MarginR = c.MarginR;
        options.MarginT = c.MarginT;
        options.MarginB = c.MarginB;
        // Any existing path would do here, because only the sizes of the plan are compared.
        const TPrintPlan plan = PlanPrint(Games, options);
        EXPECT_EQ(plan.PageSize, c.Page);
        EXPECT_EQ(plan.Picture, c.Picture);
        EXPECT_EQ(IsPrintableSize(plan), c.Printable);
    }
}

// The command's two ends in the operation log of the application without its window.
class PrintCommandTest : public ::testing::Test {
protected:
    QString Shown() const { return Rig.Work.DataHome(); }
    ReportRig Rig;
};

TEST_F(PrintCommandTest, TheLogNamesThePictureWritten) {
    // Without options the defaults apply, which is where the 800 by 600 page below comes from.
    const std::optional<TPrintPlan> plan = StartPrintCommand(*Rig.App, Shown());
    ASSERT_TRUE(plan);
    EXPECT_TRUE(Rig.Log().Busy);
    EXPECT_EQ(plan->PageSize, QSize(800, 600));
    // A null error means success, and the picture is then counted as one file.
    EndPrintCommand(*Rig.App, Shown(), *plan, nullptr);
    EXPECT_FALSE(Rig.Log().Busy);
    EXPECT_EQ(Rig.Log().FilesCount, 1);
    EXPECT_TRUE(Rig.LogLines().join(u'\n').contains(plan->FileName))
        << Rig.LogLines().join(u'\n').toStdString();
}

TEST_F(PrintCommandTest, AFailureIsLoggedAsAnError) {
    const std::optional<TPrintPlan> plan = StartPrintCommand(*Rig.App, Shown());
    ASSERT_TRUE(plan);
    // Both the class name and the message must reach the log, so the error is passed as an object
    // and not as text.
    const EPrintError error(QStringLiteral("The page was not drawn"));
    EndPrintCommand(*Rig.App, Shown(), *plan, &error);
    EXPECT_FALSE(Rig.Log().Busy);
    EXPECT_EQ(Rig.Log().ErrorsCount, 1);
    const QString log = Rig.LogLines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("EPrintError"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The page was not drawn"))) << log.toStdString();
}

TEST_F(PrintCommandTest, NothingStartsWhileBusyOrWithNothingShown) {
    // The empty path is tried while the log is still free and the busy state with a valid path, so
    // each refusal has one cause. Neither may write a line to the log.
    EXPECT_FALSE(StartPrintCommand(*Rig.App, QString()));
    Rig.Log().Busy = true;
    EXPECT_FALSE(StartPrintCommand(*Rig.App, Shown()));
    EXPECT_TRUE(Rig.LogLines().isEmpty());
}

TEST_F(PrintCommandTest, ASizeThatCannotBePrintedIsAnErrorAndEndsTheCommand) {
    TPrintOptions options;
    // A width of 0 with no margins set here gives a page that is not printable. Unlike a refusal,
    // this is logged as an error, and StartPrintCommand clears the busy flag itself, so there is
    // no plan to pass to EndPrintCommand.
    options.Width = 0;
    EXPECT_FALSE(StartPrintCommand(*Rig.App, Shown(), options));
    EXPECT_FALSE(Rig.Log().Busy);
    EXPECT_EQ(Rig.Log().ErrorsCount, 1);
    EXPECT_TRUE(Rig.LogLines().join(u'\n').contains(QStringLiteral("EPrintError")));
}

} // namespace
