// Scripted sessions of the "CREATE DATABASE" screen: the database name, the layout editor's
// four steps and their function keys, and the layout file byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "console/screen_routines.h"
#include "fixtures/layout/layout_fixtures.h"
#include "storage/files.h"

namespace {

const std::string COLUMN_HEADS = "FIELD #  HEADING                TYPE     LENGTH  FORMAT";
const std::string TYPE_HINT = "C-haracter  N-umeric  D-ate";
const std::string FORMAT_HINT =
    "example: to print in thousands with two decimal places, use:  #,###.##";

// A row holding only the text, centred as the screens centre it.
std::string centred(const std::string& text) {
  return std::string(static_cast<size_t>(centerColumn(static_cast<int>(text.size())) - 1), ' ') +
         text;
}

// Row 14 of the editor for field k, with its values at columns 10, 35, 45 and 50.
std::string fieldRow(const std::string& number, const std::string& heading, const std::string& type,
                     const std::string& length, const std::string& format = "") {
  std::string row = number + "    " + fit(heading, 20) + "     " + fit(type, 1) +
                    std::string(9, ' ') + length + "   " + format;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

void installParts() {
  writeFileBytes("PARTS.KV1", layoutFixture("PARTS.KV1"));
}

}  // namespace

TEST(CreateDatabase, NewDatabaseOpensWithBlankValuesAndLeavesOnlyAnEmptyLayout) {
  TestDir dir;
  LayoutSession s;
  s.keys().type("NEW").enter().enter().fkey(1);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.tc.textAt(2, 33, 15), "CREATE DATABASE");
  EXPECT_EQ(s.tc.row(12), COLUMN_HEADS);
  // No heading, type or format; the blank length shows as 0.
  EXPECT_EQ(s.tc.row(14), "    1" + std::string(40, ' ') + "0");
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 1) << "ENTER on a blank heading is refused";
  EXPECT_EQ(s.state.currentDatabase, "NEW");
  EXPECT_TRUE(fileExists("NEW.KV1"));
  EXPECT_EQ(readFileBytes("NEW.KV1"), "");
  EXPECT_FALSE(fileExists("NEW.KV2"));
}

TEST(CreateDatabase, NameRules) {
  struct NameCase {
    const char* name;
    std::string currentDatabase;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    std::vector<std::string> layouts;  // the layout files afterwards
    bool editorShown;
  };
  const std::vector<NameCase> cases = {
      {"a dot asks again", "", [](ScriptedTerminal& t) { t.type("A.B").enter(); }, 1, {}, false},
      {"eight characters end the input",
       "",
       [](ScriptedTerminal& t) { t.type("ABCDEFGH"); },
       0,
       {"ABCDEFGH.KV1"},
       true},
      {"a ninth character goes to the heading",
       "",
       [](ScriptedTerminal& t) { t.type("ABCDEFGHI"); },
       0,
       {"ABCDEFGH.KV1"},
       true},
      {"ENTER keeps the current database",
       "OLD",
       [](ScriptedTerminal& t) { t.enter(); },
       0,
       {"OLD.KV1"},
       true},
      {"ENTER without a current database beeps",
       "",
       [](ScriptedTerminal& t) { t.enter(); },
       1,
       {},
       false},
      {"another function key beeps", "OLD", [](ScriptedTerminal& t) { t.fkey(5); }, 1, {}, false},
      {"trailing blanks are not part of the name",
       "",
       [](ScriptedTerminal& t) { t.type("STAFF  ").enter(); },
       0,
       {"STAFF.KV1"},
       true},
      {"a name of blanks only beeps",
       "",
       [](ScriptedTerminal& t) { t.type("   ").enter(); },
       1,
       {},
       false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    LayoutSession s;
    s.state.currentDatabase = c.currentDatabase;
    c.keys(s.keys());
    EXPECT_TRUE(s.run());
    EXPECT_EQ(s.tc.terminal.takeBeeps(), c.beeps);
    EXPECT_EQ(listFiles("*.KV1"), c.layouts);
    EXPECT_EQ(s.tc.row(12) == COLUMN_HEADS, c.editorShown);
    if (!c.editorShown) {
      EXPECT_EQ(s.tc.textAt(4, 10, 30), "DATABASE NAME (no extension): ");
    }
  }
}

TEST(CreateDatabase, ExitAtTheNamePromptReturnsWithoutCreatingAFile) {
  TestDir dir;
  LayoutSession s;
  s.keys().type("NEW").fkey(1);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(listFiles("*.KV1"), std::vector<std::string>{});
}

TEST(CreateDatabase, CharacterNumericAndDateFieldsAreWrittenByteForByte) {
  TestDir dir;
  LayoutSession s;
  s.keys().type("PARTS").enter();
  s.keys().type("NAME").enter().type("C").type("20");
  s.keys().type("PRICE").enter().type("n").type("8").enter().type("#,###.##").enter();
  s.keys().type("BOUGHT").enter().type("D");
  s.keys().fkey(1);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 0);
  EXPECT_EQ(readFileBytes("PARTS.KV1"), layoutFixture("PARTS.KV1"));
  EXPECT_FALSE(fileExists("PARTS.KV2"));
}

TEST(CreateDatabase, AStoredFieldIsShownWithItsValues) {
  TestDir dir;
  installParts();
  LayoutSession s;
  s.keys().type("PARTS").enter().fkey(5);
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.tc.row(14), fieldRow("    2", "PRICE", "N", " 8", "#,###.##"));
}

TEST(CreateDatabase, ASlotWithoutAFieldTypeShowsBlankValues) {
  TestDir dir;
  writeFileBytes("ODD.KV1",
                 layoutRecord("NAME", "C", "20") + layoutRecord("GONE", "*", "12", "###"));
  LayoutSession s;
  s.keys().type("ODD").enter().fkey(5).enter();
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.tc.row(14), "    2" + std::string(40, ' ') + "0");
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 1) << "the blank heading cannot be kept";
}

TEST(CreateDatabase, DateIsStoredAtOnceWithLengthTen) {
  TestDir dir;
  LayoutSession s;
  s.keys().type("T").enter().type("WHEN").enter().type("D");
  EXPECT_TRUE(s.run());
  EXPECT_EQ(readFileBytes("T.KV1"), layoutRecord("WHEN", "D", "10"));
  EXPECT_EQ(s.tc.row(17), "") << "no length or format is asked";
  EXPECT_EQ(s.tc.row(19), centred("Item stored."));
  EXPECT_EQ(s.tc.row(14), "    2" + std::string(40, ' ') + "0");
  EXPECT_EQ(s.state.fieldCount, 1);
}

TEST(CreateDatabase, LengthLimitsPerType) {
  struct LengthCase {
    const char* name;
    const char* type;
    const char* keys;          // typed into the length input; "\r" is ENTER
    const char* storedLength;  // nullptr: refused, the length is asked again
  };
  const std::vector<LengthCase> cases = {
      {"character 79", "C", "79", "79"},
      {"character 80", "C", "80", nullptr},
      {"numeric 16, format kept", "N", "16\r", "16"},
      {"numeric 17", "N", "17", nullptr},
      {"numeric one digit", "N", "8\r\r", "8 "},
      {"character negative", "C", "-1", nullptr},
      {"numeric negative", "N", "-5", nullptr},
      {"character zero", "C", "0\r", "0 "},
      {"ENTER on a blank length", "C", "\r", nullptr},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    LayoutSession s;
    s.keys().type("T").enter().type("AMOUNT").enter().type(c.type).type(c.keys);
    EXPECT_TRUE(s.run());
    if (c.storedLength) {
      EXPECT_EQ(s.tc.terminal.takeBeeps(), 0);
      EXPECT_EQ(readFileBytes("T.KV1"), layoutRecord("AMOUNT", c.type, c.storedLength));
      EXPECT_EQ(s.tc.textAt(14, 1, 5), "    2");
    } else {
      EXPECT_EQ(s.tc.terminal.takeBeeps(), 1);
      EXPECT_EQ(readFileBytes("T.KV1"), "");
      std::string maximum = std::string(c.type) == "N" ? "Maximum 16" : "Maximum 79";
      EXPECT_EQ(s.tc.row(17), centred(maximum)) << "the hint is shown again";
    }
  }
}

TEST(CreateDatabase, EnterKeepsAStoredLengthAboveTheMaximumOfTheNewType) {
  TestDir dir;
  installParts();
  LayoutSession s;
  s.keys().type("PARTS").enter();
  s.keys().enter().type("N").enter().enter();  // heading, type N, length 20 and format kept
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 0);
  EXPECT_EQ(readFileBytes("PARTS.KV1").substr(0, 40), layoutRecord("NAME", "N", "20"));
}

TEST(CreateDatabase, HintsAppearAndAreClearedStepByStep) {
  struct HintCase {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;  // after the database name
    std::string row17, row19;
  };
  const std::vector<HintCase> cases = {
      {"type", [](ScriptedTerminal& t) { t.type("AMOUNT").enter(); }, centred(TYPE_HINT), ""},
      {"a refused type shows its hint again",
       [](ScriptedTerminal& t) { t.type("AMOUNT").enter().type("Q"); }, centred(TYPE_HINT), ""},
      {"length after the type hint",
       [](ScriptedTerminal& t) { t.type("AMOUNT").enter().type("N"); }, centred("Maximum 16"), ""},
      {"format after the length hint",
       [](ScriptedTerminal& t) { t.type("AMOUNT").enter().type("N").type("8").enter(); },
       centred(FORMAT_HINT), ""},
      {"stored",
       [](ScriptedTerminal& t) { t.type("AMOUNT").enter().type("N").type("8").enter().enter(); },
       "", centred("Item stored.")},
      {"the next heading input clears the stored message",
       [](ScriptedTerminal& t) {
         t.type("AMOUNT").enter().type("N").type("8").enter().enter().type("NEXT").enter();
       },
       centred(TYPE_HINT), ""},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    LayoutSession s;
    s.keys().type("T").enter();
    c.keys(s.keys());
    EXPECT_TRUE(s.run());
    EXPECT_EQ(s.tc.row(17), c.row17);
    EXPECT_EQ(s.tc.row(19), c.row19);
  }
}

// The function keys of the editor on the PARTS layout, each case starting at the heading of
// field 1: what is stored, what beeps and which field the editor shows afterwards.
TEST(CreateDatabase, FunctionKeyRules) {
  struct KeyCase {
    const char* name;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    int changedField;           // 0: the layout file is unchanged
    std::string changedRecord;  // the new bytes of that field
    std::string row14;          // the field shown at the end
  };
  const std::string NAME_ROW = fieldRow("    1", "NAME", "C", "20");
  const std::string PRICE_ROW = fieldRow("    2", "PRICE", "N", " 8", "#,###.##");
  const std::vector<KeyCase> cases = {
      {"F6 while typing a heading stores the previous heading",
       [](ScriptedTerminal& t) { t.type("OTHER").fkey(6); }, 0, 0, "", PRICE_ROW},
      {"F6 at the type stores the heading taken before",
       [](ScriptedTerminal& t) { t.type("RENAMED").enter().fkey(6); }, 0, 1,
       layoutRecord("RENAMED", "C", "20"), PRICE_ROW},
      {"F5 on a stored field moves on without storing",
       [](ScriptedTerminal& t) { t.type("CHANGED").fkey(5); }, 0, 0, "", PRICE_ROW},
      {"F5 reaches the first free slot", [](ScriptedTerminal& t) { t.fkey(5).fkey(5).fkey(5); }, 0,
       0, "", "    4" + std::string(40, ' ') + "0"},
      {"F5 on the first free slot beeps",
       [](ScriptedTerminal& t) { t.fkey(5).fkey(5).fkey(5).fkey(5); }, 1, 0, "",
       "    4" + std::string(40, ' ') + "0"},
      {"F2 on the heading of field 1 beeps", [](ScriptedTerminal& t) { t.fkey(2); }, 1, 0, "",
       NAME_ROW},
      {"F2 on the heading shows the previous field", [](ScriptedTerminal& t) { t.fkey(5).fkey(2); },
       0, 0, "", NAME_ROW},
      {"F2 on the type asks the heading of the same field, as taken",
       [](ScriptedTerminal& t) { t.type("HEAD").enter().fkey(2).enter().enter().type("30"); }, 0, 1,
       layoutRecord("HEAD", "C", "30"), PRICE_ROW},
      {"F2 steps back from the format to the length and the type",
       [](ScriptedTerminal& t) {
         t.fkey(5).enter().enter().enter();  // PRICE, N and 8 kept: the format is asked
         t.fkey(2).fkey(2).type("C").type("12");
       },
       0, 2, layoutRecord("PRICE", "C", "12", "#,###.##"),  // the format stays as it stands
       fieldRow("    3", "BOUGHT", "D", "10")},
      {"F5 and a wrong letter beep at the type, F5 beeps at the format",
       [](ScriptedTerminal& t) { t.fkey(5).enter().fkey(5).type("X").enter().enter().fkey(5); }, 3,
       0, "", fieldRow("    2", "PRICE", "N", "8 ", "#,###.##")},  // the kept length as stored
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    installParts();
    LayoutSession s;
    s.keys().type("PARTS").enter();
    c.keys(s.keys());
    EXPECT_TRUE(s.run());
    EXPECT_EQ(s.tc.terminal.takeBeeps(), c.beeps);
    std::string expected = layoutFixture("PARTS.KV1");
    if (c.changedField > 0) expected.replace((c.changedField - 1) * 40, 40, c.changedRecord);
    EXPECT_EQ(readFileBytes("PARTS.KV1"), expected);
    EXPECT_EQ(s.tc.row(14), c.row14);
  }
}

TEST(CreateDatabase, SaveShowsTheStoredMessageAndSkipDoesNot) {
  TestDir dir;
  installParts();
  LayoutSession saved;
  saved.keys().type("PARTS").enter().fkey(6);
  EXPECT_TRUE(saved.run());
  EXPECT_EQ(saved.tc.row(19), centred("Item stored."));

  LayoutSession skipped;
  skipped.keys().type("PARTS").enter().fkey(5);
  EXPECT_TRUE(skipped.run());
  EXPECT_EQ(skipped.tc.row(19), "");
}

TEST(CreateDatabase, StoringTheSlotAfterTheLastFieldAppends) {
  TestDir dir;
  installParts();
  LayoutSession s;
  s.keys().type("PARTS").enter().fkey(5).fkey(5).fkey(5);
  s.keys().type("QTY").enter().type("N").type("5").enter().type("#####").enter();
  EXPECT_TRUE(s.run());
  EXPECT_EQ(readFileBytes("PARTS.KV1"),
            layoutFixture("PARTS.KV1") + layoutRecord("QTY", "N", "5", "#####"));
  EXPECT_EQ(s.state.fieldCount, 4);
  EXPECT_EQ(s.tc.textAt(14, 1, 5), "    5");
}

TEST(CreateDatabase, TheEditorStopsAtFieldTwoHundred) {
  TestDir dir;
  writeFileBytes("BIG.KV1", numberedLayout(199));
  LayoutSession s;
  s.keys().type("BIG").enter();
  for (int k = 1; k <= 199; ++k) s.keys().fkey(5);
  s.keys().type("LAST").enter().type("D");  // field 200 is stored, 201 refused
  s.keys().fkey(5);                         // and cannot be skipped to
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.tc.terminal.takeBeeps(), 2);
  std::string layout = readFileBytes("BIG.KV1");
  ASSERT_EQ(layout.size(), 200u * 40u);
  EXPECT_EQ(layout.substr(199 * 40), layoutRecord("LAST", "D", "10"));
  EXPECT_EQ(s.state.fieldCount, 200);
  EXPECT_EQ(s.tc.row(14), fieldRow("  200", "LAST", "D", "10"));
}
