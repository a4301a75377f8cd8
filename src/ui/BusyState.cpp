#include "ui/BusyState.h"

#include "settings/LocaleTexts.h"
#include "status/ProgressView.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

TBusyState::TBusyState(QWidget& window, QStatusBar& bar, const QList<QWidget*>& blocked, TProgressView& work)
    : QObject(&window), FWindow(window), FBlocked(blocked) {
    btnCancel = new QPushButton(&bar);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setFocusPolicy(Qt::NoFocus);
    btnCancel->hide();
    bar.addPermanentWidget(btnCancel);
    connect(btnCancel, &QPushButton::clicked, this, &TBusyState::Cancel);

    FEscape = new QAction(&window);
    FEscape->setShortcut(QKeySequence(Qt::Key_Escape));
    FEscape->setShortcutContext(Qt::WindowShortcut);
    FEscape->setEnabled(false);
    window.addAction(FEscape);
    connect(FEscape, &QAction::triggered, this, &TBusyState::Cancel);

    FLeave.setSingleShot(true);
    FLeave.setInterval(0);
    connect(&FLeave, &QTimer::timeout, this, &TBusyState::LeaveWhenReturned);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [&work] { work.RestartPace(); });
}

void TBusyState::ApplyTexts(const TLocaleTexts& locale) {
    btnCancel->setText(locale.LocaleText(QStringLiteral("rsCancelWork")));
}

void TBusyState::ProcessEvents() {
    if (!FBusy)
        Enter();
    if (++FPauses == 1)
        BlockInput();
    QApplication::processEvents(QEventLoop::AllEvents);
    if (--FPauses == 0)
        UnblockInput();
    // Runs once the work is back in the window's event loop, or in its next pause.
    FLeave.start();
}

void TBusyState::Enter() {
    FBusy = true;
    if (!FCloseAfter)
        FCancel = false;
    btnCancel->setEnabled(!FCancel);
    btnCancel->show();
    FEscape->setEnabled(true);
}

void TBusyState::LeaveWhenReturned() {
    if (FPauses > 0 || !FBusy)
        return;
    FBusy = false;
    FCancel = false;
    btnCancel->hide();
    FEscape->setEnabled(false);
    if (FCloseAfter) {
        FCloseAfter = false;
        FWindow.close();
    }
}

void TBusyState::BlockInput() {
    FFocus = QApplication::focusWidget();
    for (QWidget* widget : std::as_const(FBlocked)) {
        if (widget->isEnabled()) {
            widget->setEnabled(false);
            FDisabled << widget;
        }
    }
    FMovedFocus = QApplication::focusWidget();
    for (QAction* action : FWindow.actions()) {
        if (action != FEscape && action->isEnabled()) {
            action->setEnabled(false);
            FDisabledActions << action;
        }
    }
}

void TBusyState::UnblockInput() {
    for (const QPointer<QWidget>& widget : std::as_const(FDisabled)) {
        if (widget)
            widget->setEnabled(true);
    }
    FDisabled.clear();
    for (const QPointer<QAction>& action : std::as_const(FDisabledActions)) {
        if (action)
            action->setEnabled(true);
    }
    FDisabledActions.clear();
    // Disabling moved the focus on; the user did not.
    if (FFocus && FFocus != FMovedFocus && QApplication::focusWidget() == FMovedFocus)
        FFocus->setFocus();
}

void TBusyState::Cancel() {
    if (!FBusy)
        return;
    FCancel = true;
    btnCancel->setEnabled(false);
}

void TBusyState::ForgetCancel() {
    if (FCloseAfter)
        return;
    FCancel = false;
    if (FBusy)
        btnCancel->setEnabled(true);
}

bool TBusyState::HoldClose() {
    if (!FBusy)
        return false;
    Cancel();
    FCloseAfter = true;
    return true;
}
