// Key scripts: the keys of a session as plain text that a person can read and edit, written by
// --record and played by --keys.
//
// Characters stand as typed (UTF-8; a character of the upper half of code page 437 as the
// character it shows). Other keys are named in braces: {ENTER} {ESC} {BS} {TAB}, {F1} ... {F12},
// {SHIFT-F1}, {CTRL-F1}, {ALT-F1} ..., {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP} {PGDN}
// {INS} {DEL} (also with CTRL- and ALT-), {SHIFT-TAB}, {CTRL-A} ... for the control characters;
// {SCAN n} is any other extended key. "{{" is a brace. Names are read in any case.
//
// Line breaks are no keys, and a line that starts with "#" is a comment; a "#" typed as a key at
// the start of a line is written "{#}".
//
// {DURING} marks a key that the program took while it looked at the keyboard without waiting
// (S to stop a report, P to pause it), because it was typed during the work and not in answer to
// a question. {DURING n} says that n such looks found no key before the one that took it, so
// that a replay stops a report at the very record where the recorded session stopped it;
// {DURING} is {DURING 0}.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

// The lines of the key-script options in the programs' --help, after their own options.
inline constexpr const char* KEY_SCRIPT_OPTIONS_HELP =
    "  --record FILE         record the session: each key is added to the key\n"
    "                        script FILE as the program reads it\n"
    "  --keys FILE           run a session from the key script FILE (\"-\":\n"
    "                        standard input) without a terminal; status 1 when\n"
    "                        the keys run out while the program waits for one\n"
    "                        (the screen is then on standard error) or an error\n"
    "                        came up on the way (its cause on standard error)\n"
    "  --screen              with --keys: the last screen on standard output\n";

struct ScriptKey {
  Key key;
  bool during = false;   // taken by a look at the keyboard without waiting
  long checksBefore = 0;  // during: how many such looks found no key before this one took it
  bool operator==(const ScriptKey&) const = default;
};

// A script that cannot be read: where (line and column from 1, the column counted in
// characters) and what is wrong.
class KeyScriptError : public std::runtime_error {
 public:
  KeyScriptError(int line, int column, const std::string& problem);
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& problem() const { return problem_; }

 private:
  int line_;
  int column_;
  std::string problem_;
};

// The keys of a script in order; throws KeyScriptError at the first thing it cannot read.
std::vector<ScriptKey> parseKeyScript(std::string_view text);

// The notation of one key: "a", "{{", "{ENTER}", "é".
std::string keyNotation(const Key& key);

// The notation of a script key, with its {DURING} mark.
std::string scriptKeyNotation(const ScriptKey& key);

// Writes keys one at a time as a script that reads like the session: a line break after each
// ENTER and before a line would grow long. The text starts at the beginning of a line.
class KeyScriptWriter {
 public:
  // The text to append for the next key.
  std::string next(const ScriptKey& key);

 private:
  int lineLength_ = 0;
};
