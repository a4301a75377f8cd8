#pragma once

#include "app/TreeSelection.h"
#include "install/InstallQuestions.h"
#include "status/LogView.h"
#include "status/ProgressView.h"

#include <QString>

struct TPopupCommands;

// What the application asks of the main window: the views and questions the layers below
// declare, with the tree, the tabs and the report view. The window implements it; tests
// and the command line implement it without any window.
class Shell : public TLogView, public TProgressView, public TInstallQuestions {
public:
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
    // Selects the path in the tree, as the links of a collection check ask.
    virtual void SelectPath(const QString& /*path*/) {}
    // Lists the folder in the tree again when it shows its contents, without a view.
    virtual void RelistFolder(const QString& /*folder*/) {}
    // Asks the user to confirm; false when the user declines.
    virtual bool Confirm(const QString& /*question*/) { return false; }
    // A command changed the options: the option pages show them as they are now.
    virtual void ReloadOptions() {}
    // Take the player to a place of the window: a page of the options, the help page of a
    // help context.
    virtual void ShowOptionsPage(int /*page*/) {}
    virtual void ShowHelpPage(int /*context*/) {}
};
