#include "console/recording_terminal.h"

#include "base/errors.h"

RecordingTerminal::RecordingTerminal(Terminal& terminal, AppendingFile& script)
    : terminal_(terminal), script_(script) {}

std::optional<Key> RecordingTerminal::pollKey() {
  std::optional<Key> key = terminal_.pollKey();
  if (key) record(ScriptKey{*key, false, 0});
  return key;
}

// The real terminal's wait, so that a recorded session sleeps at a menu as any other does.
Key RecordingTerminal::waitKey() {
  Key key = terminal_.waitKey();
  record(ScriptKey{key, false, 0});
  return key;
}

std::optional<Key> RecordingTerminal::checkKey() {
  std::optional<Key> key = terminal_.checkKey();
  if (key) {
    record(ScriptKey{*key, true, emptyChecks_});
  } else {
    ++emptyChecks_;
  }
  return key;
}

// A recording that cannot be written stops; the session goes on, and the program reports the
// failure when it ends.
void RecordingTerminal::record(const ScriptKey& key) {
  emptyChecks_ = 0;
  if (!failure_.empty()) return;
  try {
    script_.append(writer_.next(key));
  } catch (const RuntimeError& error) {
    failure_ = error.detail().empty() ? error.what() : error.detail();
  }
}
