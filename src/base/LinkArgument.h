#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// An argument of a command link ("lumo://KIND/VERB/ARGUMENT"): the bytes of the text
// (a path with "/" as its separator) with every byte but letters, digits, "-", ".", "_"
// and "~" percent-encoded. Nothing in it can end the link, split it, or be changed on the
// way; arguments of one link are joined by "::", which no encoded argument holds.
QString EncodeLinkArgument(const QString& text);

// The text of an encoded argument, "/" as the native separator; none when its bytes do not
// name a file as they are (see FileNameBytes.h). Escapes are decoded once.
std::optional<QString> DecodeLinkArgument(QStringView encoded);

inline const QString LinkArgumentSeparator = QStringLiteral("::");
