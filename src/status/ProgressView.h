#pragma once

#include <QtGlobal>

// What a long report or operation shows while it works: the two progress bars of the
// status bar (0 and 1), and a pause to let the window handle its pending events.
class TProgressView {
public:
    TProgressView() = default;
    TProgressView(const TProgressView&) = delete;
    TProgressView& operator=(const TProgressView&) = delete;
    virtual ~TProgressView() = default;

    virtual void SetProgressPosition(int /*bar*/, qint64 /*position*/) {}
    virtual void SetProgressMaximum(int /*bar*/, qint64 /*maximum*/) {}
    // Called between the files of a long operation.
    virtual void ProcessEvents() {}
};
