#include "status/ProgressView.h"

void TProgressView::Pause() {
    if (FIdle) {
        FIdle = false;
        FLastPause.start();
        return;
    }
    if (FLastPause.isValid() && FLastPause.elapsed() < PauseInterval)
        return;
    FLastPause.start();
    ProcessEvents();
}

bool TProgressView::KeepGoing() {
    Pause();
    return !CancelRequested();
}
