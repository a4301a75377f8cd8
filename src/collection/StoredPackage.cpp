#include "collection/StoredPackage.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr qsizetype HashDigits = 16;

bool IsInteger(const QVariant& value) {
    return value.typeId() == QMetaType::LongLong && !value.isNull();
}

bool IsText(const QVariant& value) {
    return value.typeId() == QMetaType::QString && !value.isNull();
}

bool IsStoredHash(const QString& hash) {
    return hash.isEmpty() || (hash.size() == HashDigits && std::all_of(hash.begin(), hash.end(), [](QChar c) {
                                  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
                              }));
}

} // namespace

bool IsListedPath(const QString& path) {
    if (path.isEmpty())
        return false;
    for (const QStringView component : QStringView(path).split(u'/')) {
        if (component.isEmpty() || component == u"." || component == u"..")
            return false;
    }
    return true;
}

std::optional<TStoredPackage> StoredPackage(const std::array<QVariant, 6>& fields) {
    const auto& [id, path, size, modified, hash, error] = fields;
    if (!IsInteger(id) || !IsText(path) || !IsInteger(size) || !IsInteger(modified) || !IsText(hash) ||
        !IsText(error))
        return std::nullopt;
    TStoredPackage row{id.toLongLong(),       path.toString(), size.toLongLong(),
                       modified.toLongLong(), hash.toString(), error.toString()};
    if (!IsListedPath(row.Path) || row.Size < 0 || !IsStoredHash(row.Hash))
        return std::nullopt;
    return row;
}
