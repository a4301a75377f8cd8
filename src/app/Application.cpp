#include "app/Application.h"

#include "app/GameLocation.h"
#include "app/PageFile.h"
#include "app/PageSettings.h"
#include "app/PopupCommands.h"
#include "app/ReportFolders.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "install/ArchiveLibrary.h"
#include "journal/Journal.h"
#include "report/FileView.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "settings/ApplyLocale.h"
#include "settings/FileKinds.h"
#include "settings/LocaleList.h"
#include "settings/ShippedData.h"
#include "settings/WorkFolder.h"
#include "status/LogTexts.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString ViewSource = QStringLiteral("uMain::TfrmMain.treeFilesChange");

// The page used when "data/common.htm" cannot be read.
const QString PlainPage = QStringLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head>"
                                         "<body>$F.View</body></html>\r\n");

// The library is loaded before the working folder is filled.
QString PrepareStartUp(const QString& workFolder) {
    LoadArchiveLibrary();
    PrepareWorkFolder();
    return workFolder + QStringLiteral("data/config.ini");
}

QString WithoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The selection itself when it is a folder, otherwise the folder that holds it.
QString SelectionFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return WithoutTrailingSeparator(path);
    const qsizetype cut = path.lastIndexOf(u'/');
    return cut < 0 ? QString() : WithoutTrailingSeparator(path.left(cut + 1));
}

QString TabCaption(const QString& folder, const QString& nodeText) {
    const QString last = QFileInfo(folder).fileName();
    if (!last.isEmpty())
        return last;
    return folder.isEmpty() ? nodeText : folder;
}

} // namespace

TApplication::TApplication(Shell& shell, std::chrono::milliseconds lockWait)
    : FindGameFolders([this] { return LocateGameFolders(Options.Values()); }),
      SearchForGame([this] { return SearchGame(GameEnvironment(Options.Values())); }),
      ShippedFolder(ShippedDataFolder()), Window(shell), FWorkLock(lockWait), WorkFolderPath(WorkFolder()),
      SettingsStore(PrepareStartUp(WorkFolderPath)), Options(SettingsStore), OperationLog(shell),
      STBLFinder(DefaultLocale, &DBPF2Decoder),
      FReport(WorkFolderPath, SettingsStore, OperationLog, shell, DBPF2Decoder, S3PackDecoder, STBLFinder,
              InstallRules, Options.Values(), Report, Locale) {
    EmptyTempFolder(WorkFolderPath + QStringLiteral("temp"));
    RecoverJournal();
    Options.Load();
    ApplyLocale(Options.Values().LocaleChoice);
    Report.ShowFolderContents = Options.Values().AutoShowFolders;
    InstallRules.LoadInstallRules(InstallRulesFileName());
}

TApplication::~TApplication() {
    EmptyTempFolder(WorkFolderPath + QStringLiteral("temp"));
}

void TApplication::RecoverJournal() {
    const QString source = QStringLiteral("uMain::RecoverJournal");
    QStringList lines;
    try {
        TJournal(WorkFolderPath).Recover(lines);
    } catch (const Exception& error) {
        for (const QString& line : lines)
            OperationLog.LogNote(source, line.toHtmlEscaped(), LogImageFinished);
        OperationLog.LogError(source, error);
        return;
    }
    for (const QString& line : lines)
        OperationLog.LogNote(source, line.toHtmlEscaped(), LogImageFinished);
}

void TApplication::ViewCycle() {
    const TTreeSelection selection = Window.TreeSelection();
    if (!selection.HasNodes || OperationLog.Busy)
        return;
    // The command this view may follow has stopped: a Cancel now stops the view.
    Window.ForgetCancel();
    QString path = selection.Path;
    OperationLog.LogStart(OperationLog.Texts.rsViewing,
                          path.isEmpty() ? Locale.LocaleText(QStringLiteral("treeFiles.RootName")) : path,
                          LogImageView);
    OperationLog.StartViewCounters();
    OperationLog.ShowCounters();
    Report.DescriptorList.clear();
    const QString reportFolder = WorkFolderPath + QStringLiteral("report");
    EmptyReportFolder(reportFolder);
    EmptyTempFolder(WorkFolderPath + QStringLiteral("temp"));
    Report.RowCounter = 0;
    const int tab = Window.ActiveTab();
    if (tab >= 0 && tab < TabCount)
        PageParams[size_t(tab)] = path;
    Report.AtRoot = path.isEmpty();
    if (path.isEmpty() && selection.HasSelection)
        path = selection.NodeText;
    const QString folder = SelectionFolder(path);
    Window.SetPathCaption(QStringLiteral("<img src=\"idx:0\">  ") + PageText(path));
    Window.SetTabCaption(TabCaption(folder, selection.NodeText));

    TPageFile page;
    try {
        page = TPageFile::Read(WorkFolderPath + QStringLiteral("data/common.htm"));
    } catch (const Exception& error) {
        OperationLog.LogError(ViewSource, error);
        page.Text = PlainPage;
    }
    QString text = page.Text;
    try {
        FillPageSettings(text, Options.Values(), Locale);
        FReport.BeginPage(FindGameFolders());
        FReport.Search = Report.AtRoot ? SearchForGame() : TGameSearchResult();
        FillFilePlaceholders(FReport, text, path, folder, ExtensionOf(path));
        FReport.EndPage();
        FillPlaceholder(text, TPlaceholder::FDescr, Report.DescriptorList);
    } catch (const std::exception&) {
        // Out of memory while the page grows: the log says so and an empty page is shown.
        HandleCurrentException([&](const Exception& error) { OperationLog.LogError(ViewSource, error); });
        FReport.EndPage();
        DBPF2Decoder.ClosePackage();
        S3PackDecoder.Clear();
        text = PlainPage;
        FillPlaceholder(text, TPlaceholder::FView, QString());
    }
    Window.ShowPopupCommands(PopupCommandsFor(Report.CurrentKind));

    const QString pageName = reportFolder + QStringLiteral("/report.htm");
    try {
        page.Write(pageName, text);
    } catch (const std::exception&) {
        HandleCurrentException([&](const Exception& error) { OperationLog.LogError(ViewSource, error); });
    }
    Window.NavigateReport(QUrl::fromLocalFile(pageName).toString());
}

void TApplication::RefreshAfterCommand() {
    OperationLog.LogFinish();
    OperationLog.KeepCommandLog();
    OperationLog.Busy = false;
    Report.ShowFolderContents = true;
    ViewCycle();
    Report.ShowFolderContents = false;
}

void TApplication::ApplyLocale(const TLocaleChoice& choice) {
    try {
        ApplyLocaleChoice(choice, Options, STBLFinder, Locale);
        S3PackDecoder.Language = GameLanguageTag(choice.Locale);
    } catch (const Exception& error) {
        // A settings file that cannot be written keeps the choice for this run only.
        STBLFinder.SetLocale(choice.Locale);
        S3PackDecoder.Language = GameLanguageTag(choice.Locale);
        Locale.LoadLocale(choice.Locale);
        OperationLog.LogError(QStringLiteral("uMain::TfrmMain.ApplyLocale"), error);
    }
    Locale.AddShipped(ShippedFolder, choice.Locale);
    OperationLog.Texts = LoadLogTexts(Locale);
}

void TApplication::ReportPageLoaded() {
    OperationLog.LogFinish();
    Window.SetOptionsEnabled(true);
    OperationLog.Busy = false;
}
