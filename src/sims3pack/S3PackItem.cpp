#include "sims3pack/S3PackItem.h"

#include "base/Exceptions.h"
#include "base/StreamRange.h"
#include "sims3pack/S3PackDecoder.h"

void TS3PackItem::LoadData(std::unique_ptr<TStream> stream) {
    ReleaseData();
    if (!stream)
        return;
    FData = std::move(stream);
    TStream* bundle = FOwner ? FOwner->FStream.get() : nullptr;
    // A negative place or size would copy bytes of the manifest or of nothing at all.
    if (!bundle || FOffset < 0 || FLength < 0)
        throw EReadError(ReadErrorMessage());
    bundle->SetPosition(FOwner->DataStart() + FOffset);
    FData->CopyFrom(*bundle, FLength);
}

std::unique_ptr<TStream> TS3PackItem::DataRange() const {
    TStream* bundle = FOwner ? FOwner->FStream.get() : nullptr;
    if (!bundle || FOffset < 0 || FLength < 0)
        throw EReadError(ReadErrorMessage());
    const qint64 start = FOwner->DataStart() + FOffset;
    if (start + FLength > bundle->Size())
        throw EReadError(ReadErrorMessage());
    return std::make_unique<TStreamRange>(*bundle, start, FLength);
}
