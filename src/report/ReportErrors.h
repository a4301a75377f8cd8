#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(EReportError, Exception)
