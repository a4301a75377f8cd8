#include "dbpf/PackageFile.h"

#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"

namespace {

bool StartsLikePackage(TStream& file) {
    quint32 magic = 0;
    return file.Read(&magic, sizeof magic) == sizeof magic && magic == TDBPF2Header::MagicDBPF;
}

} // namespace

std::unique_ptr<TStream> OpenPackageFile(const QString& fileName, bool preload) {
    auto file = std::make_unique<TFileStream>(fileName, TFileStream::OpenRead);
    if (!preload || file->Size() > PackagePreloadLimit || !StartsLikePackage(*file))
        return file;
    auto memory = std::make_unique<TMemoryStream>();
    memory->LoadFromStream(*file);
    return memory;
}
