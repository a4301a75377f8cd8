#pragma once

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "dbpf/FieldVisitor.h"
#include "dbpf/ItemDecoder.h"

#include <QByteArray>

#include <memory>

// The input opened as a package, or nullptr when it is none; so that the replay of real
// packages and samples reaches the decoders too.
inline std::unique_ptr<TDBPF2Decoder> OpenAsPackage(const QByteArray& bytes) {
    auto package = std::make_unique<TDBPF2Decoder>();
    try {
        package->OpenPackage(std::make_unique<TMemoryStream>(bytes));
    } catch (const Exception&) {
        return nullptr;
    }
    return package;
}

// Runs action(package, index) on each usable entry of the input when it is a package; a
// failure ends that entry only.
template <typename Action>
void ForEachPackageEntry(const QByteArray& bytes, Action&& action) {
    const std::unique_ptr<TDBPF2Decoder> package = OpenAsPackage(bytes);
    for (int i = 0; package && i < package->Count(); ++i) {
        if (!package->Item(i).IsUsable())
            continue;
        try {
            const TEntryRelease release(*package, i);
            action(*package, i);
        } catch (const Exception&) {
        }
    }
}

// Takes every field a decoder names, as the decode command prints them: the text of each
// is made, so that every value is read.
class TFuzzFieldVisitor : public TFieldVisitor {
public:
    void Field(QStringView name, quint8 value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, quint16 value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, quint32 value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, qint32 value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, quint64 value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, bool value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, float value) override { Take(name, QString::number(value)); }
    void Field(QStringView name, const QString& value) override { Take(name, value); }
    void Text(quint64 key, const QString& text) override { Take(QString::number(key), text); }

    qsizetype Length = 0;

private:
    void Take(QStringView name, const QString& value) { Length += name.size() + value.size(); }
};

// Visits the fields of a decoder, as far as they were read.
inline qsizetype VisitAll(const TDBPF2ItemDecoder* decoder) {
    TFuzzFieldVisitor visitor;
    if (decoder)
        decoder->VisitFields(visitor);
    return visitor.Length;
}
