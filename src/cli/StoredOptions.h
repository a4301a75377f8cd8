#pragma once

#include "settings/Options.h"

// The stored options, or the defaults when there is no working folder to read them from.
TOptions StoredOptions();
