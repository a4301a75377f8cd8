#pragma once

#include <QString>

#include <optional>

// A command link of a report page: "lumo://" + kind (4 letters) + any one character +
// verb (4 letters) + any one character + the arguments, each encoded as
// EncodeLinkArgument writes it, joined by "::".
struct TCommandLink {
    QString Kind;
    QString Verb;
    QString Argument;
    // The second argument; empty without one.
    QString SecondArgument;
    // How many arguments the link holds (an empty link part is one empty argument).
    qsizetype ArgumentCount = 0;
    // Why the arguments cannot be read (one that names no file as its bytes are, with the
    // bytes escaped); empty when they can.
    QString Fault;
};

inline const QString CommandScheme = QStringLiteral("lumo://");

// Reads a command link; none when the address does not begin with "lumo://" (written in
// lower case). The arguments are split at "::" and each decoded by DecodeLinkArgument. An
// address too short for its fields gives empty fields.
std::optional<TCommandLink> ParseCommandLink(const QString& address);

// What a link's argument must name before the command runs.
enum class TLinkTarget { Text, File, Folder, Existing };

// Raises ECommandLinkError when the link does not hold the number of arguments given, an
// argument cannot be read or holds a control character (an escape such as "%00" would cut
// the path short and name another file).
void CheckLinkArguments(const TCommandLink& link, qsizetype arguments);

// Raises ECommandLinkError when the path is not absolute, or names nothing or not the kind
// given (a file, a folder, anything): a crafted or stale link never runs on another file.
void CheckLinkTarget(const QString& path, TLinkTarget target);
