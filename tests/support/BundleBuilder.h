#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes Sims3Pack bundles: a 17-byte header, the manifest and the data area.

// The header (7 bytes, "TS3Pack", 2 bytes, manifest length), the manifest and the data.
QByteArray BuildBundleBytes(const QByteArray& manifest, const QByteArray& dataArea,
                            const QByteArray& magic = QByteArrayLiteral("TS3Pack"));

struct BundleFileFixture {
    QString Name;
    QByteArray Data;
    QString ContentType;
};
// A well-formed bundle: the files follow each other in the data area.
QByteArray BuildBundle(const QString& displayName, const QString& description,
                       const std::vector<BundleFileFixture>& files);

// A bundle whose count packaged files all point at the one copy of data in its data area.
QByteArray BuildSharedDataBundle(const QString& name, const QByteArray& data, int count);
