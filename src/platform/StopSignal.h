#pragma once

// Ctrl+C (SIGINT) or SIGTERM once CatchStopSignals has run: the first asks long work to stop
// between its items, as the window's Cancel does; a second one ends the program as the
// signal would.
void CatchStopSignals();
// Whether a stop signal came.
bool StopSignalled();
