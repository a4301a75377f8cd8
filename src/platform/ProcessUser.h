#pragma once

// True when the program runs as the superuser.
bool RunningAsRoot();
