#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAction;
class QPushButton;
class QStatusBar;
class QWidget;
class TLocaleTexts;
class TProgressView;

// The window while long work lets it handle its events: the controls and keys that would
// start other work are disabled while the events run (the work's own calls between them
// find them as they were), a Cancel button ("btnCancel") shows in the status bar and
// Escape does the same; the window can still be moved, resized and scrolled. Closing it
// asks the work to stop and closes once the work has returned.
class TBusyState : public QObject {
    Q_OBJECT

public:
    // blocked: the controls that start work. The work's pace starts anew whenever the
    // window waits for events.
    TBusyState(QWidget& window, QStatusBar& bar, const QList<QWidget*>& blocked, TProgressView& work);

    void ApplyTexts(const TLocaleTexts& locale);

    // Handles the window's pending events in the busy state, which ends once the work has
    // returned to the window's event loop.
    void ProcessEvents();
    bool IsBusy() const { return FBusy; }
    bool CancelRequested() const { return FCancel; }
    // Drops a request to stop, unless the window waits to close.
    void ForgetCancel();
    // True when the close has to wait: the work is asked to stop and the window closes
    // once it has returned.
    bool HoldClose();

public Q_SLOTS:
    void Cancel();

private:
    void Enter();
    void LeaveWhenReturned();
    // Disables the blocked controls and the window's keys, and enables them again with the
    // focus back where it was.
    void BlockInput();
    void UnblockInput();

    QWidget& FWindow;
    QList<QWidget*> FBlocked;
    // What BlockInput disabled, and the focus before and after.
    QList<QPointer<QWidget>> FDisabled;
    QList<QPointer<QAction>> FDisabledActions;
    QPointer<QWidget> FFocus;
    QPointer<QWidget> FMovedFocus;
    QPushButton* btnCancel = nullptr;
    QAction* FEscape = nullptr;
    QTimer FLeave;
    int FPauses = 0;
    bool FBusy = false;
    bool FCancel = false;
    bool FCloseAfter = false;
};
