#include "app/PageFile.h"
#include "base/Format.h"
#include "settings/SystemLocale.h"
#include "settings/WorkFolder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

const QByteArray SettingsPage =
    "[$S.Locale|$S.CSS|$S.CASPOverSize|$S.OBJDOverSize|$S.PackOverSize|$S.S3PkOverSize]"
    "[$F.Template|$F.Name|$F.Size|$F.FullName|$F.Path|$S.Blank]{$F.View}<$F.Descr>";

class ViewCycle : public ::testing::Test {
protected:
    ViewCycle() { EXPECT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), SettingsPage)); }

    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // The page's second bracket, the file placeholders.
    static QStringList FileFields(const QString& page) {
        const qsizetype start = page.indexOf(QStringLiteral("]["));
        return page.mid(start + 2, page.indexOf(u']', start + 2) - start - 2).split(u'|');
    }

    ReportRig Rig{ReportTestConfig()};
    QTemporaryDir Dir;
};

TEST_F(ViewCycle, WritesTheReportPageAndSendsTheReportViewThere) {
    const QByteArray package = BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}});
    const QString path = Put(QStringLiteral("Anne's chair.package"), package);
    const QString page = Rig.View(path);
    // A first start takes the locale of the system's language.
    const QString locale = Format(QStringLiteral("0x%.2X"), {LocaleIndexFor(QLocale())});
    EXPECT_TRUE(page.startsWith(u'[' + locale + QStringLiteral("|Default|0|0|0|0]"))) << page.toStdString();
    EXPECT_EQ(
        FileFields(page),
        (QStringList{QStringLiteral("Package"), QStringLiteral("Anne&#39;s chair.package"),
                     QString::number(package.size()), QString(path).replace(u'\'', QStringLiteral("&#39;")),
                     Dir.path(), QStringLiteral("../data/res/blank.png")}));
    EXPECT_TRUE(page.contains(QStringLiteral("{<V 2.0 ")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("0x00000001,\r\n>"))) << page.toStdString();
    const QString reportFile = WorkPath(QStringLiteral("report/report.htm"));
    EXPECT_EQ(Rig.Window.ReportUrl, QUrl::fromLocalFile(reportFile).toString());
    EXPECT_EQ(Rig.Window.PathCaption, QStringLiteral("<img src=\"idx:0\">  ") + Dir.path() +
                                          QStringLiteral("/Anne&#39;s chair.package"));
    EXPECT_EQ(Rig.Window.TabCaption, QFileInfo(Dir.path()).fileName());
    EXPECT_EQ(Rig.Window.PopupCommands, PopupCommandsFor(QStringLiteral("Package")));
    EXPECT_EQ(Rig.App->PageParams[0], path);
    EXPECT_FALSE(Rig.Log().Busy);
    EXPECT_TRUE(Rig.Window.OptionsEnabled);
    EXPECT_EQ(Rig.Log().ObjectsCount, 1);
    // The log is finished with its two statistics lines.
    ASSERT_GE(Rig.LogLines().size(), 3);
    EXPECT_TRUE(Rig.LogLines()[0].contains(path.toHtmlEscaped())) << Rig.LogLines()[0].toStdString();
}

TEST_F(ViewCycle, EmptiesTheReportAndTempFoldersFirst) {
    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("report/old.png"), "old"));
    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("report/keep/inner.png"), "kept"));
    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("temp/0003/x.package"), "old"));
    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("temp/loose.txt"), "old"));
    Rig.View(Put(QStringLiteral("a.package"), BuildPackage({})));
    EXPECT_FALSE(QFile::exists(WorkPath(QStringLiteral("report/old.png"))));
    EXPECT_TRUE(QFile::exists(WorkPath(QStringLiteral("report/keep/inner.png"))));
    EXPECT_TRUE(QDir(WorkPath(QStringLiteral("temp"))).isEmpty());
}

TEST_F(ViewCycle, ShowsTheChosenSizesAndLocale) {
    Rig.App->Options.SetLocaleChoice({5, 2, 1, 4, 0});
    Rig.App->Options.SetCSS(QStringLiteral("Dark"));
    const QString page = Rig.View(Put(QStringLiteral("a.package"), BuildPackage({})));
    EXPECT_TRUE(page.startsWith(QStringLiteral("[0x05|Dark|96|56|256|0]"))) << page.toStdString();
}

TEST_F(ViewCycle, DoesNothingWhileBusy) {
    Rig.Log().Busy = true;
    Rig.Window.Select(Put(QStringLiteral("a.package"), BuildPackage({})));
    Rig.App->ViewCycle();
    EXPECT_FALSE(QFile::exists(WorkPath(QStringLiteral("report/report.htm"))));
    EXPECT_TRUE(Rig.Window.ReportUrl.isEmpty());
}

TEST_F(ViewCycle, TheRootIsShownUnderItsDisplayName) {
    Rig.Window.Selection = {true, true, QString(), QStringLiteral("Computer")};
    Rig.App->PageParams[0] = QStringLiteral("/previous");
    Rig.App->ViewCycle();
    Rig.App->ReportPageLoaded();
    EXPECT_EQ(Rig.App->PageParams[0], QString());
    EXPECT_EQ(Rig.Window.TabCaption, QStringLiteral("Computer"));
    EXPECT_EQ(Rig.Log().FilesCount, 0);
    EXPECT_EQ(Rig.State().CurrentKind, QStringLiteral("Unknown"));
}

TEST_F(ViewCycle, AFolderIsShownWithItsFilesOnlyWhenAskedTo) {
    Put(QStringLiteral("a.package"), BuildPackage({}));
    Rig.State().ShowFolderContents = false;
    QString page = Rig.View(Dir.path());
    EXPECT_EQ(FileFields(page)[0], QStringLiteral("Folder"));
    EXPECT_EQ(FileFields(page)[2], QStringLiteral("0"));
    EXPECT_TRUE(page.contains(QStringLiteral("{<plain folder>}")));
    EXPECT_EQ(Rig.Window.PopupCommands, PopupCommandsFor(QStringLiteral("Folder")));

    // After a command the folder is listed, and the option is off again afterwards.
    Rig.Log().LogStart(QStringLiteral("install"), Dir.path(), LogImageCommand);
    Rig.App->RefreshAfterCommand();
    page = QString::fromUtf8(ReadFile(WorkPath(QStringLiteral("report/report.htm"))));
    EXPECT_EQ(FileFields(page)[0], QStringLiteral("FolderShow"));
    EXPECT_FALSE(Rig.State().ShowFolderContents);
}

TEST_F(ViewCycle, WritesThePageInTheEncodingOfItsTemplate) {
    const QString text = QStringLiteral("Größe: $F.Size");
    QByteArray utf16("\xFF\xFE", 2);
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), utf16));
    Rig.View(Put(QStringLiteral("empty.package"), QByteArray()));
    const QString expected = QStringLiteral("Größe: 0");
    QByteArray written("\xFF\xFE", 2);
    written += QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2);
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("report/report.htm"))), written);

    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), "\xEF\xBB\xBF$F.Size"));
    Rig.View(Put(QStringLiteral("two.package"), "ab"));
    EXPECT_EQ(ReadFile(WorkPath(QStringLiteral("report/report.htm"))), QByteArray("\xEF\xBB\xBF"
                                                                                  "2"));
}

TEST_F(ViewCycle, WithoutItsPageTemplateTheReportIsStillWrittenAndTheErrorLogged) {
    QFile::remove(WorkPath(QStringLiteral("data/common.htm")));
    const QString page = Rig.View(Put(QStringLiteral("a.package"), BuildPackage({})));
    EXPECT_TRUE(page.contains(QStringLiteral("<V 2.0 "))) << page.toStdString();
    EXPECT_EQ(Rig.LogLines().filter(QStringLiteral("uMain::TfrmMain.treeFilesChange")).size(), 1);
}

TEST_F(ViewCycle, AFileThatVanishedShowsTheErrorOfItsView) {
    const QString page = Rig.View(Dir.filePath(QStringLiteral("gone.package")));
    EXPECT_TRUE(page.contains(QStringLiteral("{ERR 0 'uView::ViewByFormat' 'EFOpenError' ")))
        << page.toStdString();
    EXPECT_EQ(FileFields(page)[2], QStringLiteral("0"));
}

TEST_F(ViewCycle, RunningOutOfMemoryOutsideAReportStepIsAnErrorLineAndAnEmptyPage) {
    const QString path =
        Put(QStringLiteral("chair.package"), BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}}));
    Rig.App->FindGameFolders = []() -> TGameFolders { throw std::bad_alloc(); };
    const QString page = Rig.View(path);
    EXPECT_FALSE(page.contains(u'$')) << page.toStdString();
    EXPECT_EQ(Rig.Log().ErrorsCount, 1);
    EXPECT_TRUE(Rig.LogLines().join(u' ').contains(QStringLiteral("EOutOfMemory")))
        << Rig.LogLines().join(u'\n').toStdString();
    EXPECT_FALSE(Rig.Log().Busy);
    EXPECT_EQ(
        Rig.Window.ReportUrl,
        QUrl::fromLocalFile(WorkPath(QStringLiteral("report")) + QStringLiteral("/report.htm")).toString());
}

} // namespace
