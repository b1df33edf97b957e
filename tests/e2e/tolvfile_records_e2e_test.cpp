// The real TOLVFILE in a real terminal (tmux at 80 x 25) used as a person uses it: a layout
// made through CREATE DATABASE, records typed through ENTER RECORDS, the data file sorted
// through SORT DATABASE (by the real SORTER beside the program) and a record changed through
// UPDATE RECORDS. Every key waits for the screen that the step before it leads to, and the
// files on disk are compared byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/program_test.h"
#include "tests/support/fixed_width.h"
#include "tests/support/tolvfile_records.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

const std::string PROGRAM = std::string(TOLVANE_BIN_DIR) + "/TOLVFILE";
const std::string MENU_TITLE = "TOLVANE FILE CABINET";
const std::string NAME_PROMPT = "DATABASE NAME (no extension): ";
const std::string DATABASE = "PEOPLE";
// SORTER runs as a program of its own, which takes longer than a key on a loaded machine.
constexpr std::chrono::milliseconds SORT_TIMEOUT = 30s;

struct Person {
  std::string name;
  std::string age;
};

// The layout that createPeopleLayout types: NAME (C, 10) and AGE (N, 3, "###").
const std::string PEOPLE_LAYOUT =
    layoutRecord("NAME", "C", "10", "") + layoutRecord("AGE", "N", "3", "###");

// One 13-byte record of that layout: NAME at byte 0, AGE at byte 10.
std::string personRecord(const Person& person) {
  return fit(person.name, 10) + fit(person.age, 3);
}

std::string personRecords(const std::vector<Person>& people) {
  std::string out;
  for (const Person& person : people) out += personRecord(person);
  return out;
}

std::string keyList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : " ") + key;
  return out;
}

// One step of a person at the keyboard: type the text, press the named keys, then wait until
// the screen shows the text the step leads to. A failure carries the screen as it stands.
testing::AssertionResult step(TmuxSession& session, const std::string& text,
                              const std::vector<std::string>& keys, const std::string& expected,
                              std::chrono::milliseconds timeout = e2e::DEFAULT_TIMEOUT) {
  if (!text.empty()) session.typeText(text);
  if (!keys.empty()) session.sendKeys(keys);
  if (session.waitFor(expected, timeout)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "after typing \"" << text << "\" and pressing [" << keyList(keys)
         << "] the screen does not show \"" << expected << "\":\n"
         << session.screen();
}

// Types the text and ENTER.
testing::AssertionResult enterText(TmuxSession& session, const std::string& text,
                                   const std::string& expected) {
  return step(session, text, {"Enter"}, expected);
}

// Types text that fills its input, which then ends by itself.
testing::AssertionResult fillText(TmuxSession& session, const std::string& text,
                                  const std::string& expected) {
  return step(session, text, {}, expected);
}

// Presses one named key ("F1", "Enter").
testing::AssertionResult pressKey(TmuxSession& session, const std::string& key,
                                  const std::string& expected,
                                  std::chrono::milliseconds timeout = e2e::DEFAULT_TIMEOUT) {
  return step(session, "", {key}, expected, timeout);
}

// Row 14 of the layout editor when it shows field n: the number ends at column 5.
std::string editorOnField(int n) {
  return "\n    " + std::to_string(n) + " ";
}

class TolvfileRecordsTest : public e2e::ProgramTest {
 protected:
  void SetUp() override { start({PROGRAM}); }

  // The files the program made in its directory (the instruction files were put there).
  std::set<std::string> filesMade() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(session().directory())) {
      std::string name = entry.path().filename().string();
      if (name != "INSTRUCT.DOC" && name != "CATALOG") names.insert(name);
    }
    return names;
  }

  // The start-up screen's colour choice leads to the main menu.
  void openMainMenu() {
    ASSERT_TRUE(session().waitFor("Enter monitor type")) << session().screen();
    ASSERT_TRUE(pressKey(session(), "C", MENU_TITLE));
  }

  // CREATE DATABASE: NAME (C, 10) and AGE (N, 3, "###"), each stored in turn, then F1.
  void createPeopleLayout() {
    TmuxSession& s = session();
    ASSERT_TRUE(pressKey(s, "C", NAME_PROMPT));
    ASSERT_TRUE(s.waitFor("CREATE DATABASE")) << s.screen();
    ASSERT_TRUE(enterText(s, DATABASE, "FIELD #  HEADING"));
    ASSERT_TRUE(s.waitFor(editorOnField(1))) << s.screen();

    ASSERT_TRUE(enterText(s, "NAME", "C-haracter  N-umeric  D-ate"));
    ASSERT_TRUE(fillText(s, "C", "Maximum 79"));
    // Two digits fill the length; the field is stored and the editor moves on.
    ASSERT_TRUE(fillText(s, "10", editorOnField(2)));
    ASSERT_TRUE(s.waitFor("Item stored.")) << s.screen();

    ASSERT_TRUE(enterText(s, "AGE", "C-haracter  N-umeric  D-ate"));
    ASSERT_TRUE(fillText(s, "N", "Maximum 16"));
    ASSERT_TRUE(enterText(s, "3", "example: to print in thousands"));
    ASSERT_TRUE(enterText(s, "###", editorOnField(3)));
    ASSERT_TRUE(s.waitFor("Item stored.")) << s.screen();

    ASSERT_TRUE(pressKey(s, "F1", MENU_TITLE));
  }

  // Opens a screen of the main menu on the current database, which its name prompt offers.
  void openOnPeople(const std::string& menuKey, const std::string& title) {
    ASSERT_TRUE(pressKey(session(), menuKey, NAME_PROMPT + DATABASE));
    ASSERT_TRUE(session().waitFor(title)) << session().screen();
  }

  // ENTER RECORDS: one record per person, each written by ENTER on its last field, then F1.
  void enterPeople(const std::vector<Person>& people) {
    TmuxSession& s = session();
    ASSERT_NO_FATAL_FAILURE(openOnPeople("E", "ENTER RECORDS"));
    ASSERT_TRUE(pressKey(s, "Enter", "Enter NAME:"));
    for (const Person& person : people) {
      SCOPED_TRACE(person.name);
      ASSERT_TRUE(enterText(s, person.name, "Enter AGE:"));
      // Each field's form starts on a cleared screen, so the notice is the new record's.
      ASSERT_TRUE(enterText(s, person.age, "Item saved."));
      ASSERT_TRUE(s.waitFor("Enter NAME:")) << s.screen();
    }
    ASSERT_TRUE(pressKey(s, "F1", MENU_TITLE));
  }
};

TEST_F(TolvfileRecordsTest, LayoutAndTwoRecordsAreWrittenByteForByte) {
  ASSERT_NO_FATAL_FAILURE(openMainMenu());
  ASSERT_NO_FATAL_FAILURE(createPeopleLayout());
  EXPECT_EQ(fileBytes("PEOPLE.KV1"), PEOPLE_LAYOUT);
  // The lock file of the database stays beside it (empty, and never a work file).
  EXPECT_EQ(filesMade(), (std::set<std::string>{"PEOPLE.KV1", "PEOPLE.KV2.LCK"}))
      << "the data file comes into being when records are entered";

  const std::vector<Person> people = {{"ALICE", "42"}, {"BOB", "007"}};
  ASSERT_NO_FATAL_FAILURE(enterPeople(people));
  ASSERT_NO_FATAL_FAILURE(quit());

  std::string layout = fileBytes("PEOPLE.KV1");
  ASSERT_EQ(layout.size(), 80u);
  EXPECT_EQ(layout.substr(0, 40), layoutRecord("NAME", "C", "10", ""));
  EXPECT_EQ(layout.substr(40, 40), layoutRecord("AGE", "N", "3", "###"));
  std::string data = fileBytes("PEOPLE.KV2");
  ASSERT_EQ(data.size(), 26u);
  EXPECT_EQ(data.substr(0, 13), "ALICE     42 ");
  // A figure without a sign is kept as typed, leading zeros and all.
  EXPECT_EQ(data.substr(13, 13), "BOB       007");
  EXPECT_EQ(filesMade(), (std::set<std::string>{"PEOPLE.KV1", "PEOPLE.KV2", "PEOPLE.KV2.LCK"}));
}

TEST_F(TolvfileRecordsTest, SortedRecordsAreFoundByNameAndChanged) {
  TmuxSession& s = session();
  ASSERT_NO_FATAL_FAILURE(openMainMenu());
  ASSERT_NO_FATAL_FAILURE(createPeopleLayout());
  ASSERT_NO_FATAL_FAILURE(enterPeople({{"CHARLIE", "30"}, {"ALICE", "25"}, {"BOB", "41"}}));
  ASSERT_EQ(fileBytes("PEOPLE.KV2"),
            personRecords({{"CHARLIE", "30"}, {"ALICE", "25"}, {"BOB", "41"}}));

  // SORT DATABASE on field 1, done by SORTER in place.
  ASSERT_NO_FATAL_FAILURE(openOnPeople("S", "SORT DATABASE"));
  ASSERT_TRUE(pressKey(s, "Enter", "Enter field number to sort on:"));
  ASSERT_TRUE(step(s, "1", {"Enter"}, "FILE IS SORTED.", SORT_TIMEOUT));
  EXPECT_EQ(fileBytes("PEOPLE.KV2"),
            personRecords({{"ALICE", "25"}, {"BOB", "41"}, {"CHARLIE", "30"}}));
  EXPECT_EQ(filesMade(), (std::set<std::string>{"PEOPLE.KV1", "PEOPLE.KV2", "PEOPLE.KV2.LCK"}))
      << "the sort left a work file behind";
  ASSERT_TRUE(pressKey(s, "Enter", MENU_TITLE));

  // UPDATE RECORDS: BOB, the middle record, found by a search of field 1.
  ASSERT_NO_FATAL_FAILURE(openOnPeople("U", "UPDATE RECORDS"));
  ASSERT_TRUE(pressKey(s, "Enter", "Enter field number to search:"));
  ASSERT_TRUE(enterText(s, "1", "Enter data to search for:"));
  ASSERT_TRUE(enterText(s, "BOB", "Enter NAME:"));
  // The found record's name stands in its centred input, at column 35 of row 17.
  std::vector<std::string> rows = s.lines();
  ASSERT_GE(rows.size(), 17u) << s.screen();
  EXPECT_EQ(rows[16], std::string(34, ' ') + "BOB") << s.screen();
  ASSERT_TRUE(pressKey(s, "Enter", "Enter AGE:"));
  EXPECT_NE(s.lines().at(16).find("41"), std::string::npos) << s.screen();
  ASSERT_TRUE(enterText(s, "99", "Item saved."));
  // Writing the record leads back to the search, which offers the field searched last.
  ASSERT_TRUE(s.waitFor("Enter field number to search: 1")) << s.screen();
  ASSERT_TRUE(pressKey(s, "F1", MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());

  EXPECT_EQ(fileBytes("PEOPLE.KV2"),
            "ALICE     25 "
            "BOB       99 "
            "CHARLIE   30 ");
  EXPECT_EQ(fileBytes("PEOPLE.KV1"), PEOPLE_LAYOUT);
  EXPECT_EQ(filesMade(), (std::set<std::string>{"PEOPLE.KV1", "PEOPLE.KV2", "PEOPLE.KV2.LCK"}));
}

// A data file that ends with an incomplete record (here 9 bytes of a 13-byte record, as after a
// change of record length): the record entered next follows it, completed with blanks, instead
// of being written over it.
TEST_F(TolvfileRecordsTest, ARecordEnteredAfterAnIncompleteOneLeavesItsBytes) {
  writeFile("PEOPLE.KV1", PEOPLE_LAYOUT);
  writeFile("PEOPLE.KV2", personRecord({"ALICE", "25"}) + "TAIL BYTE");
  ASSERT_NO_FATAL_FAILURE(openMainMenu());
  ASSERT_TRUE(pressKey(session(), "E", NAME_PROMPT));
  ASSERT_TRUE(enterText(session(), DATABASE, "Enter NAME:"));
  ASSERT_TRUE(enterText(session(), "BOB", "Enter AGE:"));
  ASSERT_TRUE(enterText(session(), "41", "Item saved."));
  ASSERT_TRUE(pressKey(session(), "F1", MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());
  EXPECT_EQ(fileBytes("PEOPLE.KV2"),
            personRecord({"ALICE", "25"}) + "TAIL BYTE    " + personRecord({"BOB", "41"}));
}

// A name that the report printer refuses for want of a layout is not used: no lock file is made
// for it.
TEST_F(TolvfileRecordsTest, ADatabaseRefusedForWantOfALayoutLeavesNoLockFile) {
  ASSERT_NO_FATAL_FAILURE(openMainMenu());
  ASSERT_TRUE(pressKey(session(), "P", NAME_PROMPT));
  session().typeText("GHOST");
  session().sendKeys({"Enter"});
  ASSERT_TRUE(pressKey(session(), "F1", MENU_TITLE));
  ASSERT_NO_FATAL_FAILURE(quit());
  EXPECT_EQ(filesMade(), std::set<std::string>{});
}

}  // namespace
