// Robustness sessions of the whole card manager: long random key scripts from fixed seeds over
// every function but the report generator, on a free-form card file and one with a template
// (malformed lines included). Whatever the keys, the program must only stop because the script
// ran out, meet no file error, keep its cursor on the screen, and leave whole cards in its card
// files, no zero byte and no cursor mark or field shading in a card or template, and no work
// file behind.
#include <gtest/gtest.h>

#include <random>

#include "printing/printer_sinks.h"
#include "sessions/cards_session.h"
#include "storage/files.h"
#include "support/watching_terminal.h"

namespace {

// The seeds run, 1 to 60 unless the environment names others for a longer hunt (under the
// sanitizers, say): MONKEY_FIRST_SEED and MONKEY_SEEDS, as for the file cabinet's runs.
constexpr unsigned RUNS = 60;
constexpr int KEYS_PER_RUN = 3000;

// Draws a run's keys from a weighted mix; a few entries are sequences that get past a prompt
// (a card file name, a card number, a template drawn and saved).
void scriptKeys(ScriptedTerminal& keys, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string menuLetters = "CFKPTDE";
  const std::string answers = "CFKPDTEYN AB[]1234567890.-/";
  const uint8_t cursorScans[] = {SCAN_HOME, SCAN_UP, SCAN_LEFT, SCAN_RIGHT, SCAN_END, SCAN_DOWN};
  keys.type("M");
  for (int i = 0; i < KEYS_PER_RUN; ++i) {
    int w = pick(100);
    if (w < 15) {
      keys.enter();
    } else if (w < 25) {
      keys.type(std::string(1, menuLetters[static_cast<size_t>(pick(7))]));
    } else if (w < 45) {
      keys.type(std::string(1, answers[static_cast<size_t>(pick(static_cast<int>(answers.size())))]));
    } else if (w < 60) {
      keys.fkey(1 + pick(6));
    } else if (w < 66) {
      keys.key(Key::character(KEY_ESC));
    } else if (w < 74) {
      keys.key(Key::extended(cursorScans[pick(6)]));
    } else if (w < 78) {
      keys.key(Key::character(KEY_BACKSPACE));
    } else if (w < 80) {
      keys.key(Key::character(static_cast<uint8_t>(1 + pick(26))));
    } else if (w < 83) {
      keys.type(pick(2) ? "NOTES" : "FORM").enter();
    } else if (w < 85) {
      keys.type("NEW").enter().type("Y");
    } else if (w < 86) {
      keys.type("TY").fkey(6).type("AB: [   ] C [ ]").key(Key::character(KEY_ESC)).fkey(6);
    } else if (w < 89) {
      keys.type(std::to_string(pick(12))).enter();
    } else {
      char letter = static_cast<char>('a' + pick(26));
      keys.type(std::string(1, letter == 'q' ? 'w' : letter));  // "q" would end the run
    }
  }
}

bool endsWith(const std::string& name, const std::string& extension) {
  return name.size() > extension.size() &&
         name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

}  // namespace

TEST(CardsMonkey, RandomSessionsOverEveryCardFunction) {
  unsigned first = numberFromEnvironment("MONKEY_FIRST_SEED", 1);
  unsigned count = numberFromEnvironment("MONKEY_SEEDS", RUNS);
  for (unsigned seed = first; seed < first + count; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestDir dir;
    std::string notes;
    for (int n = 1; n <= 4; ++n) {
      notes += cardBytes("CARD " + std::to_string(n) + " CAT [AB] X", {"CAT", "DOG"}, {"1", "2"});
    }
    writeFileBytes("NOTES.VDK", notes);
    writeFileBytes("FORM.VDK", cardBytes("FREE TEXT"));
    writeFileBytes("FORM.TEM", fit(fit("NAME: [     ]  AGE: [  ]", 80) + "[ ] [x] ]] [[ ]", 1600));

    WatchingTerminal terminal;
    MemoryPrinterSink printer;
    FixedClock clock(DateTime{1990, 12, 31, 14, 5, 9});
    FakeProcessRunner processes;
    Console con(terminal, printer, clock, processes, cardsStyle());
    scriptKeys(terminal, seed);
    bool scriptRanOut = false;
    try {
      runCardManager(con, {"NOTES"});
    } catch (const ScriptEnded&) {
      scriptRanOut = true;
    }
    ASSERT_TRUE(scriptRanOut) << terminal.recentKeys() << "\n" << con.screen().toString();
    EXPECT_EQ(terminal.badCursor, "");
    EXPECT_EQ(terminal.firstError, "");
    for (const std::string& name : listFiles("*")) {
      SCOPED_TRACE(name);
      EXPECT_NE(name, "TEMPFILE");
      EXPECT_FALSE(endsWith(name, ".new"));
      if (!endsWith(name, ".VDK") && !endsWith(name, ".TEM")) continue;
      std::string bytes = readFileBytes(name);
      if (endsWith(name, ".VDK")) {
        EXPECT_EQ(bytes.size() % 2480, 0u);
      }
      EXPECT_EQ(bytes.find('\0'), std::string::npos);
      EXPECT_EQ(bytes.find('\xDB'), std::string::npos) << "a cursor mark, " << terminal.recentKeys();
      EXPECT_EQ(bytes.find('\xB0'), std::string::npos) << "field shading, " << terminal.recentKeys();
    }
  }
}
