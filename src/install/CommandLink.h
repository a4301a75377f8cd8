#pragma once

#include <QString>

#include <optional>

// A command link of a report page: "lumo://" + kind (4 letters) + any one character +
// verb (4 letters) + any one character + argument.
struct TCommandLink {
    QString Kind;
    QString Verb;
    // The argument, or its part before the first "::".
    QString Argument;
    // The argument's part after the first "::"; empty without one.
    QString SecondArgument;
};

inline const QString CommandScheme = QStringLiteral("lumo://");

// Reads a command link; none when the address does not begin with "lumo://" (written in
// lower case). The argument's percent escapes are decoded as UTF-8, then "/" becomes the
// native separator and "´" an apostrophe, the way the report pages write paths into
// links. An address too short for its fields gives empty fields.
std::optional<TCommandLink> ParseCommandLink(const QString& address);

// Raises ECommandLinkError when an argument holds a control character: an escape such as
// "%00" would cut the path short and name another file.
void CheckLinkArguments(const TCommandLink& link);
