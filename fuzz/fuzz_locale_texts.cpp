// Loads the input as a locale file and looks a few texts up.
#include "settings/LocaleTexts.h"

#include "FuzzFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TLocaleTexts texts;
    texts.Load(WriteFuzzFile(data, size, QStringLiteral("0x00.ini")));
    for (const QString& key : {QStringLiteral("Title"), QStringLiteral("rsS3PackBadHeader"), QString()})
        texts.LocaleText(key);
    return 0;
}
