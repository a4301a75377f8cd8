// A command that is refused or stopped by an error is a command of the log of its own, with
// the error counted, and the report shows what to do about it: for a Mods folder that is not
// set up, the links that set it up or install into the user folder's Mods instead.
#include "app/PopupMenuCommands.h"
#include "app/WindowLinks.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/LinkArgument.h"
#include "install/ModsFolder.h"
#include "journal/JournalErrors.h"
#include "report/FailurePage.h"
#include "report/PageText.h"
#include "report/ReportContext.h"

#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString PlainText(const QString& html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return QString(html).remove(tags).trimmed();
}

class CommandFailure : public ::testing::Test {
protected:
    CommandFailure() {
        Package = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
        Folder = Rig.Source.path();
        // A player of an earlier first start installs into the install folder's Mods, which has no
        // Resource.cfg at its root; the user folder's Mods is not made yet.
        App().Options.SetModsDir(TModsTarget::Game, {});
        EXPECT_TRUE(QDir().mkpath(Rig.GameFolder() + QStringLiteral("Mods/Packages")));
        EXPECT_TRUE(QDir(DocsMods()).removeRecursively());
    }
    TApplication& App() { return *Rig.Rig.App; }
    THeadlessShell& Window() { return Rig.Rig.Window; }
    // Selects the path and shows its view, as the tree does.
    void Show(const QString& path) {
        Window().Select(path);
        App().ViewCycle();
        App().ReportPageLoaded();
    }
    // Follows a link as the window does and lets the page it shows load.
    void Follow(const QString& address) {
        DispatchWindowLink(App(), address);
        App().ReportPageLoaded();
    }
    QString Page() const {
        return QString::fromUtf8(ReadFile(Rig.Rig.ReportFile(QStringLiteral("report.htm"))));
    }
    QString Link(const QString& kind, const QString& path) const {
        return QStringLiteral("lumo://") + kind + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    }
    // The page's link that begins so.
    QString PageLink(const QString& start) const {
        const QRegularExpression link(QStringLiteral("href=\"(") + QRegularExpression::escape(start) +
                                      QStringLiteral("[^\"]*)\""));
        return link.match(Page()).captured(1);
    }
    // The lines of the last command, kept above the page that follows, as plain text.
    QStringList CommandLines() const {
        QStringList lines;
        for (const QString& line : Rig.Rig.App->OperationLog.KeptLines())
            if (!PlainText(line).isEmpty())
                lines << PlainText(line);
        return lines;
    }
    QString Counters(int files, int errors) const {
        const TLogTexts& texts = Rig.Rig.App->OperationLog.Texts;
        return texts.rsFiles + QStringLiteral(": ") + QString::number(files) + QStringLiteral(", ") +
               texts.rsErrors + QStringLiteral(": ") + QString::number(errors);
    }
    QString DocsMods() const { return Rig.DocsFolder() + QStringLiteral("Mods/"); }

    InstallRig Rig;
    QString Package;
    QString Folder;
};

struct EntryCase {
    const char* Name;
    std::function<void()> Run;
    QString TLogTexts::*Word;
    bool OnFolder;
};

// Every way into an install meets the Mods folder that is not set up the same way: the log's
// own block (its start line, the error, the counters) and the page of what to do.
TEST_F(CommandFailure, AnInstallIntoAModsFolderNotSetUpShowsWhatToDo) {
    const EntryCase cases[] = {
        {"the package's link", [this] { Follow(Link(QStringLiteral("Pack/Inst/"), Package)); },
         &TLogTexts::rsInstOp2, false},
        {"the folder's link", [this] { Follow(Link(QStringLiteral("Fldr/Inst/"), Folder)); },
         &TLogTexts::rsInstOp1, true},
        {"the tree's menu on the package",
         [this] {
             RunWindowPopupCommand(App(), TPopupCommand::PackInst, Package);
             App().ReportPageLoaded();
         },
         &TLogTexts::rsInstOp1, false},
        {"the tree's menu on the folder",
         [this] {
             RunWindowPopupCommand(App(), TPopupCommand::FldrInst, Folder);
             App().ReportPageLoaded();
         },
         &TLogTexts::rsInstOp1, true},
    };
    const QString mods = Rig.GameFolder() + QStringLiteral("Mods/");
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString subject = c.OnFolder ? Folder : Package;
        Show(subject);
        c.Run();
        const QStringList lines = CommandLines();
        ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines[0], App().OperationLog.Texts.*c.Word + QStringLiteral(" \"") + subject + u'"');
        EXPECT_TRUE(lines[1].contains(QStringLiteral("EModsFolderNotSetUp"))) << lines[1].toStdString();
        EXPECT_EQ(lines[2], QStringLiteral("Files: 0, Errors: 1"));
        EXPECT_EQ(Window().StatusText, Counters(0, 1));

        const QString page = Page();
        EXPECT_TRUE(page.contains(QStringLiteral("data-kind=\"Failure\""))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("<code>") + mods + QStringLiteral("</code>")));
        EXPECT_TRUE(page.contains(QStringLiteral("data-missing=\"ModsLacksResourceCfg\"")))
            << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("data-missing=\"ModsLacksFolder\"")));
        EXPECT_EQ(PageLink(QStringLiteral("lumo://Mods/Make/")),
                  QStringLiteral("lumo://Mods/Make/") + EncodeLinkArgument(mods));
        EXPECT_EQ(PageLink(QStringLiteral("lumo://Mods/Docs/")), QStringLiteral("lumo://Mods/Docs/"));
        EXPECT_TRUE(page.contains(DocsMods()));
        EXPECT_FALSE(page.contains(QStringLiteral("$P."))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("Report.")));
        EXPECT_TRUE(InstallRig::FilesBelow(Rig.ModsFolder()).isEmpty());
    }
}

// The user folder's link makes its Mods the install target and stores it; an install there
// meets that folder not set up yet, and offers only to set it up; once set up, the install goes
// through.
TEST_F(CommandFailure, TheUserFolderAndSetUpLinksLeadToAnInstallTheGameLoads) {
    Show(Package);
    const QString install = Link(QStringLiteral("Pack/Inst/"), Package);
    Follow(install);
    Follow(PageLink(QStringLiteral("lumo://Mods/Docs/")));
    EXPECT_EQ(App().Options.Values().ModsTarget, TModsTarget::Docs);
    EXPECT_TRUE(ReadFile(Rig.Rig.Work.DataHome() + QStringLiteral("/Brackwater/Tarnwick/data/config.ini"))
                    .contains("ModsDir=\"docs\""));
    EXPECT_EQ(Window().OptionsReloads, 1);
    const QStringList chosen = CommandLines();
    ASSERT_EQ(chosen.size(), 3) << chosen.join(u'\n').toStdString();
    EXPECT_EQ(chosen[0], App().Locale.LocaleText(QStringLiteral("rsTargetOp")) + QStringLiteral(" \"") +
                             DocsMods() + QStringLiteral("Packages/\""));
    EXPECT_EQ(chosen[1], DocsMods() + QStringLiteral("Packages/ ") +
                             App().Locale.LocaleText(QStringLiteral("rsTargetSet")));
    EXPECT_EQ(App().Report.CurrentKind, QStringLiteral("Package"));

    Follow(install);
    EXPECT_EQ(App().Report.CurrentKind, QStringLiteral("Failure"));
    EXPECT_TRUE(PageLink(QStringLiteral("lumo://Mods/Docs/")).isEmpty()) << "the target is the user folder";
    EXPECT_TRUE(Page().contains(QStringLiteral("data-missing=\"ModsLacksFolder\"")));
    const QString setUp = PageLink(QStringLiteral("lumo://Mods/Make/"));
    EXPECT_EQ(setUp, QStringLiteral("lumo://Mods/Make/") + EncodeLinkArgument(DocsMods()));

    Follow(setUp);
    EXPECT_EQ(ReadFile(DocsMods() + QStringLiteral("Resource.cfg")), StandardResourceCfg());
    Follow(install);
    EXPECT_EQ(App().Report.CurrentKind, QStringLiteral("Package"));
    EXPECT_EQ(InstallRig::FilesBelow(DocsMods() + QStringLiteral("Packages")).size(), 1);
    EXPECT_EQ(CommandLines().last(), QStringLiteral("Files: 1, Errors: 0"));
}

// A link that names no command, or a view link whose path a control character would cut, is a
// failed command of its own too, and its page says so in the player's words.
TEST_F(CommandFailure, ALinkThatCannotRunShowsTheGenericPage) {
    const QString unknown = Link(QStringLiteral("Pack/Zzzz/"), Package);
    const QString cut = QStringLiteral("lumo://File/Show/") + Package + QStringLiteral("%00.txt");
    for (const QString& address : {unknown, cut}) {
        SCOPED_TRACE(address.toStdString());
        Show(Package);
        Follow(address);
        const QStringList lines = CommandLines();
        ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines[0], App().Locale.LocaleText(QStringLiteral("rsLinkOp")) + QStringLiteral(" \"") +
                                address + u'"');
        EXPECT_TRUE(lines[1].contains(QStringLiteral("ECommandLinkError")));
        EXPECT_EQ(Window().StatusText, Counters(0, 1));
        const QString page = Page();
        EXPECT_TRUE(page.contains(QStringLiteral("data-error=\"ECommandLinkError\"")));
        EXPECT_TRUE(page.contains(App().Locale.LocaleText(QStringLiteral("Report.FailureLink"))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("<code>") + PagePath(address) + QStringLiteral("</code>")));
    }
}

struct CauseCase {
    const char* Name;
    std::function<std::unique_ptr<Exception>()> Error;
    // The cause in the locale's words, and the file the page names ("{P}": the subject).
    std::function<QString(const TLocaleTexts&)> Cause;
    const char* File;
};

// The error in the player's language: the word of its class, the log's words of a failed file
// step, or the word for any other error; the file it concerns; its class and message as details.
TEST_F(CommandFailure, ThePageSaysTheErrorInThePlayersWords) {
    const auto word = [](const char* name) {
        return [name](const TLocaleTexts& locale) {
            return locale.LocaleText(QStringLiteral("Report.") + QLatin1String(name));
        };
    };
    const CauseCase cases[] = {
        {"a link", [] { return std::make_unique<ECommandLinkError>(QStringLiteral("no command")); },
         word("FailureLink"), "{P}"},
        {"the journal", [] { return std::make_unique<EJournalError>(QStringLiteral("cannot be written")); },
         word("FailureJournal"), "{P}"},
        {"memory", [] { return std::make_unique<EOutOfMemory>(QStringLiteral("Out of memory")); },
         word("FailureMemory"), "{P}"},
        {"a file step",
         [] {
             return std::make_unique<EFCreateError>(TFileFault{
                 TFileStep::Create, QStringLiteral("/mods/a.package"), QStringLiteral("No space left")});
         },
         [](const TLocaleTexts& locale) {
             return Format(locale.LocaleText(QStringLiteral("rsEFileCreate")),
                           {QStringLiteral("/mods/a.package"), QStringLiteral("No space left")});
         },
         "/mods/a.package"},
        {"any other", [] { return std::make_unique<EInstallForeignFileError>(QStringLiteral("not ours")); },
         word("FailureOther"), "{P}"},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<Exception> error = c.Error();
        TReportContext& context = Rig.Rig.Context();
        context.BeginPage({});
        QString page = QStringLiteral("$F.View");
        ViewAsFailure(context, page, {QStringLiteral("Installing"), Package, QString()}, *error);
        context.EndPage();
        EXPECT_TRUE(page.contains(QStringLiteral("data-error=\"") + error->ClassName() + u'"'));
        const QString file = QString::fromLatin1(c.File).replace(QStringLiteral("{P}"), Package);
        EXPECT_TRUE(page.contains(QStringLiteral("<code>") + file + QStringLiteral("</code>")))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral(": ") + PageText(error->Message())));
        const QString cause = c.Cause(App().Locale);
        EXPECT_FALSE(cause.startsWith(QStringLiteral("Report.")));
        EXPECT_TRUE(page.contains(QStringLiteral("<p class=\"failure-cause\">") + PageText(cause) +
                                  QStringLiteral("</p>")))
            << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("$P.")));
    }
}

} // namespace
