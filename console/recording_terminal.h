// --record: a terminal that passes everything to the real one and appends every key the program
// reads to a key script as it is read, so that a session ended at any moment keeps what was
// typed. A key taken by a look at the keyboard without waiting is marked {DURING n}, n being
// the looks that found no key since the key before.
#pragma once

#include <string>

#include "console/key_script.h"
#include "console/terminal.h"
#include "storage/files.h"

class RecordingTerminal : public Terminal {
 public:
  // Appends to a script file that is open already.
  RecordingTerminal(Terminal& terminal, AppendingFile& script);

  void present(const Screen& screen) override { terminal_.present(screen); }
  void presentProgress(const Screen& screen) override { terminal_.presentProgress(screen); }
  std::optional<Key> pollKey() override;
  std::optional<Key> checkKey() override;
  Key waitKey() override;
  void beep() override { terminal_.beep(); }
  void setEscapeIsAKey(bool isAKey) override { terminal_.setEscapeIsAKey(isAKey); }
  void leaveOnExit(const std::string& text) override { terminal_.leaveOnExit(text); }

  // Why the recording stopped before the program ended ("writing x.keys: No space left on
  // device"); empty while every key is in the file.
  const std::string& failure() const { return failure_; }

 private:
  void record(const ScriptKey& key);

  Terminal& terminal_;
  AppendingFile& script_;
  KeyScriptWriter writer_;
  long emptyChecks_ = 0;
  std::string failure_;
};
