#pragma once

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

// The version of the base game or a pack, as its "Game/Bin/skuversion.txt" writes it.
struct TGameVersion {
    QVersionNumber Number;
    // As written ("1.67.2.024002"); empty when unknown.
    QString Text;

    bool IsNull() const { return Number.isNull(); }
};

// The value of the text's "GameVersion = 1.67.2.024002" line; null when it has none.
TGameVersion ParseSkuVersion(const QByteArray& text);

// ParseSkuVersion of the folder's "Game/Bin/skuversion.txt" (matched without regard to
// case); null when the file is missing, cannot be read or is larger than 64 KiB.
TGameVersion ReadSkuVersion(const QString& gameFolder);
