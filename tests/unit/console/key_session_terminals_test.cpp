// The two terminals of key scripts: the recording one (--record), which writes every key the
// program reads with its {DURING} count, and the scripted terminal's replay (--keys), which
// hands the keys back to the same reads, so that a stop typed during the work falls at the same
// step again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "console/key_script.h"
#include "console/recording_terminal.h"
#include "console/scripted_terminal.h"
#include "storage/files.h"
#include "support/harness.h"

namespace {

constexpr int LOC_TEST = 1;

Key waitForKey(Terminal& terminal) {
  for (;;) {
    if (auto key = terminal.pollKey()) return *key;
  }
}

// A program in miniature: keys read one at a time; R runs a job of 50 steps that looks at the
// keyboard before each step, as a report does, and stops at S (P pauses it until a key). What
// it did is its log.
std::string miniatureProgram(Terminal& terminal) {
  std::string log;
  for (;;) {
    Key key = waitForKey(terminal);
    if (key.isChar('Q')) return log;
    if (!key.isChar('R')) {
      log += keyName(key) + " ";
      continue;
    }
    int step = 1;
    for (; step <= 50; ++step) {
      std::optional<Key> during = terminal.checkKey();
      if (during && during->isChar('S')) break;
      if (during && during->isChar('P')) log += "paused for " + keyName(waitForKey(terminal)) + " ";
    }
    log += "job ended at step " + std::to_string(step) + " ";
  }
}

std::string replayed(const std::string& script, Screen* screen = nullptr) {
  ScriptedTerminal replay;
  replay.play(parseKeyScript(script));
  replay.replayAsRecorded();
  if (screen) replay.present(*screen);
  return miniatureProgram(replay);
}

TEST(RecordingTerminal, WritesEveryKeyAsReadAndCountsTheLooksBeforeAKeyTakenDuringWork) {
  TestDir dir;
  ScriptedTerminal person;
  // The job looks 6 times in vain, then finds the S; in the second job the P comes at once and
  // the key that ends the pause is read by a wait.
  person.type("aR").idle(6).type("S").fkey(2).key(Key::character('R')).type("Px").idle(3).type("SQ");
  AppendingFile script;
  script.open("session.keys", LOC_TEST);
  RecordingTerminal recorder(person, script);
  std::string recordedLog = miniatureProgram(recorder);
  script.close();

  EXPECT_EQ(recordedLog, "'a' job ended at step 7 F2 paused for 'x' job ended at step 5 ");
  ASSERT_TRUE(recorder.failure().empty()) << recorder.failure();
  std::string text = readFileBytes("session.keys");
  EXPECT_EQ(text, "aR{DURING 6}S{F2}R{DURING}Px{DURING 3}SQ");
  EXPECT_EQ(replayed(text), recordedLog);
}

TEST(RecordingTerminal, AFailedWriteStopsTheRecordingButNotTheSession) {
  ScriptedTerminal person;
  person.type("abQ");
  AppendingFile full;
  full.open("/dev/full", LOC_TEST);
  RecordingTerminal recorder(person, full);
  EXPECT_EQ(miniatureProgram(recorder), "'a' 'b' ");
  EXPECT_EQ(recorder.failure(), "writing /dev/full: No space left on device");
}

TEST(RecordingTerminal, LeavesTheRealTerminalToThrottleTheDrawingOfALongPass) {
  struct CountingTerminal : ScriptedTerminal {
    void presentProgress(const Screen&) override { ++progressPresents; }
    int progressPresents = 0;
  } person;
  AppendingFile script;
  script.open("/dev/null", LOC_TEST);
  RecordingTerminal recorder(person, script);
  Screen screen;
  for (int i = 0; i < 3; ++i) recorder.presentProgress(screen);
  recorder.present(screen);
  EXPECT_EQ(person.progressPresents, 3);
  EXPECT_EQ(person.presents(), 1);
}

TEST(ScriptedTerminalReplay, ALookWithoutWaitingSeesOnlyADuringKeyOnceItsCountHasPassed) {
  struct Case {
    std::string script;
    std::string log;
  };
  const std::vector<Case> cases = {
      // A key that answers a question is never taken by the job's looks.
      {"RSQ", "job ended at step 51 'S' "},
      {"R{DURING}SQ", "job ended at step 1 "},
      {"R{DURING 48}SQ", "job ended at step 49 "},
      // A count beyond the job's looks: the job ends, and the wait after it takes the key.
      {"R{DURING 80}S{DURING}xQ", "job ended at step 51 'S' 'x' "},
      {"R{DURING 2}P{ENTER}{DURING 5}SQ", "paused for ENTER job ended at step 9 "},
      // Keys typed on: the looks of a job find nothing once the script is at its end.
      {"RRQ", "job ended at step 51 job ended at step 51 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(replayed(c.script), c.log);
  }
}

TEST(ScriptedTerminalReplay, AWaitWithNoKeyLeftEndsTheScriptAndTheScreenOfThatWaitIsKept) {
  Screen screen;
  screen.print("ASKED HERE");
  ScriptedTerminal replay;
  replay.play(parseKeyScript("R"));
  replay.replayAsRecorded();
  replay.present(screen);
  EXPECT_THROW(miniatureProgram(replay), ScriptEnded);
  EXPECT_EQ(replay.screenAtLastRead().rowText(1), "ASKED HERE");
  EXPECT_EQ(replay.checks(), 50) << "the job ran to its end before the wait found no key";

  // What the program writes after the wait (the cleared screen of a quit) is not the kept one.
  ScriptedTerminal quitting;
  quitting.play(parseKeyScript("Q"));
  quitting.replayAsRecorded();
  quitting.present(screen);
  EXPECT_EQ(miniatureProgram(quitting), "");
  screen.clear();
  quitting.present(screen);
  EXPECT_EQ(quitting.screenAtLastRead().rowText(1), "ASKED HERE");
}

}  // namespace
