// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/PlayAddress.h"
#include "app/Version.h"

#include <QMap>
#include <QSet>
#include <array>

namespace quendo {

namespace {
// Turns the program's arguments into a CommandLine value. parseCommandLine walks the arguments
// once: help and version answer at once, import options hand the whole list to importSetCommand,
// the card-set and history-export forms are taken whole, and each play option's raw text is
// collected in a map. After the walk, checkPlayOptions and then checkLinkOptions validate those
// texts together and fill the result's play fields, and any problem becomes an Action::Refused
// result built by refused. Single-dash words and plain words are passed over, and
// leftoverArguments later reports whichever of them Qt did not take, skipping the play options
// through the same table.
const QString CardSetOption = QStringLiteral("--cardset-from-photos");
const QString ImportSetOption = QStringLiteral("--import-set");
const QString NameOption = QStringLiteral("--name");

// "--import-set FILE --name NAME", in either order, each value after a blank or "=".
CommandLine importSetCommand(const QStringList& args)
{
    // Starts refused, so every early return below carries a problem; only a full, valid pass turns
    // it into ImportSet.
    CommandLine cl;
    cl.action = CommandLine::Action::Refused;
    QString file, name;
    bool haveFile = false, haveName = false;
    // Every argument of the whole command line is examined, not only those after the one that led
    // here, so anything besides the two options and their values is refused.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // The text before the first '=', or the whole argument when it has none: "--name=Cats"
        // gives "--name", and so does "--name".
        const QString option = a.section(QLatin1Char('='), 0, 0);
        if (option != ImportSetOption && option != NameOption) {
            // Dashed words are reported as options that do not go with an import; other words as
            // stray arguments, for example a third word after both values.
            cl.problem = a.startsWith(QLatin1Char('-'))
                             ? QStringLiteral("option '%1' cannot be combined with '%2'").arg(option, ImportSetOption)
                             : QStringLiteral("unexpected argument '%1'").arg(a);
            return cl;
        }
        // The two references pick which flag and which value this argument fills, so the rest of
        // the loop serves both options alike.
        bool& have = option == ImportSetOption ? haveFile : haveName;
        QString& value = option == ImportSetOption ? file : name;
        if (have) {
            cl.problem = QStringLiteral("option '%1' given twice").arg(option);
            return cl;
        }
        // An argument longer than the option holds its value after the '=': for "--name=Cats" the
        // value starts at index 7, one past the option's length of 6, giving "Cats".
        if (a.size() > option.size()) {
            value = a.mid(option.size() + 1);
        } else if (i + 1 < args.size()) {
            // Otherwise the next argument is the value, whatever it looks like, and the index
            // skips it so it is not read as an option.
            value = args.at(++i);
        } else {
            cl.problem = QStringLiteral("option '%1' needs %2").arg(option, option == ImportSetOption ? QStringLiteral("FILE") : QStringLiteral("NAME"));
            return cl;
        }
        have = true;
    }
    // The first argument always sets one flag, so at least one is set here and the message names
    // the option that is absent.
    if (!haveName || !haveFile) {
        cl.problem = haveFile ? QStringLiteral("option '%1' needs '%2'").arg(ImportSetOption, NameOption)
                              : QStringLiteral("option '%1' needs '%2'").arg(NameOption, ImportSetOption);
        return cl;
    }
    cl.action = CommandLine::Action::ImportSet;
    cl.importFile = file;
    cl.cardSetName = name;
    cl.problem.clear();
    return cl;
}
// Matched only as a whole argument, so "--export-history=x" is not taken for it and ends up
// refused as an unrecognized option.
const QString ExportOption = QStringLiteral("--export-history");

// The options of playing with others, each with one value, and what the value is called.
struct ValueOption {
    // The option as typed, compared with the text before any '='.
    QLatin1String name;
    // The placeholder named in the "needs ..." problem when the value is missing.
    QLatin1String metavar;
};
// Both parseCommandLine and leftoverArguments consult this table through playOption; an option
// listed here takes one value and is stored under this name in the map that checkPlayOptions and
// checkLinkOptions read.
constexpr std::array<ValueOption, 8> PlayOptions{{{QLatin1String("--play-with"), QLatin1String("ADDRESS[,ADDRESS...]")},
                                                  {QLatin1String("--account"), QLatin1String("ADDRESS")},
                                                  {QLatin1String("--password-file"), QLatin1String("FILE")},
                                                  {QLatin1String("--server"), QLatin1String("HOST:PORT")},
                                                  {QLatin1String("--accept-from"), QLatin1String("ADDRESS")},
                                                  {QLatin1String("--page-url"), QLatin1String("URL")},
                                                  {QLatin1String("--websocket-url"), QLatin1String("URL")},
                                                  {QLatin1String("--guest-domain"), QLatin1String("DOMAIN")}}};
// The play options without a value.
const QString PlayWithLinkOption = QStringLiteral("--play-with-link");

// The option of an argument "--name" or "--name=value", or nullptr.
const ValueOption* playOption(const QString& arg)
{
    // Only the part before the first '=' is compared, so "--server=h:1" finds "--server" while
    // "--serverx" finds nothing; the pointer returned points into the static table.
    const QString name = arg.section(QLatin1Char('='), 0, 0);
    for (const ValueOption& o : PlayOptions)
        if (name == o.name)
            return &o;
    return nullptr;
}

// A value as the problem's line shows it: control characters harmless, not too long.
QString shown(const QString& value)
{
    // Keeps at most 100 characters: a 120-character value shows its first 100 followed by "...",
    // while one of exactly 100 is shown whole.
    QString s = value.left(100);
    // Each control or format character, such as a newline, tab or escape, becomes '?', which keeps
    // the problem on one line.
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    return value.size() > 100 ? s + QStringLiteral("...") : s;
}

// The shared refusal for --play-with, --account and --accept-from values that isBareAddress
// rejects; the value passes through shown first.
QString notAnAddress(QLatin1String option, const QString& value)
{
    return QStringLiteral("option '%1': '%2' is not an address of the form user@server").arg(option, shown(value));
}

// The options of a seat by link; the problem, or an empty text.
QString checkLinkOptions(CommandLine& cl, const QMap<QString, QString>& given)
{
    const QLatin1String pageUrl("--page-url"), webSocketUrl("--websocket-url"), guestDomain("--guest-domain");
    // The link option carries no value; parseCommandLine stores it with an empty text, so only its
    // presence as a key matters.
    cl.playWithLink = given.contains(PlayWithLinkOption);
    // Reads cl.playWith as checkPlayOptions left it, duplicates already dropped: with MostGuests
    // at 3 the link's seat leaves room for 2 invited addresses, so three distinct addresses are
    // refused here.
    if (cl.playWithLink && cl.playWith.size() >= MostGuests)
        return QStringLiteral("option '%1' needs a free seat: at most %2 addresses with '--play-with'")
            .arg(PlayWithLinkOption)
            .arg(MostGuests - 1);
    // Also reads cl.acceptFrom from checkPlayOptions: hosting with a link and joining another
    // host's games exclude each other.
    if (cl.playWithLink && !cl.acceptFrom.isEmpty())
        return QStringLiteral("option '%1' hosts a game; it cannot be combined with '--accept-from'")
            .arg(PlayWithLinkOption);
    // The three page options only work with a link seat; given without --play-with-link, the first
    // of them found, in this order, is refused.
    for (const QLatin1String& o : {pageUrl, webSocketUrl, guestDomain})
        if (given.contains(o) && !cl.playWithLink)
            return QStringLiteral("option '%1' needs '%2'").arg(o, PlayWithLinkOption);
    // Each value is copied into cl before it is checked, and an option left out keeps its field
    // empty.
    if (given.contains(pageUrl)) {
        cl.pageUrl = given.value(pageUrl);
        if (!isPageUrl(cl.pageUrl))
            return QStringLiteral("option '%1': '%2' is not an http or https address without a '#' part")
                .arg(pageUrl, shown(cl.pageUrl));
    }
    if (given.contains(webSocketUrl)) {
        cl.webSocketUrl = given.value(webSocketUrl);
        if (!isWebSocketUrl(cl.webSocketUrl))
            return QStringLiteral("option '%1': '%2' is not a ws or wss address").arg(webSocketUrl, shown(cl.webSocketUrl));
    }
    if (given.contains(guestDomain)) {
        cl.guestDomain = given.value(guestDomain);
        if (!isDomainName(cl.guestDomain))
            return QStringLiteral("option '%1': '%2' is not a domain name").arg(guestDomain, shown(cl.guestDomain));
    }
    return {};
}

// The play options' values checked together; the problem, or an empty text.
QString checkPlayOptions(CommandLine& cl, const QMap<QString, QString>& given)
{
    const QLatin1String playWith("--play-with"), account("--account"), passwordFile("--password-file"),
        server("--server"), acceptFrom("--accept-from");
    if (given.contains(playWith)) {
        QSet<QString> seen;
        // Split on commas with each entry trimmed, so "a@x, b@y" gives two addresses, while
        // "a@x,,b@y" or a trailing comma gives an empty entry that is refused.
        for (const QString& part : given.value(playWith).split(QLatin1Char(','))) {
            const QString address = part.trimmed();
            if (address.isEmpty())
                return QStringLiteral("option '%1' needs ADDRESS[,ADDRESS...] without empty entries").arg(playWith);
            if (!isBareAddress(address))
                return notAnAddress(playWith, address);
            // Addresses are the same whatever their case.
            if (!seen.contains(address.toLower()))
                cl.playWith << address;
            // Every address is remembered in lower case, so a later "A@X" after "a@x" is dropped
            // silently and the first spelling is kept.
            seen.insert(address.toLower());
        }
        // Counted after duplicates are dropped, so "a@x,A@X,b@y,c@z" passes with three guests
        // while four distinct addresses are refused.
        if (cl.playWith.size() > MostGuests)
            return QStringLiteral("option '%1' takes at most %2 addresses (four seats in all)")
                .arg(playWith)
                .arg(MostGuests);
    }
    if (given.contains(account)) {
        cl.account = given.value(account);
        if (!isBareAddress(cl.account))
            return notAnAddress(account, cl.account);
        // Compared without regard to case, like the duplicates above; the problem names
        // --play-with as the option at fault.
        for (const QString& guest : cl.playWith)
            if (guest.compare(cl.account, Qt::CaseInsensitive) == 0)
                return QStringLiteral("option '%1': '%2' is the account itself").arg(playWith, shown(guest));
    }
    if (given.contains(passwordFile)) {
        cl.passwordFile = given.value(passwordFile);
        // An empty FILE, as from "--password-file=", is refused here; only the path is kept at
        // this point.
        if (cl.passwordFile.isEmpty())
            return QStringLiteral("option '%1' needs a FILE").arg(passwordFile);
    }
    // The account and the password file only work as a pair; either one alone is refused, checked
    // once both fields are set from the map.
    if (!cl.account.isEmpty() && cl.passwordFile.isEmpty())
        return QStringLiteral("option '%1' needs '%2'").arg(account, passwordFile);
    if (cl.account.isEmpty() && !cl.passwordFile.isEmpty())
        return QStringLiteral("option '%1' needs '%2'").arg(passwordFile, account);
    if (given.contains(server)) {
        cl.server = given.value(server);
        if (!isServerText(cl.server))
            return QStringLiteral("option '%1': '%2' is not HOST or HOST:PORT (port 1 to 65535)")
                .arg(server, shown(cl.server));
    }
    if (given.contains(acceptFrom)) {
        cl.acceptFrom = given.value(acceptFrom);
        if (!isBareAddress(cl.acceptFrom))
            return notAnAddress(acceptFrom, cl.acceptFrom);
    }
    // Runs last because checkLinkOptions reads cl.playWith and cl.acceptFrom as filled above; its
    // answer, a problem or an empty text, is the overall answer.
    return checkLinkOptions(cl, given);
}

// A fresh result, so no field set before the refusal is carried into it.
CommandLine refused(const QString& problem)
{
    CommandLine cl;
    cl.action = CommandLine::Action::Refused;
    cl.problem = problem;
    return cl;
}

} // namespace

CommandLine parseCommandLine(const QStringList& args)
{
    // Starts as Action::Play with empty fields; a command line of only Qt's arguments, or of none,
    // leaves it so.
    CommandLine cl;
    QMap<QString, QString> given; // play option -> its value, as typed
    // Arguments are handled in order and most branches return at once, so an earlier refusal wins
    // over a later help: "--bogus --help" reports the unknown option.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            cl = {};
            cl.action = CommandLine::Action::Help;
            return cl;
        }
        if (a == QLatin1String("--version")) {
            cl = {};
            cl.action = CommandLine::Action::Version;
            return cl;
        }
        // An import option anywhere switches the whole command line to the import form; help is
        // searched for in all arguments and wins, while a "--version" after the import option is
        // refused by importSetCommand.
        if (a.section(QLatin1Char('='), 0, 0) == ImportSetOption || a.section(QLatin1Char('='), 0, 0) == NameOption) {
            // A set is imported without a window: nothing else goes with it but help and version.
            if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
                cl = {};
                cl.action = CommandLine::Action::Help;
                return cl;
            }
            return importSetCommand(args);
        }
        // Only play options seen before this point can be refused; anything after it, even a play
        // option, is taken as the NAME or a photo. The map's first key is the alphabetically first
        // option given, as QMap keeps its keys sorted.
        if (a == CardSetOption) {
            // The card set is made without a window: there is no game to play with anyone.
            if (!given.isEmpty())
                return refused(
                    QStringLiteral("option '%1' cannot be combined with '%2'").arg(given.firstKey(), CardSetOption));
            // Everything after the name is a photo or a folder, even a name
            // that begins with a dash.
            if (args.size() - i < 3) {
                // With the option at index i, fewer than three arguments from i on means the NAME
                // or every path is missing.
                cl.action = CommandLine::Action::Refused;
                cl.problem = QStringLiteral("option '%1' needs a NAME and at least one FILE_OR_FOLDER").arg(a);
                return cl;
            }
            cl.action = CommandLine::Action::CardSetFromPhotos;
            cl.cardSetName = args.at(i + 1);
            // Every argument from the third on: for "--cardset-from-photos Cats a.jpg dir", photos
            // is {"a.jpg", "dir"}.
            cl.photos = args.mid(i + 2);
            return cl;
        }
        if (a == PlayWithLinkOption) {
            // Takes no value; a second occurrence is refused like a repeated value option.
            if (given.contains(a))
                return refused(QStringLiteral("option '%1' given twice").arg(a));
            given.insert(a, QString());
            continue;
        }
        if (a == ExportOption) {
            // A file is written without a window: there is no game to play with anyone.
            if (!given.isEmpty())
                return refused(
                    QStringLiteral("option '%1' cannot be combined with '%2'").arg(given.firstKey(), ExportOption));
            // With the option at index i, exactly three arguments from i on are allowed, so a
            // missing value or any extra argument is refused.
            if (args.size() - i != 3)
                return refused(QStringLiteral("option '%1' needs a PLAYER and a FILE, and nothing after them").arg(a));
            cl.action = CommandLine::Action::ExportHistory;
            cl.exportPlayer = args.at(i + 1);
            cl.exportFile = args.at(i + 2);
            return cl;
        }
        // Any of the eight table options, in the "--opt value" or "--opt=value" form.
        if (const ValueOption* o = playOption(a)) {
            QString value;
            if (a.size() > o->name.size()) {
                value = a.mid(o->name.size() + 1);
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even when it starts with a dash, so
                // "--account --help" takes "--help" as the account and shows no help.
                value = args.at(++i);
            } else {
                return refused(QStringLiteral("option '%1' needs %2").arg(o->name, o->metavar));
            }
            // Both forms store under the table's name, so a repeat is refused whichever form each
            // occurrence used.
            if (given.contains(o->name))
                return refused(QStringLiteral("option '%1' given twice").arg(o->name));
            given.insert(o->name, value);
            continue;
        }
        // Only two-dash words are refused here; single-dash words other than -h and plain words
        // fall through for Qt, and leftoverArguments checks what Qt leaves of them.
        if (a.startsWith(QLatin1String("--"))) {
            cl.action = CommandLine::Action::Refused;
            // A bare "--" is named as an argument rather than an option.
            cl.problem = a.size() == 2 ? QStringLiteral("unexpected argument '--'")
                                       : QStringLiteral("unrecognized option '%1'").arg(a);
            return cl;
        }
    }
    // The play options are checked only once every argument is seen, so their order on the line
    // does not matter.
    const QString problem = checkPlayOptions(cl, given);
    if (!problem.isEmpty())
        return refused(problem);
    return cl;
}

QString leftoverArguments(const QStringList& remaining)
{
    // Walks over the leading run of our own play options in what Qt left; the first argument that
    // is not one stops it.
    qsizetype i = 0;
    // Our own options stay in the arguments Qt leaves; they and their values are no leftover.
    while (i < remaining.size()) {
        if (remaining.at(i) == PlayWithLinkOption) {
            ++i;
            continue;
        }
        const ValueOption* o = playOption(remaining.at(i));
        if (!o)
            break;
        // One step for "--server=h:1", two for "--server h:1" so its value is passed too:
        // {"--server", "h:1", "foo"} stops at index 2 and reports "unexpected argument 'foo'".
        i += remaining.at(i).size() > o->name.size() ? 1 : 2;
    }
    // Reaching the end, an empty list included, means all that remained was ours, so there is
    // nothing to refuse.
    if (i >= remaining.size())
        return {};
    const QString& a = remaining.at(i);
    return a.startsWith(QLatin1Char('-')) ? QStringLiteral("unrecognized option '%1'").arg(a)
                                          : QStringLiteral("unexpected argument '%1'").arg(a);
}

QString usageError(const QString& problem)
{
    // The problem goes as given after "quendo: ", followed by a second line pointing to --help.
    return QStringLiteral("quendo: %1\nTry 'quendo --help' for more information.\n").arg(problem);
}

QString helpText()
{
    // The usage lines follow the forms parseCommandLine accepts, and the exit statuses listed are
    // the values of ExitOk, ExitFailed and ExitUsage in the header.
    return QStringLiteral("Usage: quendo [OPTION]...\n"
                          "  or:  quendo --play-with ADDRESS[,ADDRESS...] [OPTION]...\n"
                          "  or:  quendo --play-with-link [OPTION]...\n"
                          "  or:  quendo --cardset-from-photos NAME FILE_OR_FOLDER...\n"
                          "  or:  quendo --import-set FILE_OR_FOLDER --name NAME\n"
                          "  or:  quendo --export-history PLAYER FILE\n"
                          "A memory game for one to four players: find the pairs among the face-down\n"
                          "cards. Without options it opens the game on the whole screen.\n"
                          "\n"
                          "Options:\n"
                          "      --cardset-from-photos NAME FILE_OR_FOLDER...\n"
                          "                 make the card set NAME from photos (files, or the pictures\n"
                          "                 in a folder) without opening a window: up to 38 of them,\n"
                          "                 chosen at random among more, each cut to its centre square;\n"
                          "                 prints the path of the file written; at least 6 photos\n"
                          "                 must be readable\n"
                          "      --import-set FILE_OR_FOLDER --name NAME\n"
                          "                 make the set NAME (NAME.quendoset in the folder Sets)\n"
                          "                 without opening a window, from a word list (CSV or TSV:\n"
                          "                 word, translation; or notes exported as plain text) or\n"
                          "                 from a folder of pictures named after their words; rows\n"
                          "                 and files that cannot be used are named and skipped;\n"
                          "                 prints the path of the file written; at least 6 cards\n"
                          "                 must be usable, at most 500 are taken\n"
                          "      --export-history PLAYER FILE\n"
                          "                 write the games PLAYER played (the name as in the game's\n"
                          "                 options) to FILE as comma-separated values, one row a game,\n"
                          "                 without opening a window; damaged rows are skipped and\n"
                          "                 named\n"
                          "      --play-with ADDRESS[,ADDRESS...]\n"
                          "                 host a game and invite these people (at most 3, each\n"
                          "                 user@server) to play from their own homes\n"
                          "      --account ADDRESS\n"
                          "                 play with others as ADDRESS (user@server) instead of the\n"
                          "                 account of the dialog \"Play with others\"; needs\n"
                          "                 --password-file\n"
                          "      --password-file FILE\n"
                          "                 the account's password, the first line of FILE; FILE must\n"
                          "                 be readable by its owner only, else it is refused\n"
                          "      --server HOST[:PORT]\n"
                          "                 connect to this server (port 5222 when none is given)\n"
                          "                 instead of the one the address's domain names\n"
                          "      --accept-from ADDRESS\n"
                          "                 join the games ADDRESS invites to without asking\n"
                          "      --play-with-link\n"
                          "                 host a game with a seat for someone with a web browser:\n"
                          "                 prints a link (one line) once the game's room is open,\n"
                          "                 then waits for them; the link holds a token good for one\n"
                          "                 seat of this game for 24 hours\n"
                          "      --page-url URL\n"
                          "                 where the game's web page is (default\n"
                          "                 https://DOMAIN:5281/quendo/, DOMAIN the server's)\n"
                          "      --websocket-url URL\n"
                          "                 the server's XMPP WebSocket for the page (default\n"
                          "                 wss://DOMAIN:5281/xmpp-websocket)\n"
                          "      --guest-domain DOMAIN\n"
                          "                 the server's host for guests without an account\n"
                          "                 (anonymous log-in); without it the page asks for one\n"
                          "  -h, --help     display this help and exit\n"
                          "      --version  output version information and exit\n"
                          "\n"
                          "An option's value may also follow an equals sign: --server=HOST:PORT.\n"
                          "Qt's own options (-platform, -display, -style ...) are also understood.\n"
                          "\n"
                          "Playing with others goes through XMPP, on a server that people already\n"
                          "run: a room of the server's room service is the table. The connection is\n"
                          "encrypted (TLS) unless the server is on this machine.\n"
                          "\n"
                          "Files:\n"
                          "  $XDG_CONFIG_HOME/Quendo/Quendo.ini (default ~/.config/Quendo/Quendo.ini):\n"
                          "  the settings.\n"
                          "\n"
                          "  $XDG_DATA_HOME/Quendo (default ~/.local/share/Quendo): the highscores\n"
                          "  (Quendo.hsc), the error log (quendo.EPT) and the folder Pics with your\n"
                          "  own card sets (cardset*.*) and backgrounds (background*.*). A card set\n"
                          "  is one picture of 10 x 4 cards, the last two the back and the empty place.\n"
                          "  The folder Sets holds your own sets of cards (NAME.quendoset): pictures,\n"
                          "  words, translations and recordings.\n"
                          "\n"
                          "Exit status:\n"
                          "  0  the game ended normally, or the card set or set was written\n"
                          "  1  the card set or set could not be made (see the message)\n"
                          "  2  the command line was wrong\n");
}

QString versionText()
{
    // The chained arg calls fill %1, %2 and %3 in turn with the major, minor and patch numbers.
    return QStringLiteral("quendo %1.%2.%3\n"
                          "License GPLv3+: GNU GPL version 3 or later.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(version::Major)
        .arg(version::Minor)
        .arg(version::Patch);
}

} // namespace quendo
