// Sessions recorded and replayed: each program runs in a real terminal (tmux at 80 x 25) with
// --record while the test types a session; the key script it wrote is then played with --keys,
// without a terminal, in a fresh folder that holds the same starting files. The replay must
// leave every file exactly as the recorded session did: the data files, COMPANY.DAT and the
// printer's bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/key_script_runs.h"
#include "tests/e2e/program_test.h"
#include "tests/e2e/vondrik_test.h"
#include "tests/support/tolvfile_records.h"

namespace {

using namespace std::chrono_literals;

const std::string KEYS = "session.keys";

// A session recorded in tmux and replayed: Base is the fixture that drives the program.
template <class Base>
class RecordedSession : public Base {
 protected:
  // Starts the program (after the environment settings given, as env takes them) recording
  // its keys to session.keys in its folder; the arguments follow --record.
  void startRecording(const std::string& program, const std::vector<std::string>& settings,
                      const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> argv = {"env"};
    argv.insert(argv.end(), settings.begin(), settings.end());
    argv.insert(argv.end(), {program, "--record", KEYS});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ASSERT_NO_FATAL_FAILURE(this->start(argv));
  }

  std::filesystem::path folder() { return this->session().directory(); }
  // Beside the program's folder, outside what is compared.
  std::filesystem::path root() { return folder().parent_path(); }

  // Writes the starting files before the first key and keeps the folder's contents for the
  // replay (the instruction files are there too; the key script, which the program may have
  // begun already, is not).
  void startWith(const std::map<std::string, std::string>& files) {
    e2e::writeFiles(folder(), files);
    startingFiles_ = e2e::filesOf(folder());
    startingFiles_.erase(KEYS);
  }

  std::string recordedKeys() { return e2e::readBytes(folder() / KEYS); }

  // What the session left in its folder, the key script left out.
  std::map<std::string, std::string> sessionFiles() {
    std::map<std::string, std::string> files = e2e::filesOf(folder());
    files.erase(KEYS);
    return files;
  }

  std::filesystem::path replayFolder() { return root() / "replay"; }

  // Plays the recorded keys in a fresh folder with the starting files.
  ProgramRun replay(const std::string& program, const std::string& printer = "",
                    const std::vector<std::string>& arguments = {}) {
    e2e::writeFiles(replayFolder(), startingFiles_);
    std::vector<std::string> options = {"--keys", (folder() / KEYS).string()};
    options.insert(options.end(), arguments.begin(), arguments.end());
    return e2e::runInFolder(replayFolder(), program, options, printer);
  }

  // Types the text, presses the keys, then waits for the text expected on the screen.
  testing::AssertionResult step(const std::string& text, const std::vector<std::string>& keys,
                                const std::string& expected) {
    if (!text.empty()) this->session().typeText(text);
    if (!keys.empty()) this->session().sendKeys(keys);
    if (this->session().waitFor(expected, 30s)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen does not show \"" << expected << "\" after \""
                                       << text << "\":\n"
                                       << this->session().screen();
  }

 private:
  std::map<std::string, std::string> startingFiles_;
};

// TOLVADDR ------------------------------------------------------------------------------------

class TolvaddrRecordedSession : public RecordedSession<e2e::ProgramTest> {
 protected:
  const std::string MENU = "TOLVANE ADDRESSER (tm)";

  void enterAddress(const std::vector<std::string>& fields) {
    ASSERT_TRUE(step("E", {}, "NAME:"));
    static const size_t LENGTHS[] = {36, 36, 36, 36, 36, 10, 10};
    for (size_t i = 0; i < fields.size(); ++i) {
      if (!fields[i].empty()) session().typeText(fields[i]);
      if (fields[i].size() < LENGTHS[i]) session().sendKeys({"Enter"});
    }
    ASSERT_TRUE(step("", {"F6"}, "E-Enter  U-Update  D-Delete"));
  }
};

TEST_F(TolvaddrRecordedSession, EntrySortPurgeAndThreeAcrossLabelsReplayToTheSameFiles) {
  ASSERT_NO_FATAL_FAILURE(startRecording(programPath("TOLVADDR"), {"-u", "TOLVANE_PRINTER"}));
  if (IsSkipped()) return;
  startWith({});
  ASSERT_TRUE(step("", {}, "Enter monitor type"));
  ASSERT_TRUE(step("C", {}, "Enter FILENAME for this session"));
  ASSERT_TRUE(step("mail", {"Enter"}, MENU));

  // Three addresses, the second then deleted.
  ASSERT_TRUE(step("e", {}, "ENTER COMPANY NAMES"));
  ASSERT_NO_FATAL_FAILURE(enterAddress(
      {"John Smith", "Acme Tools", "12 Main St", "", "Springfield, IL", "62701", "2175550101"}));
  ASSERT_NO_FATAL_FAILURE(enterAddress({"Mary Jones", "Blue Sky Inc", "400 Oak Ave", "Suite 9",
                                        "Dayton, OH", "45402-1234", "9375550102"}));
  ASSERT_NO_FATAL_FAILURE(enterAddress(
      {"Peter Brown", "Corner Shop", "7 Elm Rd", "", "Austin, TX", "73301", "5125550103"}));
  ASSERT_TRUE(step("D", {}, "Enter record #"));
  ASSERT_TRUE(step("2", {"Enter"}, "Is this the correct item (Y/N)?"));
  ASSERT_TRUE(step("Y", {}, "Do you wish to delete this item (Y/N)?"));
  ASSERT_TRUE(step("Y", {}, "Item deleted.  Press ENTER."));
  ASSERT_TRUE(step("", {"Enter"}, "E-Enter  U-Update  D-Delete"));
  ASSERT_TRUE(step("", {"F1"}, MENU));

  // Sorted by ZIP (SORTER beside the program), then the deleted record purged.
  ASSERT_TRUE(step("S", {}, "Sort by Name, City, or Zip (N/C/Z):"));
  ASSERT_TRUE(step("z", {}, MENU));
  ASSERT_TRUE(step("G", {}, "EXIT or SAVE to continue"));
  ASSERT_TRUE(step("", {"F6"}, MENU));

  // The return address and the 3-across settings, then the labels 3 across.
  ASSERT_TRUE(step("C", {}, "COMPANY NAME:"));
  ASSERT_TRUE(step("Tolvane Co", {"Enter"}, "RETURN ADDR1:"));
  ASSERT_TRUE(step("1 Road", {"Enter", "Enter"}, "CITY, ST ZIP:"));
  ASSERT_TRUE(step("Town", {"Enter"}, "TAB1 (env or single label printing):"));
  ASSERT_TRUE(step("5", {"Enter"}, "TAB2 (3-across printing):"));
  ASSERT_TRUE(step("30", {"Enter", "Enter"}, "Blank lines at top of label page:"));
  ASSERT_TRUE(step("2", {"Enter"}, "Number of vertical labels / page:"));
  ASSERT_TRUE(step("", {"Enter"}, MENU));
  ASSERT_TRUE(step("P", {}, "Start printing at what record (ENTER for 1):"));
  ASSERT_TRUE(step("", {"Enter"}, "End printing at what record (ENTER for END):"));
  ASSERT_TRUE(step("", {"Enter"}, "Print to Lables, Envelopes or 3-across (L/E/3):"));
  ASSERT_TRUE(step("3", {}, "Press EXIT, BACK or PRINT"));
  ASSERT_TRUE(step("", {"F4"}, MENU));
  ASSERT_NO_FATAL_FAILURE(quit());

  std::map<std::string, std::string> recorded = sessionFiles();
  ASSERT_EQ(recorded["MAIL.ADR"].size(), 480u) << "two addresses after the purge";
  EXPECT_EQ(recorded["MAIL.ADR"].substr(0, 10), "JOHN SMITH") << "62701 sorts before 73301";
  EXPECT_NE(recorded["PRINTER.OUT"].find("PETER BROWN"), std::string::npos);
  EXPECT_FALSE(recorded["COMPANY.DAT"].empty());

  ProgramRun run = replay("TOLVADDR");
  EXPECT_EQ(run.status, 0) << run.err << "\nthe script:\n" << recordedKeys();
  EXPECT_TRUE(e2e::sameFiles(recorded, e2e::filesOf(replayFolder()))) << recordedKeys();
}

// TOLVFILE ------------------------------------------------------------------------------------

// BIG: NAME (C, 8) and NUMBER (N, 5), 6000 records; its report prints both fields and a line
// of text for each record, about 80 bytes: far more than the pipe to the printer command and
// the printer's buffer hold together.
std::map<std::string, std::string> bigDatabase() {
  std::string data;
  for (int i = 1; i <= 6000; ++i) data += fit("ITEM" + std::to_string(i), 8) + fit(std::to_string(i), 5);
  return {{"BIG.KV1", layoutRecord("NAME", "C", " 8") + layoutRecord("NUMBER", "N", " 5")},
          {"BIG.KV2", data},
          {"BIG.KV3", reportLine("F", "1", "1", "", "N") + reportLine("F", "2", "20", "", "N") +
                          reportLine("T", "", "30", "A LINE OF TEXT TO MAKE EACH RECORD LONGER", "Y")}};
}

class TolvfileRecordedSession : public RecordedSession<e2e::ProgramTest> {
 protected:
  const std::string MENU = "TOLVANE FILE CABINET";

  // The printer of the recorded session: a command that starts (leaving a mark), waits at a
  // FIFO until the test opens it, and only then takes what is printed. The report thus stands
  // still, its output filling the pipe, until the test lets it go on. Its files stand beside
  // the program's folder (the program's "..").
  static constexpr const char* HELD_PRINTER =
      "TOLVANE_PRINTER=|sh ../printer.sh ../gate ../printed ../started";
  void prepareHeldPrinter() {
    e2e::writeBytes(root() / "printer.sh", ": > \"$3\"\ncat \"$1\" > /dev/null\ncat > \"$2\"\n");
    ASSERT_EQ(::mkfifo((root() / "gate").c_str(), 0644), 0);
  }

  // Opens the FIFO for writing once the printer command reads it, and closes it at once.
  bool releasePrinter() {
    return session().waitUntil([&] {
      int fd = ::open((root() / "gate").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return false;
      ::close(fd);
      return true;
    });
  }
};

TEST_F(TolvfileRecordedSession, LayoutRecordsAndAReportStoppedMidwayReplayToTheSameFiles) {
  ASSERT_NO_FATAL_FAILURE(startRecording(programPath("TOLVFILE"), {HELD_PRINTER}));
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(prepareHeldPrinter());
  startWith(bigDatabase());
  ASSERT_TRUE(step("", {}, "Enter monitor type"));
  ASSERT_TRUE(step("C", {}, MENU));

  // A layout: NAME (C, 10) and AGE (N, 3, "###"); two records through it.
  ASSERT_TRUE(step("C", {}, "DATABASE NAME (no extension):"));
  ASSERT_TRUE(step("people", {"Enter"}, "FIELD #  HEADING"));
  ASSERT_TRUE(step("NAME", {"Enter"}, "C-haracter  N-umeric  D-ate"));
  ASSERT_TRUE(step("C", {}, "Maximum 79"));
  ASSERT_TRUE(step("10", {}, "Item stored."));
  ASSERT_TRUE(step("AGE", {"Enter"}, "C-haracter  N-umeric  D-ate"));
  ASSERT_TRUE(step("N", {}, "Maximum 16"));
  ASSERT_TRUE(step("3", {"Enter"}, "example: to print in thousands"));
  ASSERT_TRUE(step("###", {"Enter"}, "Item stored."));
  ASSERT_TRUE(step("", {"F1"}, MENU));
  ASSERT_TRUE(step("E", {}, "DATABASE NAME (no extension): PEOPLE"));
  ASSERT_TRUE(step("", {"Enter"}, "Enter NAME:"));
  ASSERT_TRUE(step("Alice", {"Enter"}, "Enter AGE:"));
  ASSERT_TRUE(step("42", {"Enter"}, "Item saved."));
  ASSERT_TRUE(step("Bob", {"Enter"}, "Enter AGE:"));
  ASSERT_TRUE(step("7", {"Enter"}, "Item saved."));
  ASSERT_TRUE(step("", {"F1"}, MENU));

  // BIG's report with NUMBER from 100 to 5900, to the printer, stopped by S while it prints.
  ASSERT_TRUE(step("P", {}, "DATABASE NAME (no extension):"));
  ASSERT_TRUE(step("BIG", {"Enter"}, "REPORT NAME (no extension, ENTER for same):"));
  ASSERT_TRUE(step("", {"Enter"}, "Enter field # for report range (ENTER when done):"));
  ASSERT_TRUE(step("2", {"Enter"}, "Enter minimum range:"));
  ASSERT_TRUE(step("100", {"Enter"}, "Enter maximum range:"));
  ASSERT_TRUE(step("5900", {"Enter"}, "Ranges accepted."));
  ASSERT_TRUE(step("", {"Enter"}, "Screen or Printer:"));
  session().sendKeys({"F4"});
  ASSERT_TRUE(session().waitUntil([&] { return std::filesystem::exists(root() / "started"); }, 30s))
      << "the printer command did not start:\n" << session().screen();
  // The S waits in the terminal while the report stands still at the full pipe; once the
  // printer takes the output, the report's next look at the keyboard finds it.
  std::string terminal = session().format("#{pane_tty}");
  session().typeText("S");
  ASSERT_TRUE(session().waitUntil([&] { return e2e::pendingInput(terminal) > 0; }))
      << "the S did not reach " << terminal;
  ASSERT_TRUE(releasePrinter());
  ASSERT_TRUE(step("", {}, "Press ENTER to continue."));
  ASSERT_TRUE(step("", {"Enter"}, MENU));
  ASSERT_NO_FATAL_FAILURE(quit());

  std::string printed = e2e::readBytes(root() / "printed");
  size_t lines = std::count(printed.begin(), printed.end(), '\n');
  EXPECT_GT(lines, 100u);
  EXPECT_LT(lines, 5801u) << "the report was not stopped";
  EXPECT_NE(recordedKeys().find("{F4}{DURING"), std::string::npos) << recordedKeys();
  std::map<std::string, std::string> recorded = sessionFiles();
  EXPECT_EQ(recorded["PEOPLE.KV2"], "ALICE     42 BOB       7  ");

  std::filesystem::path replayed = root() / "replayed.prn";
  ProgramRun run = replay("TOLVFILE", replayed.string());
  EXPECT_EQ(run.status, 0) << run.err << "\nthe script:\n" << recordedKeys();
  EXPECT_TRUE(e2e::sameFiles(recorded, e2e::filesOf(replayFolder()))) << recordedKeys();
  EXPECT_EQ(e2e::readBytes(replayed), printed) << "the replay stopped the report elsewhere";
}

// VONDRIK -------------------------------------------------------------------------------------

class VondrikRecordedSession : public RecordedSession<e2e::VondrikTest> {};

TEST_F(VondrikRecordedSession, TemplateCardsKeywordSearchAndReportReplayToTheSameFiles) {
  ASSERT_NO_FATAL_FAILURE(startRecording(PROGRAM, {"-u", "TOLVANE_PRINTER"}, {"CLUB"}));
  if (IsSkipped()) return;
  startWith({});
  ASSERT_TRUE(waitFor("Enter MONITOR TYPE"));
  type("C");
  ASSERT_NO_FATAL_FAILURE(chooseCardFile("club", true));
  ASSERT_NO_FATAL_FAILURE(designTemplate(
      {"name: [" + std::string(17, ' ') + "]", "city: [" + std::string(10, ' ') + "]"}));
  ASSERT_NO_FATAL_FAILURE(
      enterCard("NAME: [", {"alice adams", "berlin"}, {"friend", "chess"}, {"12", "3.5"}));
  ASSERT_NO_FATAL_FAILURE(enterCard("NAME: [", {"bob", "oslo"}, {"chess"}, {"1000", "2"}));

  // The cards of keyword CHESS, one after the other.
  ASSERT_TRUE(step("K", {}, "KEYWORD LOCATION OF INFORMATION"));
  ASSERT_TRUE(step("ches", {"Enter"}, "(B/A)"));
  ASSERT_TRUE(step("B", {}, "Card # 1 "));
  ASSERT_TRUE(step("C", {}, "Card # 2 "));
  ASSERT_TRUE(step("S", {}, MENU_TITLE));

  // A report of the name and a formula of the values, defined and printed over both cards.
  ASSERT_TRUE(step("r", {}, "C-Create report   P-Print report"));
  ASSERT_TRUE(step("C", {}, "Enter file name (no extension):"));
  ASSERT_TRUE(step("list", {"Enter"}, "FIELD NAME"));
  type("NAME:");
  press("Enter");
  ASSERT_TRUE(step("N", {"Enter"}, "[Y]es or [N]o"));
  ASSERT_TRUE(step("N", {}, "#-PAGENUM"));
  type("C");
  press("Enter");
  ASSERT_TRUE(step("25", {"Enter"}, "[Y]es or [N]o"));
  ASSERT_TRUE(step("Y", {}, "F#=field (1-9,0=10)"));
  type("+F1*F2");
  press("Enter");
  ASSERT_TRUE(session().waitUntilGone("F#=field (1-9,0=10)")) << session().screen();
  ASSERT_TRUE(step("", {"F1"}, MENU_TITLE));
  ASSERT_TRUE(step("R", {}, "C-Create report   P-Print report"));
  ASSERT_TRUE(step("p", {}, "LIST.RPT"));
  ASSERT_TRUE(step("", {"Enter"}, "STARTING RECORD (ENTER for 1):"));
  ASSERT_TRUE(step("", {"Enter"}, "ENDING RECORD (ENTER for all):"));
  ASSERT_TRUE(step("", {"Enter"}, "USE condensed PRINT? (Y/N):"));
  ASSERT_TRUE(step("", {"Enter"}, MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());

  std::map<std::string, std::string> recorded = sessionFiles();
  EXPECT_EQ(recorded.count("CLUB.TEM") + recorded.count("CLUB.VDK") + recorded.count("LIST.RPT"), 3u);
  EXPECT_NE(recorded["PRINTER.OUT"].find("ALICE ADAMS"), std::string::npos);

  ProgramRun run = replay("VONDRIK", "", {"CLUB"});
  EXPECT_EQ(run.status, 0) << run.err << "\nthe script:\n" << recordedKeys();
  EXPECT_TRUE(e2e::sameFiles(recorded, e2e::filesOf(replayFolder()))) << recordedKeys();
}

}  // namespace
