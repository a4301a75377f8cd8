#pragma once

#include <QString>

// The panels an operation log drives: its lines, the counters of the status bar, and
// whether the options may be changed. The window implements it, and so does the headless
// side of the command line and the tests.
class TLogView {
public:
    TLogView() = default;
    TLogView(const TLogView&) = delete;
    TLogView& operator=(const TLogView&) = delete;
    virtual ~TLogView() = default;

    // The log's lines as one HTML text and the panel's height in pixels.
    virtual void ShowLogLines(const QString& html, int height) = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetOptionsEnabled(bool enabled) = 0;
};
