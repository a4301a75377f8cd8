#include "app/CommandLinks.h"
#include "base/Format.h"
#include "base/LinkArgument.h"
#include "install/CommandLink.h"

#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* Address;
    bool IsLink;
    const char* Kind;
    const char* Verb;
    const char* Argument;
    const char* SecondArgument;
    qsizetype ArgumentCount;
    // The arguments' bytes name no file as they are.
    bool Faulty = false;
};

const ParseCase ParseCases[] = {
    {"lumo://Pack/Inst/%2Fhome%2Fanne%2Fhair.package", true, "Pack", "Inst", "/home/anne/hair.package", "",
     1},
    {"lumo://Pack/Inst//home/anne/hair.package", true, "Pack", "Inst", "/home/anne/hair.package", "", 1},
    {"lumo://pack/Inst//home/anne/my%20hair.package", true, "pack", "Inst", "/home/anne/my hair.package", "",
     1},
    // An acute accent is a character of the name, an apostrophe another.
    {"lumo://Pack/Inst//home/Anne\xC2\xB4s/x.package", true, "Pack", "Inst", "/home/Anne\xC2\xB4s/x.package",
     "", 1},
    {"lumo://Pack/Inst//home/Anne%C2%B4s/x.package", true, "Pack", "Inst", "/home/Anne\xC2\xB4s/x.package",
     "", 1},
    {"lumo://Pack/Inst/%2Fhome%2FAnne%27s%2Fx.package", true, "Pack", "Inst", "/home/Anne's/x.package", "",
     1},
    {"lumo://Pack/Inst//home/%D0%90%D0%BD%D1%8F/%C3%A9t%C3%A9.package", true, "Pack", "Inst",
     "/home/\xD0\x90\xD0\xBD\xD1\x8F/\xC3\xA9t\xC3\xA9.package", "", 1},
    {"lumo://Pack/Inst//home/100%2520+%23.package", true, "Pack", "Inst", "/home/100%20+#.package", "", 1},
    // An encoded "::" is part of the name; only a plain one separates arguments.
    {"lumo://Pack/Inst/%2Fh%2Fvictim.package%3A%3Aevil.package", true, "Pack", "Inst",
     "/h/victim.package::evil.package", "", 1},
    {"lumo://Pack/Inst/%2Fh%2Fvictim.package::evil.package", true, "Pack", "Inst", "/h/victim.package",
     "evil.package", 2},
    {"lumo://S3fl/Extr/Chair.package::%2Fhome%2Fa%20b%2Fset%3A%3Aone.sims3pack", true, "S3fl", "Extr",
     "Chair.package", "/home/a b/set::one.sims3pack", 2},
    {"lumo://S3fl/Extr/Chair.package::/home/a b/set::one.sims3pack", true, "S3fl", "Extr", "Chair.package",
     "/home/a b/set", 3},
    {"lumo://S3fl/Inst/::", true, "S3fl", "Inst", "", "", 2},
    // Bytes that are not UTF-8 would name the file spelt with U+FFFD instead.
    {"lumo://Pack/Inst/%2Ftmp%2Fx%FF.package", true, "Pack", "Inst", "", "", 1, true},
    {"lumo://S3fl/Inst/a.package::%2Ftmp%2Fcaf%E9.sims3pack", true, "S3fl", "Inst", "a.package", "", 2, true},
    {"lumo://Pack/Inst/%2Ftmp%2Fx%EF%BF%BD.package", true, "Pack", "Inst", "/tmp/x\xEF\xBF\xBD.package", "",
     1},
    {"lumo://Fldr", true, "Fldr", "", "", "", 1},
    {"lumo://", true, "", "", "", "", 1},
    {"LUMO://Pack/Inst//home/anne/hair.package", false, "", "", "", "", 0},
    {"file:///home/anne/report/report.htm", false, "", "", "", "", 0},
    {"https://example.org/?lumo://Pack/Inst//home/anne/hair.package", false, "", "", "", "", 0},
};

TEST(CommandLinkTest, ReadsKindVerbAndDecodedArguments) {
    for (const ParseCase& c : ParseCases) {
        SCOPED_TRACE(c.Address);
        const std::optional<TCommandLink> link = ParseCommandLink(QString::fromUtf8(c.Address));
        ASSERT_EQ(link.has_value(), c.IsLink);
        if (!link)
            continue;
        EXPECT_EQ(link->Kind, QString::fromUtf8(c.Kind));
        EXPECT_EQ(link->Verb, QString::fromUtf8(c.Verb));
        EXPECT_EQ(link->Argument, QString::fromUtf8(c.Argument));
        EXPECT_EQ(link->SecondArgument, QString::fromUtf8(c.SecondArgument));
        EXPECT_EQ(link->ArgumentCount, c.ArgumentCount);
        EXPECT_EQ(!link->Fault.isEmpty(), c.Faulty) << link->Fault.toStdString();
        if (c.Faulty) {
            EXPECT_TRUE(link->Fault.contains(QStringLiteral("\\x"))) << link->Fault.toStdString();
        }
    }
}

// Whatever a name holds, its encoded form is letters, digits, "-._~" and escapes, and reads
// back as the same name, also when two are joined.
TEST(CommandLinkTest, EncodedArgumentsReadBackAsTheSameNames) {
    const QString names[] = {
        QStringLiteral("/h/victim.package::evil.package"),
        QStringLiteral("/h/a\u00B4b.package"),
        QStringLiteral("/h/a'b \"c\" <d> & $F.Name.package"),
        QStringLiteral("/h/100%25 #1 ?x=y\\z.package"),
        QStringLiteral("/h/\u0401\u043B\u043A\u0430/\U0001F600.package"),
        QStringLiteral(":::"),
        QString(),
    };
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._~%-]*$"));
    for (const QString& first : names) {
        for (const QString& second : names) {
            SCOPED_TRACE(QString(first + u'|' + second).toStdString());
            const QString link = QStringLiteral("lumo://S3fl/Inst/") + EncodeLinkArgument(first) +
                                 LinkArgumentSeparator + EncodeLinkArgument(second);
            EXPECT_TRUE(plain.match(link.mid(17).remove(LinkArgumentSeparator)).hasMatch())
                << link.toStdString();
            const std::optional<TCommandLink> read = ParseCommandLink(link);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->ArgumentCount, 2);
            EXPECT_EQ(read->Argument, first);
            EXPECT_EQ(read->SecondArgument, second);
        }
    }
}

// The report view runs the links of the report pages on real files.
class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() {
        Rig.Rig.App->Options.SetUseInstRules(false);
        Package = Rig.Put(QStringLiteral("Anne's new hair.package"), ChairPackage(1));
        Bundle = Rig.Put(
            QStringLiteral("Ёлка set.sims3pack"),
            BuildBundle(QStringLiteral("b"), {}, {{QStringLiteral("Chair.package"), ChairPackage(2), {}}}));
        Folder = Rig.Source.filePath(QStringLiteral("a folder"));
        Rig.Put(QStringLiteral("a folder/in a folder.package"), ChairPackage(3));
    }
    // A path as a browser reports it in a link: percent-encoded UTF-8, "/" kept.
    static QString Encoded(const QString& path) {
        return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    }
    // The link with "{P}", "{B}" and "{F}" standing for the package, the bundle and the
    // folder, "{A}" and "{C}" for the package and the bundle as the report page writes them, "{O}" as pages
    // wrote it before: spaces as "%20" and the apostrophe as an acute accent.
    QString Link(const char* address) const {
        QString acute = Package;
        acute.replace(u' ', QStringLiteral("%20")).replace(u'\'', u'\u00B4');
        return QString::fromUtf8(address)
            .replace(QStringLiteral("{P}"), Encoded(Package))
            .replace(QStringLiteral("{B}"), Encoded(Bundle))
            .replace(QStringLiteral("{F}"), Encoded(Folder))
            .replace(QStringLiteral("{A}"), EncodeLinkArgument(Package))
            .replace(QStringLiteral("{C}"), EncodeLinkArgument(Bundle))
            .replace(QStringLiteral("{O}"), acute);
    }
    QStringList InstalledMods() const { return InstallRig::FilesBelow(Rig.ModsFolder()); }

    InstallRig Rig;
    QString Package;
    QString Bundle;
    QString Folder;
};

struct DispatchCase {
    const char* Name;
    const char* Address;
    // Everything is installed before the link runs.
    bool Installed;
    bool Cancels;
    qsizetype InstalledAfter;
    // The report is sent to a page: the view of the selection, or the page of the failure.
    bool Refreshes;
    bool Fails = false;
};

const DispatchCase DispatchCases[] = {
    {"package install", "lumo://Pack/Inst/{P}", false, true, 1, true},
    {"package toggles off", "lumo://Pack/Inst/{P}", true, true, 2, true},
    {"kind and verb in lower case", "lumo://pack/inst/{P}", false, true, 1, true},
    {"path as the page writes it", "lumo://Pack/Inst/{A}", false, true, 1, true},
    {"scheme in capitals", "LUMO://Pack/Inst/{P}", false, false, 0, false},
    {"report page", "file:///tmp/report/report.htm", false, false, 0, false},
    {"unknown verb", "lumo://Pack/Zzzz/{P}", false, true, 0, true, true},
    {"unknown kind", "lumo://Qqqq/Inst/{P}", false, true, 0, true, true},
    {"too short", "lumo://Pa", false, true, 0, true, true},
    {"edit", "lumo://Pack/Edit/{P}", false, true, 0, true},
    {"bundle install", "lumo://S3Pk/Inst/{B}", false, true, 1, true},
    {"bundle uninstall", "lumo://S3Pk/Unis/{B}", true, true, 2, true},
    {"bundle extract", "lumo://S3Pk/Extr/{B}", false, true, 0, true},
    {"packed file install", "lumo://S3fl/Inst/Chair.package::{B}", false, true, 1, true},
    {"packed file toggles off", "lumo://S3FL/INST/chair.package::{B}", true, true, 2, true},
    {"folder install", "lumo://Fldr/Inst/{F}", false, true, 1, true},
    {"folder uninstall", "lumo://Fldr/Unis/{F}", true, true, 2, true},
    {"folder open", "lumo://Fldr/Open/{F}", false, true, 0, true},
    {"archive install", "lumo://Arch/Inst/{F}", false, true, 1, true},
    {"archive uninstall", "lumo://Arch/Unis/{F}", true, true, 2, true},
    {"packed file as the page writes it", "lumo://S3fl/Inst/Chair.package::{C}", false, true, 1, true},
    {"old form of the apostrophe", "lumo://Pack/Inst/{O}", false, true, 0, true, true},
    {"file that is gone", "lumo://Pack/Inst/{P}.gone", false, true, 0, true, true},
    {"relative path", "lumo://Pack/Inst/hair.package", false, true, 0, true, true},
    {"folder for a package", "lumo://Pack/Inst/{F}", false, true, 0, true, true},
    {"package for a folder", "lumo://Fldr/Inst/{P}", false, true, 0, true, true},
    {"package for an archive", "lumo://Arch/Unis/{P}", true, true, 3, true, true},
    {"edit of a folder", "lumo://Pack/Edit/{F}", false, true, 0, true, true},
    {"packed file without its bundle", "lumo://S3fl/Inst/Chair.package", false, true, 0, true, true},
    {"package with a second argument", "lumo://Pack/Inst/{P}::{P}", false, true, 0, true, true},
    {"bundle with a second argument", "lumo://S3Pk/Inst/{B}::x", false, true, 0, true, true},
};

TEST_F(DispatchTest, RunsTheCommandOfEachLink) {
    for (const DispatchCase& c : DispatchCases) {
        SCOPED_TRACE(c.Name);
        QDir(Rig.ModsFolder()).removeRecursively();
        if (c.Installed) {
            for (const char* install :
                 {"lumo://Pack/Inst/{P}", "lumo://S3Pk/Inst/{B}", "lumo://Arch/Inst/{F}"}) {
                DispatchURL(*Rig.Rig.App, Link(install));
                Rig.Rig.App->ReportPageLoaded();
            }
            ASSERT_EQ(InstalledMods().size(), 3);
        }
        Rig.Rig.Window.Select(Rig.Source.path());
        Rig.Rig.Window.ReportUrl.clear();
        Rig.Rig.App->Report.CurrentKind.clear();
        Rig.Rig.Window.EditorFiles.clear();
        Rig.Rig.Window.FolderQuestions = 0;
        Rig.Rig.Window.ReportFocused = false;
        EXPECT_EQ(DispatchURL(*Rig.Rig.App, Link(c.Address)), c.Cancels);
        EXPECT_EQ(InstalledMods().size(), c.InstalledAfter) << InstalledMods().join(u' ').toStdString();
        EXPECT_EQ(!Rig.Rig.Window.ReportUrl.isEmpty(), c.Refreshes);
        EXPECT_EQ(Rig.Rig.App->Report.CurrentKind == QStringLiteral("Failure"), c.Fails);
        EXPECT_EQ(Rig.Rig.Window.EditorFiles,
                  QString::fromLatin1(c.Address).contains(QStringLiteral("Edit")) && !c.Fails
                      ? QStringList{Package}
                      : QStringList{});
        EXPECT_EQ(Rig.Rig.Window.FolderQuestions,
                  QString::fromLatin1(c.Address).contains(QStringLiteral("Extr")) ? 1 : 0);
        EXPECT_EQ(Rig.Rig.Window.ReportFocused, c.Cancels && !c.Fails);
        Rig.Rig.Window.ReportFocused = false;
        Rig.Rig.App->ReportPageLoaded();
    }
}

struct LogStartCase {
    const char* Address;
    QString TLogTexts::*Word;
    // "{p}", "{b}" and "{f}" stand for the package, the bundle and the folder as paths.
    const char* Subject;
};

const LogStartCase LogStartCases[] = {
    {"lumo://Pack/Inst/{P}", &TLogTexts::rsInstOp2, "{p}"},
    {"lumo://Pack/Edit/{P}", &TLogTexts::rsEditing, "Anne's new hair.package"},
    {"lumo://S3Pk/Inst/{B}", &TLogTexts::rsInstOp1, "{b}"},
    {"lumo://S3Pk/Unis/{B}", &TLogTexts::rsInstOp0, "{b}"},
    {"lumo://S3Pk/Extr/{B}", &TLogTexts::rsInstOp3, "{b}"},
    {"lumo://S3fl/Inst/Chair.package::{B}", &TLogTexts::rsInstOp2, "Chair.package"},
    {"lumo://S3fl/Extr/Chair.package::{B}", &TLogTexts::rsInstOp3, "Chair.package"},
    {"lumo://Fldr/Inst/{F}", &TLogTexts::rsInstOp1, "{f}"},
    {"lumo://Arch/Unis/{F}", &TLogTexts::rsInstOp0, "{f}"},
};

// Each link starts the log with its command's word and subject; with no tree to show, the
// command's finished log stays in view.
TEST_F(DispatchTest, EachCommandStartsTheLogWithItsWordAndSubject) {
    const TLogTexts& texts = Rig.Rig.Log().Texts;
    for (const LogStartCase& c : LogStartCases) {
        SCOPED_TRACE(c.Address);
        ASSERT_TRUE(DispatchURL(*Rig.Rig.App, Link(c.Address)));
        const QString subject = QString::fromUtf8(c.Subject)
                                    .replace(QStringLiteral("{p}"), Package)
                                    .replace(QStringLiteral("{b}"), Bundle)
                                    .replace(QStringLiteral("{f}"), Folder);
        EXPECT_EQ(Rig.Rig.LogLines().value(0).trimmed(),
                  texts.*c.Word + QStringLiteral(" \"") + subject + u'"');
    }
}

// With the tree showing nothing, the command's own finished log stays in view: it says
// where the package went and leaves out the resources a command does not count.
TEST_F(DispatchTest, TheCommandsLogSaysWhereThePackageWent) {
    const QString address = QStringLiteral("lumo://Pack/Inst/") + Encoded(Package);
    ASSERT_TRUE(DispatchURL(*Rig.Rig.App, address));
    const QStringList lines = Rig.Rig.LogLines();
    const TLogTexts& texts = Rig.Rig.Log().Texts;
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0].trimmed(), texts.rsInstOp2 + QStringLiteral(" \"") + Package + u'"');
    ASSERT_EQ(InstalledMods().size(), 1);
    EXPECT_EQ(lines[1].trimmed(),
              Package + u' ' +
                  Format(texts.rsWrittenTo, {QString(Rig.ModsFolder() + InstalledMods().front())}));
    EXPECT_EQ(lines[2].trimmed(),
              texts.rsFiles + QStringLiteral(": 1, ") + texts.rsErrors + QStringLiteral(": 0"));
    EXPECT_FALSE(Rig.Rig.Log().Busy);
}

// A link that names no command, or whose path an escaped control character would cut
// short (naming another file), runs nothing and leaves an error line that no refresh clears.
TEST_F(DispatchTest, LinksThatNameNoCommandAreRefusedWithALogLine) {
    const char* const addresses[] = {
        "lumo://",
        "lumo://Pa",
        "lumo://Fldr",
        "lumo://Qqqq/Inst/{P}",
        "lumo://Pack/Zzzz/{P}",
        "lumo://Fldr/Zzzz/{F}",
        "lumo://Pack/Inst/{P}%00.txt",
        "lumo://Pack/Inst/{P}%0A",
        "lumo://S3fl/Inst/Chair.package%00x::{B}",
        "lumo://S3fl/Inst/Chair.package::{B}%00.txt",
    };
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        // The finished log of the view the link is clicked in.
        Rig.Rig.StartLog();
        Rig.Rig.App->ReportPageLoaded();
        Rig.Rig.Window.ReportUrl.clear();
        EXPECT_TRUE(DispatchURL(*Rig.Rig.App, Link(address)));
        EXPECT_TRUE(InstalledMods().isEmpty());
        EXPECT_TRUE(Rig.Rig.Window.ReportUrl.isEmpty());
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
        EXPECT_EQ(Rig.Rig.LogLines().filter(QStringLiteral("ECommandLinkError")).size(), 1)
            << Rig.Rig.LogLines().join(u'\n').toStdString();
        EXPECT_FALSE(Rig.Rig.Log().Busy);
    }
}

// While a view loads or a command runs, a link is cancelled and runs nothing.
TEST_F(DispatchTest, ALinkWhileBusyRunsNothing) {
    Rig.Rig.Window.Select(Package);
    Rig.Rig.App->ViewCycle();
    ASSERT_TRUE(Rig.Rig.Log().Busy);
    for (const char* address : {"lumo://Pack/Inst/{P}", "lumo://Pack/Edit/{P}", "lumo://S3Pk/Inst/{B}"})
        EXPECT_TRUE(DispatchURL(*Rig.Rig.App, Link(address)));
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_TRUE(Rig.Rig.Window.EditorFiles.isEmpty());
    Rig.Rig.App->ReportPageLoaded();
    EXPECT_TRUE(DispatchURL(*Rig.Rig.App, Link("lumo://Pack/Inst/{P}")));
    EXPECT_EQ(InstalledMods().size(), 1);
}

} // namespace
