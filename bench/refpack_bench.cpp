// RefPack decompression against a byte-by-byte decoder and memcpy of the same output.
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/RefPack.h"

#include "RefPackEncoder.h"
#include "RefPackReference.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Corpus {
    std::vector<QByteArray> Stored;
    std::vector<quint32> Sizes;
    qint64 TotalOutput = 0;
    void Add(const QByteArray& data) {
        Stored.push_back(RefPackCompress(data));
        Sizes.push_back(quint32(data.size()));
        TotalOutput += data.size();
    }
    void AddStored(const QByteArray& stored, quint32 size) {
        Stored.push_back(stored);
        Sizes.push_back(size);
        TotalOutput += size;
    }
};

QByteArray TextLike(int size, quint32 seed) {
    QRandomGenerator random(seed);
    static const char* const names[] = {"chair", "table", "lamp", "sofa", "bed", "rug", "shelf", "mirror"};
    QByteArray out;
    while (out.size() < size) {
        out += "  <Object name=\"";
        out += names[random.bounded(8)];
        out += "_" + QByteArray::number(random.bounded(100000)) + "\" price=\"" +
               QByteArray::number(random.bounded(5000)) + "\" room=\"0x" +
               QByteArray::number(random.generate(), 16) + "\"/>\n";
    }
    out.truncate(size);
    return out;
}

QByteArray MeshLike(int size, quint32 seed) {
    // Vertices: floats that change slowly, with indices in between.
    QRandomGenerator random(seed);
    QByteArray out;
    float x = 0, y = 0, z = 0;
    quint16 index = 0;
    while (out.size() < size) {
        x += float(random.bounded(100)) / 1000.0f;
        y += 0.01f;
        z = float(random.bounded(4)) * 0.5f;
        const float v[3] = {x, y, z};
        out.append(reinterpret_cast<const char*>(v), sizeof v);
        index = quint16(index + 1 + random.bounded(3));
        out.append(reinterpret_cast<const char*>(&index), 2);
        out.append("\0\0\x80\x3F", 4);
    }
    out.truncate(size);
    return out;
}

QByteArray Incompressible(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray out(size, '\0');
    for (char& b : out)
        b = char(random.bounded(256));
    return out;
}

const char* const KindNames[] = {"text-like", "mesh-like",      "incompressible",
                                 "runs",      "4KiB-resources", "real-entries"};

// Timings of a decoder that is wrong mean nothing: every entry must decode to what the
// reference decoder gives.
void CheckAgainstReference(const Corpus& corpus, const char* kind) {
    for (size_t i = 0; i < corpus.Stored.size(); ++i) {
        const QByteArray& stored = corpus.Stored[i];
        const auto* in = reinterpret_cast<const quint8*>(stored.constData());
        const quint32 size = corpus.Sizes[i];
        std::vector<quint8> fast(size_t(size) + RefPackOutputSlack);
        std::vector<quint8> reference(size_t(size) + RefPackOutputSlack);
        qint64 produced = 0;
        qint64 used = 0;
        RefPackUnpack(in, stored.size(), quint32(stored.size()), fast.data(), size, produced);
        const bool same = RefPackReferenceUnpack(in, stored.size(), quint32(stored.size()), reference.data(),
                                                 size, produced, used) == ERefPackReferenceResult::Done &&
                          std::memcmp(fast.data(), reference.data(), size) == 0;
        if (!same) {
            std::fprintf(stderr, "RefPack differs from the reference on %s entry %zu\n", kind, i);
            std::abort();
        }
    }
}

const Corpus& GetCorpus(int kind) {
    static std::vector<Corpus> corpora = [] {
        std::vector<Corpus> all(6);
        all[0].Add(TextLike(4 << 20, 1));
        all[1].Add(MeshLike(4 << 20, 2));
        all[2].Add(Incompressible(4 << 20, 3));
        all[3].Add(QByteArray(4 << 20, 'r'));
        for (int i = 0; i < 1024; ++i)
            all[4].Add(TextLike(4096, quint32(100 + i)));
        // Every compressed entry of the real packages.
        const QDir dir(QStringLiteral(TARNWICK_TESTDATA_DIR "/packages"));
        for (const QString& name : dir.entryList({QStringLiteral("*.package")}, QDir::Files)) {
            TMemoryStream file;
            file.LoadFromFile(dir.filePath(name));
            const QByteArray bytes = file.ToByteArray();
            TDBPF2Decoder package;
            package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
            for (int i = 0; i < package.Count(); ++i) {
                const TDBPF2Item& item = package.Item(i);
                if (item.Compressed != 0 && item.IsUsable())
                    all[5].AddStored(bytes.mid(item.Offset, item.StoredSize), item.DataSize);
            }
        }
        for (size_t k = 0; k < all.size(); ++k)
            CheckAgainstReference(all[k], KindNames[k]);
        return all;
    }();
    return corpora[size_t(kind)];
}

} // namespace

void DumpRefPackCorpus(const QString& folder) {
    QDir().mkpath(folder);
    for (int kind = 0; kind < 6; ++kind) {
        const Corpus& corpus = GetCorpus(kind);
        for (size_t i = 0; i < corpus.Stored.size(); ++i) {
            QFile file(
                QStringLiteral("%1/%2-%3.qfs").arg(folder, QString::fromLatin1(KindNames[kind])).arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(corpus.Stored[i]);
        }
    }
}

namespace {

void RunDecoder(benchmark::State& state, int which) {
    const Corpus& corpus = GetCorpus(int(state.range(0)));
    std::vector<quint8> out(8 << 20);
    for (auto _ : state) {
        for (size_t i = 0; i < corpus.Stored.size(); ++i) {
            const QByteArray& stored = corpus.Stored[i];
            const auto* in = reinterpret_cast<const quint8*>(stored.constData());
            if (which == 0) {
                qint64 produced = 0;
                RefPackUnpack(in, stored.size(), quint32(stored.size()), out.data(), corpus.Sizes[i],
                              produced);
            } else if (which == 1) {
                qint64 produced = 0;
                qint64 used = 0;
                RefPackReferenceUnpack(in, stored.size(), quint32(stored.size()), out.data(), corpus.Sizes[i],
                                       produced, used);
            } else {
                std::memcpy(out.data(), out.data() + (4 << 20), corpus.Sizes[i]);
            }
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus.TotalOutput);
    state.SetLabel(KindNames[state.range(0)]);
}

void BM_RefPackUnpack(benchmark::State& state) {
    RunDecoder(state, 0);
}
void BM_ByteByByteUnpack(benchmark::State& state) {
    RunDecoder(state, 1);
}
void BM_MemcpyOfOutput(benchmark::State& state) {
    RunDecoder(state, 2);
}

BENCHMARK(BM_RefPackUnpack)->DenseRange(0, 5);
BENCHMARK(BM_ByteByByteUnpack)->DenseRange(0, 5);
BENCHMARK(BM_MemcpyOfOutput)->DenseRange(0, 5);

} // namespace
