#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// What a long report or operation shows while it works: the two progress bars of the
// status bar (0 and 1), pauses that let the window handle its events, and whether the
// user asked the work to stop.
class TProgressView {
public:
    // How often, in milliseconds, a long loop lets the window handle its events.
    static constexpr qint64 PauseInterval = 30;

    TProgressView() = default;
    TProgressView(const TProgressView&) = delete;
    TProgressView& operator=(const TProgressView&) = delete;
    virtual ~TProgressView() = default;

    virtual void SetProgressPosition(int /*bar*/, qint64 /*position*/) {}
    virtual void SetProgressMaximum(int /*bar*/, qint64 /*maximum*/) {}
    // Lets the window handle its pending events, the user's input included.
    virtual void ProcessEvents() {}
    // Whether the user asked the work under way to stop.
    virtual bool CancelRequested() const { return false; }
    // A new piece of work starts: a request to stop the one before is dropped.
    virtual void ForgetCancel() {}

    // Between the items of a long loop: ProcessEvents once PauseInterval has passed since
    // the last pause, or since the work's first step after the window was idle; otherwise
    // only a look at the clock.
    void Pause();
    // Pause, then whether the work goes on: false once the user asked it to stop.
    bool KeepGoing();
    // The window waits for events: the next piece of work pauses first after PauseInterval.
    void RestartPace() { FIdle = true; }

private:
    QElapsedTimer FLastPause;
    bool FIdle = false;
};
