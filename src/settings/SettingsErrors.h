#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(ESettingsError, Exception)
TW_DECLARE_EXCEPTION(EWorkFolderError, ESettingsError)
TW_DECLARE_EXCEPTION(ESettingsStoreError, ESettingsError)
TW_DECLARE_EXCEPTION(ESiCfgListError, ESettingsError)
TW_DECLARE_EXCEPTION(EInstallRulesError, ESettingsError)
// Another run of the program holds the working folder.
TW_DECLARE_EXCEPTION(EWorkFolderInUse, EWorkFolderError)
