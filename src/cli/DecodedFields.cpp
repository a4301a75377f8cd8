#include "cli/DecodedFields.h"

#include "base/Format.h"
#include "dbpf/FieldVisitor.h"
#include "dbpf/ItemDecoder.h"

namespace {

// Prints each field as the decode command shows it.
class TFieldPrinter final : public TFieldVisitor {
public:
    void Field(QStringView name, quint8 v) override { Put(name, Format(QStringLiteral("0x%.2X"), {v})); }
    void Field(QStringView name, quint16 v) override { Put(name, Format(QStringLiteral("0x%.4X"), {v})); }
    void Field(QStringView name, quint32 v) override { Put(name, Format(QStringLiteral("0x%.8X"), {v})); }
    void Field(QStringView name, qint32 v) override { Put(name, Format(QStringLiteral("0x%.8X"), {v})); }
    void Field(QStringView name, quint64 v) override { Put(name, Format(QStringLiteral("0x%.16X"), {v})); }
    void Field(QStringView name, bool v) override {
        Put(name, v ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void Field(QStringView name, float v) override { Put(name, Format(QStringLiteral("%.0f"), {v})); }
    void Field(QStringView name, const QString& v) override { Put(name, v); }
    void Text(quint64 key, const QString& text) override {
        Put(Format(QStringLiteral("%.16X"), {key}), text);
    }

    std::vector<std::pair<QString, QString>> Take() { return std::move(FFields); }

private:
    void Put(QStringView name, const QString& value) { FFields.emplace_back(name.toString(), value); }
    std::vector<std::pair<QString, QString>> FFields;
};

} // namespace

std::vector<std::pair<QString, QString>> DecodedFields(const TDBPF2ItemDecoder& decoder) {
    TFieldPrinter printer;
    decoder.VisitFields(printer);
    return printer.Take();
}
