#include "cli/CliCommand.h"

#include "base/Exceptions.h"

namespace {

// How an option is written on the command line: "-h, --help", "--mods DIR".
QString OptionSyntax(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << DashedName(name);
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        syntax += u' ' + option.valueName();
    return syntax;
}

// The parser's complaint, in the words of the commands: an unknown option is an unexpected
// argument, as a surplus positional one is.
QString ParseError(const QCommandLineParser& line) {
    const QStringList unknown = line.unknownOptionNames();
    if (unknown.isEmpty())
        return line.errorText();
    return QStringLiteral("unexpected argument ") + DashedName(unknown.constFirst());
}

void CheckArgumentCount(const CliCommand& command, const QStringList& given) {
    qsizetype required = 0;
    for (const CliArgument& argument : command.Arguments)
        required += argument.Optional ? 0 : 1;
    if (given.size() < required)
        throw CliUsageError{QStringLiteral("missing ") + command.Arguments[size_t(given.size())].Name};
    const bool repeated = !command.Arguments.empty() && command.Arguments.back().Repeated;
    if (!repeated && given.size() > qsizetype(command.Arguments.size()))
        throw CliUsageError{QStringLiteral("unexpected argument ") +
                            given[qsizetype(command.Arguments.size())]};
}

} // namespace

QCommandLineOption HelpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("show this help"));
}

QString DashedName(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString CliArgument::Syntax() const {
    return Repeated ? Name + QStringLiteral("...") : Name;
}

QString CliCommand::Usage() const {
    QString usage = Name;
    for (const CliArgument& argument : Arguments)
        usage += argument.Optional ? QString(QStringLiteral(" [") + argument.Syntax() + u']')
                                   : u' ' + argument.Syntax();
    for (const QCommandLineOption& option : Options)
        usage += QStringLiteral(" [") + OptionSyntax(option) + u']';
    return usage;
}

QString CliCommand::Help() const {
    std::vector<std::pair<QString, QString>> rows;
    for (const CliArgument& argument : Arguments)
        rows.emplace_back(argument.Syntax(), argument.Description);
    for (const QCommandLineOption& option : Options + QList{HelpOption()})
        rows.emplace_back(OptionSyntax(option), option.description());
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    QString help = QStringLiteral("usage: tarnwick-cli ") + Usage() + u'\n' + Description + u"\n\n";
    for (const auto& [syntax, description] : rows)
        help += QStringLiteral("  ") + syntax.leftJustified(width + 2) + description + u'\n';
    return help;
}

int RunCommand(const CliCommand& command, const QStringList& args) {
    try {
        QCommandLineParser line;
        const QCommandLineOption help = HelpOption();
        line.addOptions(command.Options);
        line.addOption(help);
        // The parser takes the first word for the program's name.
        if (!line.parse(QStringList{command.Name} + args))
            throw CliUsageError{ParseError(line)};
        if (line.isSet(help)) {
            WriteOut(command.Help().toUtf8());
            return 0;
        }
        CheckArgumentCount(command, line.positionalArguments());
        return command.Run(line);
    } catch (const CliUsageError& error) {
        PrintErr(error.Message);
        PrintErr(QStringLiteral("usage: tarnwick-cli ") + command.Usage());
        return 2;
    } catch (const std::exception&) {
        HandleCurrentException([](const Exception& error) {
            PrintErr(error.ClassName() + QStringLiteral(": ") + error.Message());
        });
        return 1;
    }
}
