/*
 * Lays out a real trivia bot's files in a temporary folder and runs the bot from there as a child
 * process, connected to an IRC server on loopback. The constructor picks one starter per script;
 * it sets nick_ first, because the configuration text and StartSteps read it, then writes the
 * files and launches last. The three eggdrop scripts share StartEggdrop, while TriviaTime writes
 * its own Limnoria configuration; both routes end in Start. Once the bot has joined, the caller
 * sends the StartSteps lines in order to load questions and begin the game.
 */
#include "bots/trivia_bot.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/nobody.h"

namespace quizzle::bots::testing {
namespace {

namespace fs = std::filesystem;

// The build has to define this macro. Scripts are read from its subfolders and changed only in the
// copies written to the bot's folder.
const fs::path Fixtures = BOT_FIXTURES_PATH;
// The bots' configurations and the StartSteps lines share this name, so a change here reaches both
// sides.
constexpr const char* Channel = "#trivia";
// Limnoria's owner account, which the referee identifies as to load questions and start a game.
constexpr const char* OwnerAccount = "referee";
// Used twice, when supybot-adduser creates the account and in the identify line, and the two must
// agree.
constexpr const char* OwnerPassword = "quizzle-test";

// Binary mode keeps the fixture's bytes and line ends as they are. An unreadable file throws, so a
// bot is not started on an empty script.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bot's own way of being configured: its settings file with the line that begins `start`
// replaced. A setting the script no longer has is an error, so a changed fixture is noticed.
std::string WithSetting(std::string text, const std::string& start, const std::string& line) {
  // The name has to begin a line, so a commented-out "#set x 1" does not match "set x ". If
  // several lines match, the first is replaced.
  const std::size_t at = text.starts_with(start) ? 0 : text.find("\n" + start);
  if (at == std::string::npos) throw std::runtime_error("the script has no setting " + start);
  // The search lands on the newline before the setting, and this steps past it. In "a\nset x 1\n",
  // `at` is 1 and `from` is 2; the line end is at 9, so 7 characters are replaced and the newline
  // stays.
  const std::size_t from = at == 0 ? 0 : at + 1;
  // On a last line without a newline, find gives npos; the length is then huge and replace cuts it
  // to the end of the text.
  text.replace(from, text.find('\n', from) - from, line);
  return text;
}

using Settings = std::vector<std::pair<std::string, std::string>>;

// Settings of a Tcl script, each a line "set NAME VALUE".
std::string WithTclSettings(std::string text, const Settings& settings) {
  // The blank after the name keeps "tgchan" from matching a longer name that begins the same.
  // Values are pasted in as Tcl source, so the caller supplies any quotes or brackets they need.
  for (const auto& [name, value] : settings) text = WithSetting(text, "set " + name + " ", "set " + name + " " + value);
  return text;
}

// Tcl still substitutes $, [ and backslash between double quotes, so this suits paths and names
// without them.
std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

// Settled at compile time, not by looking at the disk: the three host paths must all be defined
// for any script to count as available.
std::string TriviaBot::Missing(BotScript script) {
#if defined(EGGDROP_PATH) && defined(SUPYBOT_PATH) && defined(SUPYBOT_ADDUSER_PATH)
  (void)script;
  return "";
#else
  return script == BotScript::TriviaTime ? "limnoria (supybot) is not installed" : "eggdrop is not installed";
#endif
}

// If a starter throws, ~TriviaBot does not run, but the members already built are still destroyed.
TriviaBot::TriviaBot(BotScript script, std::uint16_t port, const std::string& questions)
    : script_(script), port_(port) {
  // Comes before the starters because the bot may run as nobody, not as the user who made the
  // folder.
  folder_.OpenToOthers();
  switch (script) {
    case BotScript::TriviaTcl: StartTriviaTcl(questions); break;
    case BotScript::MoxQuizz: StartMoxQuizz(questions); break;
    case BotScript::BogusTrivia: StartBogusTrivia(questions); break;
    case BotScript::TriviaTime: StartTriviaTime(questions); break;
  }
}

TriviaBot::~TriviaBot() {
  // Without the host's path macro the call to Start is compiled out, and process_ stays null.
  if (!process_) return;
  process_->Terminate();
  // Waits here, for at most five seconds, so that the bot can stop using folder_ before the
  // members are destroyed.
  process_->Wait(std::chrono::seconds(5));
}

std::vector<StartStep> TriviaBot::StartSteps(const std::string& referee) const {
  // These are raw IRC lines: with "!start" appended this gives "PRIVMSG #trivia :!start".
  const std::string say = "PRIVMSG " + std::string(Channel) + " :";
  switch (script_) {
    case BotScript::TriviaTcl: return {{say + "!start", ""}};
    case BotScript::MoxQuizz: return {{say + "!ask", ""}};
    // Questions are loaded from files laid beside the bot by a private command.
    case BotScript::BogusTrivia: return {{"PRIVMSG " + nick_ + " :.add", "now in the database"}, {say + ".t2", ""}};
    // The order matters: identifying gives the owner's rights, then the questions are loaded, then
    // the game starts. The second reply is addressed to the sender, so for a referee called "ref"
    // it is "ref: Successfully added".
    case BotScript::TriviaTime:
      return {{"PRIVMSG " + nick_ + " :identify " + OwnerAccount + " " + OwnerPassword, "The operation succeeded"},
              {say + "!addfile", referee + ": Successfully added"},
              {say + "!start", ""}};
  }
  // Reached only by a value outside the enum, since the four cases return.
  return {};
}

// Wrappers are put in front of the command, so the last one inserted runs first: setpriv, if used,
// then env, then the bot. Both replace themselves with the next program, so process_ holds the bot
// itself and Terminate reaches it.
void TriviaBot::Start(std::vector<std::string> argv) {
  // The scripts find their files from the folder they run in.
  argv.insert(argv.begin(), {"/usr/bin/env", "--chdir=" + folder_.path().string()});
  // The folder changes hands here, so the starters must have written their files before calling
  // Start. TriviaTime stays root and passes --allow-root instead.
  if (::geteuid() == 0 && script_ != BotScript::TriviaTime) {
    // eggdrop refuses to run as root.
    quizzle::testing::GiveToNobody(folder_.path());
    // setpriv wants a choice about supplementary groups when it changes the group; clearing them
    // drops root's.
    argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  }
  // LC_ALL=C asks for untranslated messages; the replies StartSteps waits for are English text.
  process_ =
      std::make_unique<quizzle::testing::ChildProcess>(argv, std::map<std::string, std::string>{{"LC_ALL", "C"}});
}

// The order of the configuration is significant: modules load before "channel add", a command the
// channels module provides, and alltools.tcl is sourced before the script lines, which come last.
void TriviaBot::StartEggdrop(const std::string& scriptLines) {
  const fs::path& dir = folder_.path();
  // No pacing of its own lines (msg-rate 0), so rounds run at the speed the script sets.
  const std::string config =
      "set nick \"" + nick_ + "\"\nset altnick \"" + nick_ +
      "_\"\nset username \"bot\"\nset realname \"trivia\"\n"
      "set servers { 127.0.0.1:" +
      std::to_string(port_) +
      " }\nset net-type 5\nset msg-rate 0\nset use-penalties 0\n"
      "set userfile " +
      Quoted(dir / "bot.user") + "\nset chanfile " + Quoted(dir / "bot.chan") +
      "\n"
      "set pidfile " +
      Quoted(dir / "bot.pid") +
      "\nset mod-path \"/usr/lib/eggdrop/modules/\"\n"
      "set help-path \"/usr/share/eggdrop/help/\"\nset text-path \"/usr/share/eggdrop/text/\"\n"
      "loadmodule channels\nloadmodule server\nloadmodule ctcp\nloadmodule irc\nloadmodule console\n"
      "loadmodule blowfish\nchannel add " +
      Channel + "\nsource /usr/share/eggdrop/scripts/alltools.tcl\n" + scriptLines;
  // In the command below, -n keeps eggdrop in the foreground; otherwise it would detach and the
  // child process would end at once.
  folder_.Write("eggdrop.conf", config);
#ifdef EGGDROP_PATH
  // -m: make the user file, which a first start needs.
  Start({EGGDROP_PATH, "-n", "-m", (dir / "eggdrop.conf").string()});
#endif
}

void TriviaBot::StartTriviaTcl(const std::string& questions) {
  nick_ = "TriviaBot";
  const fs::path& dir = folder_.path();
  folder_.Write("trivia.questions", questions);
  // Each value is Tcl source: paths are quoted, numbers are bare, and the last is a command that
  // builds a list of one phrase, so the winner line has no other to choose from.
  const Settings settings{{"tgqdb", Quoted(dir / "trivia.questions")},
                          {"tgscf", Quoted(dir / "trivia.scores")},
                          {"tgerrfil", Quoted(dir / "trivia.errors")},
                          {"tghtmlfile", Quoted(dir / "trivia.html")},
                          {"tghtmlrefresh", "0"},
                          {"tgchan", Quoted(Channel)},
                          {"tgmaxhint", "2"},
                          {"tgtimehint", "1"},
                          {"tgtimenext", "1"},
                          // Of its winner phrases, the one that a "Congratulations" rule misreads.
                          {"tgcongrats", "[list \"Congratulations\"]"}};
  const std::string script = WithTclSettings(ReadFile(Fixtures / "triviatcl" / "trivia.tcl"), settings);
  folder_.Write("trivia.tcl", script);
  StartEggdrop("source " + Quoted(dir / "trivia.tcl") + "\n");
}

void TriviaBot::StartMoxQuizz(const std::string& questions) {
  nick_ = "QuizBot";
  const fs::path source = Fixtures / "moxquizz";
  // This file uses "name = value" lines, not Tcl, hence WithSetting directly.
  std::string rc = ReadFile(source / "moxquizz.rc");
  for (const auto& [name, value] :
       Settings{{"quizchannel", Channel}, {"askdelay", "1"}, {"tipdelay", "2"}, {"channelrules", "no"}})
    rc = WithSetting(rc, name + " = ", name + " = " + value);
  // It reads moxquizz/moxquizz.rc, moxquizz/intl/ and moxquizz/quizdata/questions.*en from the
  // folder it runs in.
  folder_.Write("moxquizz/moxquizz.rc", rc);
  folder_.Write("moxquizz/moxquizz.tcl", ReadFile(source / "moxquizz.tcl"));
  // The copy creates "intl" but not its parent, so it has to follow the writes into moxquizz/.
  fs::copy(source / "intl", folder_.path() / "moxquizz" / "intl", fs::copy_options::recursive);
  folder_.Write("moxquizz/quizdata/questions.test.en", questions);
  StartEggdrop("source moxquizz/moxquizz.tcl\n");
}

void TriviaBot::StartBogusTrivia(const std::string& questions) {
  nick_ = "BogusBot";
  const fs::path source = Fixtures / "bogustrivia";
  // Anyone may start the game and load questions; the shortest times it takes between hints and
  // questions; no bonus or KAOS rounds, adverts, greetings or voicing.
  const Settings settings{{"t2(chan)", Quoted(Channel)}, {"t2(oflag)", "\"\""},   {"t2(mflag)", "\"-|-\""},
                          {"t2(qtime)", "\"6\""},        {"t2(ptime)", "\"6\""},  {"t2(dobonus)", "\"0\""},
                          {"t2(kaos)", "\"0\""},         {"t2(randad)", "\"0\""}, {"t2(greet)", "\"0\""},
                          {"t2(voice)", "\"0\""}};
  // Only the settings file is rewritten; the other two scripts are copied unchanged.
  folder_.Write("scripts/t-2.settings.tcl", WithTclSettings(ReadFile(source / "t-2.settings.tcl"), settings));
  for (const char* file : {"t-2.tcl", "t-2.commands.tcl"})
    folder_.Write(fs::path("scripts") / file, ReadFile(source / file));
  // ".add" loads the files named bogus.ques* it finds where it runs.
  folder_.Write("bogus.ques.test", questions);
  // A relative path works because Start changes to the bot's folder first.
  StartEggdrop("source scripts/t-2.tcl\n");
}

void TriviaBot::StartTriviaTime(const std::string& questions) {
  nick_ = "TimeBot";
  const fs::path& dir = folder_.path();
  // Made ahead of use: the plug-in copy needs "plugins" to exist, and users.conf goes into "conf".
  for (const char* sub : {"conf", "data", "logs", "backup", "tmp", "web", "plugins"}) fs::create_directories(dir / sub);
  fs::copy(Fixtures / "triviatime", dir / "plugins" / "TriviaTime", fs::copy_options::recursive);
  folder_.Write("questions.txt", questions);
  const std::string plugin = "supybot.plugins.TriviaTime";
  // The address character "!" lets "!addfile" and "!start" count as commands. "!addfile" is sent
  // without a file name, so admin.file has to point at the questions written above.
  folder_.Write("bot.conf",
                "supybot.nick: " + nick_ +
                    "\nsupybot.ident: bot\nsupybot.user: trivia\nsupybot.networks: test\n"
                    "supybot.networks.test.servers: 127.0.0.1:" +
                    std::to_string(port_) +
                    "\n"
                    "supybot.networks.test.channels: " +
                    Channel +
                    "\nsupybot.networks.test.ssl: False\n"
                    "supybot.directories.conf: " +
                    (dir / "conf").string() +
                    "\n"
                    "supybot.directories.data: " +
                    (dir / "data").string() +
                    "\n"
                    "supybot.directories.data.tmp: " +
                    (dir / "tmp").string() +
                    "\n"
                    "supybot.directories.data.web: " +
                    (dir / "web").string() +
                    "\n"
                    "supybot.directories.backup: " +
                    (dir / "backup").string() +
                    "\n"
                    "supybot.directories.log: " +
                    (dir / "logs").string() +
                    "\n"
                    "supybot.directories.plugins: " +
                    (dir / "plugins").string() +
                    "\n"
                    "supybot.plugins: Admin Owner User Misc Config TriviaTime\n"
                    "supybot.plugins.Admin: True\nsupybot.plugins.Owner: True\nsupybot.plugins.User: True\n"
                    "supybot.plugins.Misc: True\nsupybot.plugins.Config: True\nsupybot.plugins.TriviaTime: True\n"
                    "supybot.reply.whenAddressedBy.chars: !\nsupybot.protocols.irc.throttleTime: 0.0\n" +
                    plugin + ".admin.db: " + (dir / "trivia.db").string() + "\n" + plugin +
                    ".admin.file: " + (dir / "questions.txt").string() + "\n" + plugin + ".questions.hintTime: 2\n" +
                    plugin + ".kaos.hintKAOS: 2\n" + plugin + ".general.waitTime: 2\n");
#if defined(SUPYBOT_PATH) && defined(SUPYBOT_ADDUSER_PATH)
  // It leaves a log folder where it runs.
  const auto added =
      quizzle::testing::RunToEnd({"/usr/bin/env", "--chdir=" + dir.string(), SUPYBOT_ADDUSER_PATH, "-u", OwnerAccount,
                                  "-p", OwnerPassword, "-c", "owner", (dir / "conf" / "users.conf").string()},
                                 {}, "");
  // The account must exist before the bot starts and reads users.conf. Stopping here shows the
  // tool's own output instead of a later identify that goes unanswered.
  if (added.exitCode != 0) throw std::runtime_error("supybot-adduser failed: " + added.output);
  std::vector<std::string> argv{SUPYBOT_PATH};
  // Limnoria refuses to run as root without this option.
  if (::geteuid() == 0) argv.push_back("--allow-root");
  argv.push_back((dir / "bot.conf").string());
  Start(argv);
#endif
}

}  // namespace quizzle::bots::testing
