#pragma once

#include "app/HeadlessShell.h"
#include "platform/StopSignal.h"

// The application's window side for a command: Ctrl+C stops its long work between items,
// as the window's Cancel does.
class TCliShell : public THeadlessShell {
public:
    TCliShell() { StopWhen = StopSignalled; }
};
