#pragma once

#include "app/TreeSelection.h"

#include <QString>

struct TPopupCommands;

// What the core asks of the main window. The window implements it; tests and the
// command line implement it without any window.
class Shell {
public:
    Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    virtual ~Shell() = default;

    // The operation log panel: its lines as one HTML text and its height in pixels.
    virtual void ShowLogLines(const QString& html, int height) = 0;
    // The counters panel of the status bar.
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetOptionsEnabled(bool enabled) = 0;

    // The two progress bars of the status bar, 0 and 1.
    virtual void SetProgressPosition(int /*bar*/, qint64 /*position*/) {}
    virtual void SetProgressMaximum(int /*bar*/, qint64 /*maximum*/) {}
    // The selection of the content tree that the view cycle reports.
    virtual TTreeSelection TreeSelection() const { return {}; }
    virtual int ActiveTab() const { return 0; }
    // The caption over the tree and the report (HTML), and the active tab's caption.
    virtual void SetPathCaption(const QString& /*html*/) {}
    virtual void SetTabCaption(const QString& /*text*/) {}
    // The popup menu commands that fit the kind of the report shown.
    virtual void ShowPopupCommands(const TPopupCommands& /*commands*/) {}
    // Sends the report view to the page; the window calls the application's
    // ReportPageLoaded when the page has loaded.
    virtual void NavigateReport(const QString& /*url*/) {}
    // Gives the report view the input focus.
    virtual void FocusReport() {}
    // Lets the window handle its pending events, between the files of a long operation.
    virtual void ProcessEvents() {}

    // Asks the user to confirm; false when the user declines.
    virtual bool Confirm(const QString& /*question*/) { return false; }
    // The folder to extract a bundle into, starting the question in startFolder; empty when
    // the user cancels.
    virtual QString AskExtractFolder(const QString& /*startFolder*/) { return {}; }
    // The file to save a package as, proposing the name; empty when the user cancels.
    virtual QString AskPackageFileName(const QString& /*proposedName*/) { return {}; }
    // Shows the CAS part editor on the package until the user closes it.
    virtual void ShowEditor(const QString& /*fileName*/) {}
};
