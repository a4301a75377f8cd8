// Reads report templates from a working folder made of the input: its text up to the first
// "\n--\n" is data/config.ini, the rest data/part.txt. Every key of [Package] is taken as
// a template (inline, or loaded with "$load"), and each is filled with values for every
// placeholder, some of which hold placeholders themselves.
#include "base/Exceptions.h"
#include "report/Placeholders.h"
#include "report/TemplateText.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

void Write(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

const QString& WorkFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarnwick-fuzz-XXXXXX"));
    static const QString path = []() -> QString {
        QDir().mkpath(folder.filePath(QStringLiteral("data")));
        return folder.path() + u'/';
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf("\n--\n");
    const QString& work = WorkFolder();
    Write(work + QStringLiteral("data/config.ini"), split < 0 ? input : input.left(split));
    Write(work + QStringLiteral("data/part.txt"), split < 0 ? QByteArray() : input.mid(split + 4));

    const TSettingsStore store(work + QStringLiteral("data/config.ini"));
    const QStringList keys = {QStringLiteral("Template"), QStringLiteral("PACKAGE.Template"),
                              QStringLiteral("Part"), QStringLiteral("Row")};
    for (const QString& key : keys) {
        try {
            QString text = GetTemplate(store, work, QStringLiteral("Package"), key, {});
            constexpr int count = int(TPlaceholder::PDocs) + 1;
            TPlaceholderValues values;
            for (int p = 0; p < count; ++p)
                values.Set(TPlaceholder(p), p % 3 == 0
                                                ? PlaceholderName(TPlaceholder((p + 1) % count)).toString()
                                                : QString::number(p));
            values.Fill(text);
            FillPlaceholder(text, TPlaceholder::RFileName, text.left(64));
        } catch (const Exception&) {
        }
    }
    return 0;
}
