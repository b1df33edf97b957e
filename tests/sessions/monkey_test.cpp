// Robustness sessions of the whole file cabinet: long random key scripts from fixed seeds,
// drawn from a mix that reaches deep into the screens, played on small prepared databases.
// Whatever the keys, the program must only ever stop because the script ran out, keep its
// cursor on the screen, meet no file error, leave whole records in its files and leave no
// work file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/process.h"
#include "filecab/app.h"
#include "filecab/field_def.h"
#include "printing/printer_sinks.h"
#include "sessions/records_test_support.h"
#include "storage/files.h"
#include "support/watching_terminal.h"

namespace {

constexpr int KEYS_PER_RUN = 3000;

// The watching terminal of the file cabinet's runs: also the screens a run got far into, and
// whether EXPAND DATABASE rewrote a file.
class FileCabinetWatcher : public WatchingTerminal {
 public:
  void present(const Screen& screen) override {
    WatchingTerminal::present(screen);
    if (screen.version() != lastVersion_) noteMilestones(screen);
    lastVersion_ = screen.version();
  }

  // The texts that show a run got far into a screen, and whether each was seen.
  std::map<std::string, bool> milestones = {
      {"Item stored.", false},
      {"Item saved.", false},
      {"Precede with + or -", false},
      {"VERIFY DELETION", false},
      {"DELETED!", false},
      {"ITEM NOT FOUND.", false},
      {"KORVATH DATABASE SYSTEM", false},
      {"TOTAL RECORD LENGTH", false},
      {"FILE IS SORTED.", false},
      {"SORT FAILED.", false},
      {"File now expanded.", false},
      {"Old information zapped.", false},
  };
  bool expanded = false;  // EXPAND DATABASE rewrote a data file

 private:
  void noteMilestones(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= Screen::ROWS; ++row) text += screen.rowBytes(row);
    for (auto& [milestone, seen] : milestones) {
      if (!seen && text.find(milestone) != std::string::npos) seen = true;
    }
    if (text.find("File now expanded.") != std::string::npos) expanded = true;
  }

  uint64_t lastVersion_ = 0;
};

// The console of one run, wired like the harness's TestConsole but on the watching terminal.
struct MonkeyConsole {
  explicit MonkeyConsole(ProcessRunner& runner)
      : clock(DateTime{1990, 12, 31, 14, 5, 9}),
        con(terminal, printer, clock, runner, fileCabinetStyle()) {}
  FileCabinetWatcher terminal;
  MemoryPrinterSink printer;
  FixedClock clock;
  Console con;
};

// Passes every run on to another runner and keeps a line per call (arguments, exit status and
// output), so that a failure can say what SORTER was asked to do.
class LoggingRunner : public ProcessRunner {
 public:
  explicit LoggingRunner(ProcessRunner& inner) : inner_(inner) {}
  ProcessResult run(const std::vector<std::string>& argv) override {
    ProcessResult result = inner_.run(argv);
    std::string line;
    for (const std::string& a : argv) line += a + " ";
    line += "-> " + std::to_string(result.exitStatus) + ": " + result.output;
    log.push_back(line);
    // A sort that stops leaves its temporary file behind, as SORTER is made to; the file
    // cabinet reports the failure.
    if (result.exitStatus != 0 && argv.size() > 1) {
      std::string input = argv[1];
      leftBehind.push_back(input.substr(0, input.rfind('.')) + ".$$$");
    }
    return result;
  }
  std::vector<std::string> log;
  std::vector<std::string> leftBehind;  // the temporary files of the sorts that failed

 private:
  ProcessRunner& inner_;
};

// Which keys a run draws from.
enum class KeyMix {
  Everything,       // every menu function but Quit and the instructions
  LayoutLeftAlone,  // without "C" and "X": the layouts and record lengths never change
};

// The prepared databases: STAFF (a character, a numeric and a date field) and PARTS (a
// numeric field first), each with a few records sorted on field 1; EMPTY has a layout and no
// data file; ORPHAN has a data file and no layout; ODD has a layout no screen would write (a
// field of length 0 first, a slot without a type, a character field longer than allowed, a
// length that is not a number) and records with zero bytes and bytes above 127.
const std::string PARTS_LAYOUT = layoutRecord("NUMBER", "N", "5", "##,###") +
                                 layoutRecord("PART NAME", "C", "12") +
                                 layoutRecord("BOUGHT", "D", "10");

std::string partsRecord(const std::string& number, const std::string& name,
                        const std::string& bought) {
  return fit(number, 5) + fit(name, 12) + fit(bought, 10);
}

const std::string ORPHAN_DATA = "ORPHAN DATA WITHOUT A LAYOUT";

void writeDatabases() {
  writeStaff(staffRecord("ALICE", "10", "01-01-1990") + staffRecord("BOB", "20.5", "02-01-1990") +
             staffRecord("CAROL", "-3", "03-01-1990") + staffRecord("DAVE", "40", "04-01-1990") +
             std::string(STAFF_RECORD_LENGTH, 'z'));
  writeFileBytes("PARTS.KV1", PARTS_LAYOUT);
  writeFileBytes("PARTS.KV2", partsRecord("1", "BOLT", "05-05-1985") +
                                  partsRecord("12", "NUT", "06-06-1986") +
                                  partsRecord("123", "WASHER", "07-07-1987"));
  writeFileBytes("EMPTY.KV1", layoutRecord("TITLE", "C", "30") + layoutRecord("PAGES", "N", "4"));
  writeFileBytes("ORPHAN.KV2", ORPHAN_DATA);
  writeFileBytes("ODD.KV1", layoutRecord("NOTHING", "C", "0") + layoutRecord("", " ", "5") +
                                layoutRecord("BIG FIGURE", "N", "16", "###,###,###.##") +
                                layoutRecord("WHEN", "D", "10") + layoutRecord("LONG", "C", "99") +
                                layoutRecord("BAD LENGTH", "C", "AB"));
  constexpr int ODD_RECORD_LENGTH = 0 + 5 + 16 + 10 + 99;
  std::string odd = fit(std::string("\0\0AB\xE9", 5) + "1E+07", ODD_RECORD_LENGTH) +
                    std::string(ODD_RECORD_LENGTH, '\0') +
                    fit("\xFF\xFFZZZ-99999999999999.99", ODD_RECORD_LENGTH);
  writeFileBytes("ODD.KV2", odd);
}

const std::vector<std::string> DATABASE_NAMES = {"STAFF", "PARTS", "EMPTY", "ORPHAN", "ODD"};
// Values that stand in the prepared records, so that searches find something.
const std::vector<std::string> STORED_VALUES = {"BOB",  "DAVE", "NUT", "10",
                                                "20.5", "BOLT", "12",  "1"};

// Draws the keys of one run from a weighted mix. A few entries are short key sequences (a
// database name and ENTER), so that the runs get past the name prompts often.
class KeyMixer {
 public:
  KeyMixer(unsigned seed, KeyMix mix) : random_(seed), mix_(mix) {
    add(14, [](Keys& k, Random&) { k.push_back(Key::character(KEY_ENTER)); });
    add(10, [this](Keys& k, Random& r) { k.push_back(Key::character(menuLetter(r))); });
    add(12, [](Keys& k, Random& r) {
      k.push_back(Key::character(static_cast<uint8_t>('0' + pick(r, 10))));
    });
    add(10, [this](Keys& k, Random& r) { k.push_back(Key::character(letter(r))); });
    add(4, [](Keys& k, Random& r) {
      k.push_back(Key::character(static_cast<uint8_t>("+-./"[pick(r, 4)])));
    });
    add(3, [](Keys& k, Random&) { k.push_back(Key::character(' ')); });
    add(3, [](Keys& k, Random&) { k.push_back(Key::character(KEY_BACKSPACE)); });
    add(2, [](Keys& k, Random&) { k.push_back(functionKey(1)); });
    add(12, [](Keys& k, Random& r) { k.push_back(functionKey(2 + pick(r, 5))); });
    add(2, [](Keys& k, Random& r) {
      static const uint8_t arrows[] = {SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT};
      k.push_back(Key::extended(arrows[pick(r, 4)]));
    });
    add(1, [](Keys& k, Random&) { k.push_back(Key::character(KEY_ESC)); });
    add(1,
        [](Keys& k, Random& r) { k.push_back(Key::extended(static_cast<uint8_t>(pick(r, 256)))); });
    add(1, [](Keys& k, Random& r) {
      k.push_back(Key::character(static_cast<uint8_t>(128 + pick(r, 128))));
    });
    add(6, [](Keys& k, Random&) { k.push_back(Key::character('Y')); });
    add(4, [](Keys& k, Random& r) {
      typeAndEnter(k, DATABASE_NAMES[pick(r, static_cast<int>(DATABASE_NAMES.size()))]);
    });
    add(3, [](Keys& k, Random& r) {
      typeAndEnter(k, STORED_VALUES[pick(r, static_cast<int>(STORED_VALUES.size()))]);
    });
  }

  // The keys of a run: "C" for the colour scheme at the start-up screen, then the mix.
  std::vector<Key> keys(int count) {
    Keys out{Key::character('C')};
    while (static_cast<int>(out.size()) < count) {
      int draw = pick(random_, totalWeight_);
      for (const Entry& e : entries_) {
        if (draw < e.weight) {
          e.make(out, random_);
          break;
        }
        draw -= e.weight;
      }
    }
    return out;
  }

 private:
  using Keys = std::vector<Key>;
  using Random = std::mt19937;
  struct Entry {
    int weight;
    std::function<void(Keys&, Random&)> make;
  };

  static int pick(Random& r, int n) { return static_cast<int>(r() % static_cast<unsigned>(n)); }

  static void typeAndEnter(Keys& k, const std::string& text) {
    for (char c : text) k.push_back(Key::character(static_cast<uint8_t>(c)));
    k.push_back(Key::character(KEY_ENTER));
  }

  void add(int weight, std::function<void(Keys&, Random&)> make) {
    entries_.push_back(Entry{weight, std::move(make)});
    totalWeight_ += weight;
  }

  bool allowed(char c) const {
    if (c == 'Q') return false;  // would end the program
    return mix_ == KeyMix::Everything || (c != 'C' && c != 'X');
  }

  uint8_t menuLetter(Random& r) const {
    const std::string letters = mix_ == KeyMix::Everything ? "CEUDXZS" : "EUDZS";
    return static_cast<uint8_t>(letters[pick(r, static_cast<int>(letters.size()))]);
  }

  // Any letter but those the mix leaves out, upper or lower case.
  uint8_t letter(Random& r) const {
    for (;;) {
      char c = static_cast<char>('A' + pick(r, 26));
      if (!allowed(c)) continue;
      return static_cast<uint8_t>(pick(r, 2) ? c : c + 32);
    }
  }

  Random random_;
  KeyMix mix_;
  std::vector<Entry> entries_;
  int totalWeight_ = 0;
};

std::vector<std::string> filesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool endsWith(const std::string& name, const std::string& end) {
  return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// The record length a layout file gives: the sum of its length texts.
long recordLengthOf(const std::string& layoutBytes) {
  long length = 0;
  for (size_t at = 0; at + LAYOUT_RECORD_LENGTH <= layoutBytes.size(); at += LAYOUT_RECORD_LENGTH) {
    length += std::max(
        FieldDef::fromRecord(layoutBytes.substr(at, LAYOUT_RECORD_LENGTH)).lengthValue(), 0);
  }
  return length;
}

struct RunResult {
  std::string escaped;  // what ended the run other than the end of the script
  std::string badCursor;
  std::string firstError;
  std::vector<std::string> fileFaults;
  std::vector<std::string> sorterCalls;
  std::map<std::string, bool> milestones;
};

// The first byte of a file that none of the screens could have written: typed text lies
// between blank and "Z", a deleted record is "z". Returns -1 when there is none.
long firstForeignByte(const std::string& bytes) {
  for (size_t at = 0; at < bytes.size(); ++at) {
    auto c = static_cast<unsigned char>(bytes[at]);
    if ((c < ' ' || c > 'Z') && c != 'z') return static_cast<long>(at);
  }
  return -1;
}

bool isWorkFile(const std::string& name) {
  return endsWith(name, ".TMP") || endsWith(name, ".$$$") || endsWith(name, ".SRT") ||
         endsWith(name, ".new");
}

// A data file holds whole records of its layout's length, as long as the layout still says
// how long they are: a changed layout or an expanded file disagrees with the records on
// purpose.
void checkDataFile(const std::string& name, const std::map<std::string, std::string>& layoutsBefore,
                   bool expanded, KeyMix mix, std::vector<std::string>& faults) {
  std::string database = name.substr(0, name.size() - 4);
  std::string bytes = readFileBytes(name);
  // The prepared files with bytes of every kind are only looked at for their length.
  if (database != "ODD" && database != "ORPHAN" && firstForeignByte(bytes) >= 0) {
    faults.push_back(name + " holds byte " +
                     std::to_string(static_cast<unsigned char>(bytes[firstForeignByte(bytes)])) +
                     " at offset " + std::to_string(firstForeignByte(bytes)));
  }
  std::string layoutFile = layoutFileName(database);
  if (!fileExists(layoutFile)) return;
  std::string layout = readFileBytes(layoutFile);
  bool layoutKnown =
      mix == KeyMix::LayoutLeftAlone ||
      (!expanded && layoutsBefore.count(layoutFile) && layoutsBefore.at(layoutFile) == layout);
  long length = recordLengthOf(layout);
  if (!layoutKnown || length <= 0) return;
  if (bytes.size() % length != 0) {
    faults.push_back(name + " is " + std::to_string(bytes.size()) +
                     " bytes long, not a multiple of its record length " + std::to_string(length));
  }
}

// Checks the files the run left: whole layout records of typed text, whole data records, the
// data file without a layout untouched, and no work file (but the temporary file of a sort that
// SORTER stopped, which it leaves on purpose).
std::vector<std::string> checkFiles(const std::map<std::string, std::string>& layoutsBefore,
                                    bool expanded, KeyMix mix,
                                    const std::vector<std::string>& failedSorts) {
  std::vector<std::string> faults;
  for (const std::string& name : filesHere()) {
    bool leftByFailedSort =
        std::find(failedSorts.begin(), failedSorts.end(), name) != failedSorts.end();
    if (isWorkFile(name) && !leftByFailedSort) faults.push_back("work file left behind: " + name);
    if (endsWith(name, ".KV1")) {
      std::string layout = readFileBytes(name);
      if (layout.size() % LAYOUT_RECORD_LENGTH != 0) {
        faults.push_back(name + " is " + std::to_string(layout.size()) + " bytes long");
      }
      bool typedText = std::all_of(layout.begin(), layout.end(), [](char c) {
        return static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) <= 'Z';
      });
      if (!typedText) faults.push_back(name + " holds a byte the layout editor cannot write");
    }
    if (endsWith(name, ".KV2")) checkDataFile(name, layoutsBefore, expanded, mix, faults);
  }
  // Only CREATE DATABASE can give ORPHAN a layout; as long as it has none, nothing may touch
  // its data file.
  bool orphanHasLayout = fileExists("ORPHAN.KV1") && fileSize("ORPHAN.KV1", 0) > 0;
  if (!orphanHasLayout && readFileBytes("ORPHAN.KV2") != ORPHAN_DATA) {
    faults.push_back("ORPHAN.KV2 was changed");
  }
  return faults;
}

RunResult runMonkey(unsigned seed, KeyMix mix, ProcessRunner& runner) {
  TestDir dir;
  writeDatabases();
  std::map<std::string, std::string> layoutsBefore;
  for (const std::string& name : filesHere()) {
    if (endsWith(name, ".KV1")) layoutsBefore[name] = readFileBytes(name);
  }
  LoggingRunner logging(runner);
  MonkeyConsole mc(logging);
  for (const Key& key : KeyMixer(seed, mix).keys(KEYS_PER_RUN)) mc.terminal.key(key);
  // A short idle end: the screens that poll between lines reach the end of the script soon.
  mc.terminal.endAfterIdlePolls(50);
  RunResult result;
  try {
    runFileCabinet(mc.con);
    result.escaped = "the program ended by itself";
  } catch (const ScriptEnded&) {
  } catch (const std::exception& e) {
    result.escaped = std::string("exception: ") + e.what();
  } catch (...) {
    result.escaped = "an exception of another kind";
  }
  if (!result.escaped.empty()) {
    result.escaped += " after " + mc.terminal.recentKeys() + "\n" + mc.con.screen().toString();
  }
  result.badCursor = mc.terminal.badCursor;
  result.firstError = mc.terminal.firstError;
  result.fileFaults = checkFiles(layoutsBefore, mc.terminal.expanded, mix, logging.leftBehind);
  result.sorterCalls = logging.log;
  result.milestones = mc.terminal.milestones;
  return result;
}

// Plays one run and checks it; adds the milestones it reached to those seen.
void expectSoundRun(unsigned seed, KeyMix mix, ProcessRunner& runner, std::set<std::string>& seen) {
  SCOPED_TRACE("seed " + std::to_string(seed) +
               (mix == KeyMix::Everything ? ", every function" : ", layouts left alone"));
  RunResult result = runMonkey(seed, mix, runner);
  EXPECT_EQ(result.escaped, "");
  EXPECT_EQ(result.badCursor, "");
  EXPECT_EQ(result.firstError, "") << "no file error is expected in a writable directory";
  std::string calls;
  for (const std::string& call : result.sorterCalls) calls += call + "\n";
  EXPECT_EQ(result.fileFaults, std::vector<std::string>{}) << "SORTER calls:\n" << calls;
  for (const auto& [milestone, reached] : result.milestones) {
    if (reached) seen.insert(milestone);
  }
  if (std::getenv("MONKEY_VERBOSE")) {
    std::string reachedList;
    for (const auto& [milestone, reached] : result.milestones) {
      if (reached) reachedList += " [" + milestone + "]";
    }
    std::printf("seed %u:%s\n%s", seed, reachedList.c_str(), calls.c_str());
  }
}

// The seeds of each kind of run. The real SORTER runs in a few of them; the others sort with a
// runner that only records its calls, which keeps the test fast. For a longer hunt the
// environment can name other seeds: MONKEY_FIRST_SEED and MONKEY_SEEDS (MONKEY_VERBOSE=1 lists
// what each run reached).
constexpr unsigned SEEDS = 20;
constexpr unsigned REAL_SORTER_EVERY = 5;

// Seeds that found something, played with the real SORTER in every run of the test besides the
// range. Seed 75 with every function makes ODD's data file disagree with its record length and
// then sorts it: SORTER refuses the file, which is no longer a whole number of records, leaves
// its empty temporary file (as it is made to), and the screen says the sort failed. (A seed's
// path changes whenever the main menu gains a function; the seed is then looked for again.)
const std::vector<unsigned> SEEDS_THAT_FOUND_SOMETHING = {75};

// Runs the seeds of one mix, from the first seed given (or the default one) on.
std::set<std::string> runSeeds(KeyMix mix, unsigned defaultFirstSeed) {
  SystemProcessRunner realSorter({TOLVANE_BIN_DIR});
  std::set<std::string> seen;
  unsigned first = numberFromEnvironment("MONKEY_FIRST_SEED", defaultFirstSeed);
  unsigned count = numberFromEnvironment("MONKEY_SEEDS", SEEDS);
  for (unsigned seed = first; seed < first + count; ++seed) {
    FakeProcessRunner fakeSorter;
    bool real = seed % REAL_SORTER_EVERY == 0;
    expectSoundRun(
        seed, mix,
        real ? static_cast<ProcessRunner&>(realSorter) : static_cast<ProcessRunner&>(fakeSorter),
        seen);
  }
  if (mix == KeyMix::Everything) {
    for (unsigned seed : SEEDS_THAT_FOUND_SOMETHING) expectSoundRun(seed, mix, realSorter, seen);
  }
  return seen;
}

// The milestones the runs of a test never reached, out of those that are expected.
std::vector<std::string> unreached(const std::set<std::string>& seen,
                                   const std::vector<std::string>& expected) {
  std::vector<std::string> missing;
  for (const std::string& milestone : expected) {
    if (!seen.count(milestone)) missing.push_back(milestone);
  }
  return missing;
}

}  // namespace

TEST(Monkey, RandomSessionsOverEveryFunction) {
  std::set<std::string> seen = runSeeds(KeyMix::Everything, 1);
  EXPECT_TRUE(seen.count("SORT FAILED.")) << "seed 75 no longer reaches a failed sort";
  // The mix reaches deep into every screen. (A deletion confirmed with Y is rarer than one
  // shown; the runs reach it now and then, which is too seldom to require it here.)
  EXPECT_EQ(
      unreached(seen, {"Item stored.", "Item saved.", "Precede with + or -", "VERIFY DELETION",
                       "ITEM NOT FOUND.", "KORVATH DATABASE SYSTEM", "TOTAL RECORD LENGTH",
                       "FILE IS SORTED.", "File now expanded.", "Old information zapped."}),
      std::vector<std::string>{});
}

TEST(Monkey, RandomSessionsThatLeaveTheLayoutsAlone) {
  std::set<std::string> seen = runSeeds(KeyMix::LayoutLeftAlone, 101);
  EXPECT_EQ(unreached(seen, {"Item saved.", "Precede with + or -", "VERIFY DELETION",
                             "ITEM NOT FOUND.", "FILE IS SORTED.", "Old information zapped."}),
            std::vector<std::string>{});
}
