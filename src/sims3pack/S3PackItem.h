#pragma once

#include "base/Stream.h"

#include <QString>

#include <memory>

class TS3PackDecoder;

// One file packaged in a bundle. Its bytes are copied out of the bundle on request.
class TS3PackItem {
public:
    explicit TS3PackItem(TS3PackDecoder* owner) : FOwner(owner) {}
    TS3PackItem(const TS3PackItem&) = delete;
    TS3PackItem& operator=(const TS3PackItem&) = delete;

    // Frees the stream held, then copies the file's bytes into stream at its position
    // and keeps it. With no stream, only the freeing happens. Raises EReadError when the
    // file reaches past the end of the bundle (the incomplete copy stays held).
    void LoadData(std::unique_ptr<TStream> stream);
    void ReleaseData() { FData.reset(); }
    // A read-only window onto the file's bytes in the bundle, for a reader that need not
    // copy them; valid while the bundle stays open. Raises EReadError when the file
    // reaches past the end of the bundle.
    [[nodiscard]] std::unique_ptr<TStream> DataRange() const;
    // Gives the stream held to the caller, who owns it from now on.
    [[nodiscard]] std::unique_ptr<TStream> ForgetData() { return std::move(FData); }

    QString FName;
    qint32 FLength = 0;
    qint32 FOffset = 0;
    QString FCrc;
    QString FGUID;
    QString FContentType;
    std::unique_ptr<TStream> FData;
    TS3PackDecoder* FOwner;
};
