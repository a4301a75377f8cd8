#include "GeneratedCollection.h"

#include "CatalogBuilders.h"
#include "PackageBuilder.h"
#include "ResourceBuilders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <random>

namespace {

// Raise when the packages written change, so that an older collection is not reused.
constexpr int GeneratorVersion = 2;

constexpr quint32 TypeCASP = 0x034AEECB;
constexpr quint32 TypeOBJD = 0x319E4F1D;
constexpr quint32 TypeSTBL = 0x220557DA;
constexpr quint32 TypeThumbnail = 0x0580A2B5;
constexpr quint32 TypeGeometry = 0x015A1849;
constexpr quint32 TypeImage = 0x00B2D882;

const char* const Adjectives[] = {"Oak",    "Velvet",  "Rustic",  "Modern",
                                  "Golden", "Striped", "Vintage", "Linen"};
const char* const Nouns[] = {"Chair", "Table", "Lamp",  "Sofa", "Bed",
                             "Dress", "Hat",   "Boots", "Rug",  "Shelf"};

int PackageCount() {
    const QByteArray count = qgetenv("TARNWICK_BENCH_COLLECTION");
    bool ok = false;
    const int value = count.toInt(&ok);
    return ok && value > 0 ? value : 20000;
}

// Data that packs about as well as meshes and pictures do: runs of slowly changing values
// with some noise.
QByteArray BulkData(std::mt19937& random, int size) {
    QByteArray data(size, '\0');
    quint32 value = random();
    for (int i = 0; i < size; ++i) {
        if ((i & 15) == 0)
            value += random() % 7;
        data[i] = char((value >> (8 * (i & 3))) ^ ((random() % 16 == 0) ? random() : 0));
    }
    return data;
}

// Most packages hold a few KB, some hundreds of KB, a few some MB.
int BulkSize(std::mt19937& random) {
    const int kind = int(random() % 100);
    if (kind < 80)
        return 2000 + int(random() % 28000);
    if (kind < 98)
        return 30000 + int(random() % 270000);
    return 500000 + int(random() % 2000000);
}

QByteArray CollectionPackage(int index, quint64 catalogInstance) {
    std::mt19937 random(quint32(index) * 2654435761u + 1);
    const QString name = QStringLiteral("%1 %2 %3")
                             .arg(QString::fromLatin1(Adjectives[random() % std::size(Adjectives)]),
                                  QString::fromLatin1(Nouns[random() % std::size(Nouns)]))
                             .arg(index);
    std::vector<FixtureEntry> entries;
    if (index % 5 < 3) {
        ObjdFixture objd;
        objd.InstanceName = QStringLiteral("object%1").arg(index);
        objd.Common.NameKey = catalogInstance * 2 + 1;
        objd.Common.DescKey = catalogInstance * 2 + 2;
        objd.Common.Price = float(random() % 5000);
        entries.push_back({TypeOBJD, 0, catalogInstance, BuildObjectDefinition(objd), true});
        entries.push_back(
            {TypeSTBL, 0, catalogInstance,
             BuildStringTable({{objd.Common.NameKey, name},
                               {objd.Common.DescKey, QStringLiteral("A piece made for the collection.")}}),
             true});
    } else {
        CaspFixture casp;
        casp.PartName = name;
        casp.PartType = random() % 60;
        casp.AgeGenderFlags = 0x3078;
        casp.Tail = QByteArray(64, '\0');
        entries.push_back({TypeCASP, 0, catalogInstance, BuildCasPart(casp), true});
    }
    entries.push_back({TypeThumbnail, 0, catalogInstance, BuildPng(32, 32, index % 360)});
    int bulk = BulkSize(random);
    for (quint64 part = 1; bulk > 0; ++part) {
        const int size = std::min(bulk, 1 << 20);
        // Large pictures are often stored unpacked; meshes and small pictures packed.
        const bool packed = size < (256 << 10);
        entries.push_back(
            {part % 2 ? TypeGeometry : TypeImage, 0, catalogInstance + part, BulkData(random, size), packed});
        bulk -= size;
    }
    return BuildPackage(entries);
}

bool Complete(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("complete")));
}

TGeneratedCollection Measure(const QString& folder, int packages) {
    TGeneratedCollection collection{folder, packages, 0};
    QDirIterator files(folder, QStringList{QStringLiteral("*.package")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        collection.Bytes += files.nextFileInfo().size();
    return collection;
}

TGeneratedCollection Generate() {
    const int count = PackageCount();
    const QString folder =
        QStringLiteral("/tmp/tarnwick-bench-collection/v%1-%2").arg(GeneratorVersion).arg(count);
    if (Complete(folder))
        return Measure(folder, count);
    std::fprintf(stderr, "Writing a collection of %d packages to %s\n", count, qPrintable(folder));
    QDir(folder).removeRecursively();
    QDir root(folder);
    root.mkpath(QStringLiteral("Packages/Copies"));
    WriteFile(root.filePath(QStringLiteral("Resource.cfg")),
              "Priority 500\r\nPackedFile Packages/*.package\r\nPackedFile Packages/*/*.package\r\n");
    int written = 0;
    for (int i = 0; written < count; ++i) {
        // Every fortieth package holds the catalog key of the one twenty before it.
        const quint64 instance = 0x1000000ull + quint64(i % 40 == 39 ? i - 20 : i) * 16;
        const QByteArray bytes = CollectionPackage(i, instance);
        const QString name =
            QStringLiteral("Packages/set%1/item%2.package").arg(i % 100, 2, 10, QLatin1Char('0')).arg(i);
        root.mkpath(QFileInfo(root.filePath(name)).path());
        WriteFile(root.filePath(name), bytes);
        ++written;
        if (i % 50 == 49 && written < count) {
            WriteFile(root.filePath(QStringLiteral("Packages/Copies/item%1.package").arg(i)), bytes);
            ++written;
        }
    }
    WriteFile(root.filePath(QStringLiteral("complete")), QByteArray::number(count));
    return Measure(folder, count);
}

} // namespace

const TGeneratedCollection& GeneratedCollection() {
    static const TGeneratedCollection collection = Generate();
    return collection;
}
