#include "BundleBuilder.h"

#include "ResourceBuilders.h"

QByteArray BuildBundleBytes(const QByteArray& manifest, const QByteArray& dataArea, const QByteArray& magic) {
    ByteWriter w;
    w.U32(7).Bytes(magic.left(7)).U8(1).U8(1).U32(quint32(manifest.size())).Bytes(manifest).Bytes(dataArea);
    return w.Data();
}

QByteArray BuildBundle(const QString& displayName, const QString& description,
                       const std::vector<BundleFileFixture>& files) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Sims3Package Type=\"object\">");
    xml += QStringLiteral("<DisplayName>%1</DisplayName>").arg(displayName.toHtmlEscaped());
    xml += QStringLiteral("<Description>%1</Description>").arg(description.toHtmlEscaped());
    QByteArray data;
    for (const BundleFileFixture& file : files) {
        xml += QStringLiteral("<PackagedFile><Name>%1</Name><Length>%2</Length><Offset>%3</Offset>"
                              "<Crc>0</Crc><GUID>0x0</GUID><ContentType>%4</ContentType></PackagedFile>")
                   .arg(file.Name.toHtmlEscaped())
                   .arg(file.Data.size())
                   .arg(data.size())
                   .arg(file.ContentType.toHtmlEscaped());
        data += file.Data;
    }
    xml += QStringLiteral("</Sims3Package>");
    return BuildBundleBytes(xml.toUtf8(), data);
}

QByteArray BuildSharedDataBundle(const QString& name, const QByteArray& data, int count) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Sims3Package Type=\"object\">");
    const QString entry = QStringLiteral("<PackagedFile><Name>%1</Name><Length>%2</Length><Offset>0</Offset>"
                                         "<Crc>0</Crc><GUID>0x0</GUID><ContentType>Object</ContentType>"
                                         "</PackagedFile>")
                              .arg(name.toHtmlEscaped())
                              .arg(data.size());
    for (int i = 0; i < count; ++i)
        xml += entry;
    xml += QStringLiteral("</Sims3Package>");
    return BuildBundleBytes(xml.toUtf8(), data);
}
