#pragma once

#include "app/PopupCommands.h"
#include "app/Shell.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The window's side of the application without a window, for the command line and the
// tests: it keeps what the window would show, and the selection it is given.
class THeadlessShell : public Shell {
public:
    // Selects a path as if it were clicked in the tree.
    void Select(const QString& path);

    void ShowLogLines(const QString& html, int height) override;
    void SetStatusText(const QString& text) override { StatusText = text; }
    void SetOptionsEnabled(bool enabled) override { OptionsEnabled = enabled; }
    void SetProgressPosition(int bar, qint64 position) override;
    void SetProgressMaximum(int bar, qint64 maximum) override;
    TTreeSelection TreeSelection() const override { return Selection; }
    int ActiveTab() const override { return Tab; }
    void SetPathCaption(const QString& html) override { PathCaption = html; }
    void SetTabCaption(const QString& text) override { TabCaption = text; }
    void ShowPopupCommands(const TPopupCommands& commands) override { PopupCommands = commands; }
    void NavigateReport(const QString& url) override { ReportUrl = url; }
    void FocusReport() override { ReportFocused = true; }
    void SelectPath(const QString& path) override { Select(path); }
    void RelistFolder(const QString& folder) override { RelistedFolders << folder; }
    bool Confirm(const QString& question) override {
        Questions << question;
        return ConfirmAnswer;
    }
    void ProcessEvents() override { ++EventsProcessed; }
    bool CancelRequested() const override { return StopWhen && StopWhen(); }
    QString AskExtractFolder(const QString& startFolder) override;
    QString AskPackageFileName(const QString& proposedName) override;
    void ShowEditor(const QString& fileName) override { EditorFiles << fileName; }
    void ReloadOptions() override { ++OptionsReloads; }
    void ShowOptionsPage(int page) override { Places << QStringLiteral("options %1").arg(page); }
    void ShowHelpPage(int context) override { Places << QStringLiteral("help %1").arg(context); }

    TTreeSelection Selection;
    int Tab = 0;
    QString LogHtml;
    int LogHeight = 0;
    QString StatusText;
    bool OptionsEnabled = true;
    std::array<qint64, 2> ProgressPosition{};
    std::array<qint64, 2> ProgressMaximum{};
    QString PathCaption;
    QString TabCaption;
    TPopupCommands PopupCommands;
    QString ReportUrl;
    bool ReportFocused = false;
    int EventsProcessed = 0;
    // Asked between the items of long work: true stops it, as the window's Cancel does.
    // Never, while it is empty.
    std::function<bool()> StopWhen;
    // Answers the questions: the folder itself, or a file in it under the proposed name.
    // While it is empty, every question is cancelled.
    QString SaveFolder;
    int FolderQuestions = 0;
    QString FolderQuestionStart;
    QStringList ProposedNames;
    QStringList EditorFiles;
    // The places the player was taken to, as "options PAGE", "help CONTEXT".
    QStringList Places;
    QStringList RelistedFolders;
    // How often the option pages were told to show the options again.
    int OptionsReloads = 0;
    // The questions asked, each answered with ConfirmAnswer.
    QStringList Questions;
    bool ConfirmAnswer = false;
};
