// Scripted sessions of the template form of card entry and of "TEMPLATE DESIGN SYSTEM".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "sessions/cards_session.h"
#include "storage/files.h"
#include "support/disk_space.h"

namespace {

const Key ESC = Key::character(KEY_ESC);
const Key BACKSPACE = Key::character(KEY_BACKSPACE);

const std::string FORM_LINE =
    "     NAME: [                 ]   PHONE: [                 ]   AGE: [    ]";

struct Cursor {
  int row, col;
  bool operator==(const Cursor&) const = default;
};

void PrintTo(const Cursor& c, std::ostream* out) { *out << "(" << c.row << ", " << c.col << ")"; }

}  // namespace

class TemplateForm : public CardsSession {
 protected:
  Cursor cursor() { return Cursor{tc.con.row(), tc.con.col()}; }
  // Starts card entry on a new card and plays the keys; true when the script ran out.
  bool newCard(const std::function<void(ScriptedTerminal&)>& keysOf) {
    keys().enter();
    keysOf(keys());
    return runScreen(cardEntryScreen);
  }
};

TEST_F(TemplateForm, TheFieldsOpenInTurnAtTheirCellsWithTheirWidths) {
  writeFileBytes("NOTES.VDK", "");
  writeFileBytes("NOTES.TEM", pageOf({FORM_LINE}));
  EXPECT_TRUE(newCard([](ScriptedTerminal&) {}));
  EXPECT_EQ(cursor(), (Cursor{1, 13}));
  EXPECT_EQ(tc.textAt(25, 1, 5), "Cd# 1");
  // Seventeen characters fill NAME and end it by themselves, and so on.
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.type(std::string(17, 'n')); }));
  EXPECT_EQ(cursor(), (Cursor{1, 42}));
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.type(std::string(34, 'n')); }));
  EXPECT_EQ(cursor(), (Cursor{1, 69}));
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.type(std::string(38, 'n')); }));
  EXPECT_EQ(cursor(), (Cursor{22, 1})) << "the keywords follow the last field";
  EXPECT_EQ(tc.row(21), centred("Enter keywords for this card."));
}

TEST_F(TemplateForm, ATypedNameIsSavedInCapitalsWithinTheWholeFormLine) {
  writeFileBytes("NOTES.VDK", "");
  writeFileBytes("NOTES.TEM", pageOf({FORM_LINE, "", "NOTES: [          ]"}));
  EXPECT_FALSE(newCard([](ScriptedTerminal& t) {
    t.type("john smith").enter().enter().type("42").enter().type("x").enter();
    t.fkey(5).fkey(5).fkey(6);
  }));
  std::string expectedLine =
      "     NAME: [JOHN SMITH       ]   PHONE: [                 ]   AGE: [42  ]";
  EXPECT_EQ(notes(), cardBytes(pageOf({expectedLine, "", "NOTES: [X         ]"})));
}

TEST_F(TemplateForm, BackGoesToTheFirstFieldOfTheLineThenOfTheLineAbove) {
  writeFileBytes("NOTES.VDK", "");
  writeFileBytes("NOTES.TEM", pageOf({"", "", "A: [  ]  B: [  ]", "C: [  ]"}));
  struct BackCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    Cursor at;
  };
  const std::vector<BackCase> cases = {
      {"the fields in order", [](ScriptedTerminal& t) { t.enter().enter(); }, {4, 5}},
      {"F2 in C goes to C", [](ScriptedTerminal& t) { t.enter().enter().fkey(2); }, {4, 5}},
      {"a second F2 goes to A", [](ScriptedTerminal& t) { t.enter().enter().fkey(2).fkey(2); }, {3, 5}},
      {"F2 in B goes to A", [](ScriptedTerminal& t) { t.enter().fkey(2); }, {3, 5}},
      {"accepting between two F2 keeps the second going up",
       [](ScriptedTerminal& t) { t.enter().enter().fkey(2).enter().fkey(2); }, {3, 5}},
      {"after going up, F2 stays on the line",
       [](ScriptedTerminal& t) { t.enter().enter().fkey(2).fkey(2).enter().fkey(2); }, {3, 5}},
      {"F2 on the first line's field stays there", [](ScriptedTerminal& t) { t.fkey(2).fkey(2); }, {3, 5}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(newCard(c.keys));
    EXPECT_EQ(cursor(), c.at);
    EXPECT_EQ(tc.terminal.takeBeeps(), 0);
  }
  // On row 1 there is no line above: F2 stays on the first field.
  writeFileBytes("NOTES.TEM", pageOf({"A: [  ]  B: [  ]"}));
  EXPECT_FALSE(newCard([](ScriptedTerminal& t) {
    t.enter().fkey(2).fkey(2).fkey(2).type("X").enter().type("Y").enter().fkey(5).fkey(5).fkey(6);
  }));
  EXPECT_EQ(notes(), cardBytes(pageOf({"A: [X ]  B: [Y ]"})));
}

TEST_F(TemplateForm, EveryWayOutOfAFieldLeavesItShowingWhatItHeld) {
  // A card made with the form keeps its own text in template mode.
  writeFileBytes("NOTES.VDK", cardBytes(pageOf({"NAME: [JOHN ]  CITY: [OSLO ]"})));
  writeFileBytes("NOTES.TEM", pageOf({"OTHER: [  ]"}));
  struct WayCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    int beeps;
    std::string line;  // line 1 of the saved card
  };
  const std::vector<WayCase> cases = {
      {"ENTER", [](ScriptedTerminal& t) { t.enter().enter(); }, 0, "NAME: [JOHN ]  CITY: [OSLO ]"},
      {"typed, erased and ENTER", [](ScriptedTerminal& t) { t.type("X").key(BACKSPACE).enter().enter(); }, 0,
       "NAME: [JOHN ]  CITY: [OSLO ]"},
      {"typed, erased and F5", [](ScriptedTerminal& t) { t.type("X").key(BACKSPACE).fkey(5); }, 0,
       "NAME: [JOHN ]  CITY: [OSLO ]"},
      {"F3 and F6 beep and edit the field again",
       [](ScriptedTerminal& t) { t.type("X").fkey(3).fkey(6).type("ANN").enter().enter(); }, 2,
       "NAME: [ANN  ]  CITY: [OSLO ]"},
      {"brackets are refused", [](ScriptedTerminal& t) { t.type("A[B]").enter().enter(); }, 2,
       "NAME: [AB   ]  CITY: [OSLO ]"},
      {"typed, erased and F2", [](ScriptedTerminal& t) { t.enter().type("X").key(BACKSPACE).fkey(2).enter().enter(); }, 0,
       "NAME: [JOHN ]  CITY: [OSLO ]"},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.what);
    tc.terminal.takeBeeps();
    keys().type("1").enter();
    c.keys(keys());
    keys().fkey(5).fkey(5).fkey(6);
    EXPECT_FALSE(runScreen(cardEntryScreen));
    EXPECT_EQ(notes(), cardBytes(pageOf({c.line})));
    EXPECT_EQ(tc.terminal.takeBeeps(), c.beeps);
    writeFileBytes("NOTES.VDK", cardBytes(pageOf({"NAME: [JOHN ]  CITY: [OSLO ]"})));
  }
}

TEST_F(TemplateForm, ACardWithoutABracketTakesTheFormAndSavingReplacesItsText) {
  writeFileBytes("NOTES.VDK", cardBytes("OLD FREE TEXT", {"KEPT"}));
  writeFileBytes("NOTES.TEM", pageOf({"AGE: [   ]"}));
  keys().type("1").enter().type("7").enter().fkey(5).fkey(5).fkey(6);
  EXPECT_FALSE(runScreen(cardEntryScreen));
  EXPECT_EQ(notes(), cardBytes(pageOf({"AGE: [7  ]"}), {"KEPT"}));
}

TEST_F(TemplateForm, MalformedLinesAreTextAndNeverStopCardEntry) {
  writeFileBytes("NOTES.VDK", "");
  writeFileBytes("NOTES.TEM", pageOf({"X [ab", "Y ] z", "EMPTY []", "TWICE [ [  ]", "R: [   ", "  ]",
                                     "Q: [   ]"}));
  EXPECT_TRUE(newCard([](ScriptedTerminal&) {}));
  EXPECT_EQ(cursor(), (Cursor{4, 10})) << "the second [ starts the field";
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.enter(); }));
  EXPECT_EQ(cursor(), (Cursor{7, 5})) << "a field does not run over the end of its line";
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.enter().enter(); }));
  EXPECT_EQ(cursor(), (Cursor{22, 1}));
  // A form without any field goes straight to the keywords.
  writeFileBytes("NOTES.TEM", pageOf({"NO FIELDS HERE ]["}));
  EXPECT_TRUE(newCard([](ScriptedTerminal&) {}));
  EXPECT_EQ(cursor(), (Cursor{22, 1}));
}

TEST_F(TemplateForm, F5SkipsTheFormAndF4InANewCardAsksForANumberToPrint) {
  writeFileBytes("NOTES.VDK", numberedCards(1));
  writeFileBytes("NOTES.TEM", pageOf({FORM_LINE}));
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.fkey(5); }));
  EXPECT_EQ(cursor(), (Cursor{22, 1}));
  EXPECT_TRUE(newCard([](ScriptedTerminal& t) { t.type("ANN").fkey(4); }));
  EXPECT_EQ(tc.terminal.takeBeeps(), 1) << "card 2 is not in the file";
  EXPECT_EQ(tc.textAt(9, centerColumn(19), 19), "Enter card number: ");
  EXPECT_EQ(notes(), numberedCards(1));
}

class TemplateCreator : public CardsSession {
 protected:
  // Plays the keys from the explanation's "EXIT or GO" on (F6 goes to the design screen).
  bool design(const std::function<void(ScriptedTerminal&)>& keysOf) {
    keysOf(keys());
    return runScreen(templateCreatorScreen);
  }
};

TEST_F(TemplateCreator, WithoutCardsGoLeadsToAnEmptyDrawingWithItsHelpLines) {
  writeFileBytes("NOTES.VDK", "");
  EXPECT_TRUE(design([](ScriptedTerminal&) {}));
  EXPECT_EQ(tc.terminal.beeps(), 0) << "no warning";
  EXPECT_EQ(tc.textAt(2, centerColumn(22), 22), "TEMPLATE DESIGN SYSTEM");
  EXPECT_EQ(tc.row(5), "     A template is a special 'form' designed to help you enter information");
  EXPECT_EQ(tc.row(11), "  in form and design.");
  EXPECT_EQ(tc.row(13), "     Template is currently named: NOTES");
  EXPECT_EQ(tc.row(14), "     (you may change this by using the ENTER NAME option at the main menu.)");
  EXPECT_EQ(tc.textAt(20, centerColumn(37), 37), "EXIT or GO to work on template design");

  EXPECT_TRUE(design([](ScriptedTerminal& t) { t.fkey(6); }));
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(tc.row(row), "") << row;
  EXPECT_EQ(tc.row(21), "  Move around on the screen, placing field names and entry areas.");
  EXPECT_EQ(tc.row(22), "  Use brackets for field containers.  Press ESC when done.  For example:");
  EXPECT_EQ(tc.row(23), "     " + FORM_LINE.substr(5));
  EXPECT_FALSE(std::filesystem::exists("NOTES.TEM"));
}

TEST_F(TemplateCreator, TheWarningForACardFileWithCards) {
  writeFileBytes("NOTES.VDK", numberedCards(1));
  struct WarningCase {
    const char* what;
    std::function<void(ScriptedTerminal&)> keys;
    bool returned;
    int beeps;
    bool explained;  // the explanation is on the screen at the end
  };
  const std::vector<WarningCase> cases = {
      {"shown with a beep", [](ScriptedTerminal&) {}, false, 1, false},
      {"Y goes on", [](ScriptedTerminal& t) { t.type("y"); }, false, 1, true},
      {"N returns", [](ScriptedTerminal& t) { t.type("N"); }, true, 1, false},
      {"F1 returns", [](ScriptedTerminal& t) { t.fkey(1); }, true, 1, false},
      {"ENTER beeps and warns again", [](ScriptedTerminal& t) { t.enter(); }, false, 3, false},
      {"ENTER at EXIT or GO starts again with the warning",
       [](ScriptedTerminal& t) { t.type("Y").enter(); }, false, 3, false},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.what);
    tc.terminal.takeBeeps();
    EXPECT_EQ(!design(c.keys), c.returned);
    EXPECT_EQ(tc.terminal.takeBeeps(), c.beeps);
    if (!c.returned) {
      EXPECT_EQ(tc.row(13) == "     Template is currently named: NOTES", c.explained) << tc.screenText();
      if (!c.explained) {
        EXPECT_EQ(tc.textAt(7, centerColumn(39), 39), "WARNING!  THIS DATAFILE ALREADY EXISTS!");
        EXPECT_EQ(tc.textAt(9, centerColumn(41), 41), "ALREADY EXISTING FREEFORM DATABASE? (Y/N)");
      }
    }
  }
}

TEST_F(TemplateCreator, SaveWritesTheDrawingAndCardEntryThenOffersItsField) {
  writeFileBytes("NOTES.VDK", "");
  EXPECT_FALSE(design([](ScriptedTerminal& t) {
    t.fkey(6).type("name: [").type(std::string(10, ' ')).type("]").key(ESC).fkey(6);
  }));
  std::string stored = readFileBytes("NOTES.TEM");
  ASSERT_EQ(stored.size(), 1600u);
  EXPECT_EQ(stored.substr(0, 80), fit("NAME: [          ]", 80));
  EXPECT_EQ(stored.substr(1440), std::string(160, ' '));
  EXPECT_EQ(listFiles("NOTES.TEM*"), std::vector<std::string>{"NOTES.TEM"});

  keys().enter().type(std::string(10, 'a'));
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.con.row(), 22) << "ten characters fill the field";
}

TEST_F(TemplateCreator, ExitOrBackAfterDrawingWriteNothing) {
  writeFileBytes("NOTES.VDK", "");
  EXPECT_FALSE(design([](ScriptedTerminal& t) { t.fkey(6).type("DRAWN").key(ESC).fkey(1); }));
  EXPECT_FALSE(std::filesystem::exists("NOTES.TEM"));
  keys().enter();
  EXPECT_TRUE(runScreen(cardEntryScreen));
  EXPECT_EQ(tc.row(21), centred("Enter information. Press ESC for keywords. (~ means end of line)"))
      << "card entry stays free-form";

  writeFileBytes("NOTES.TEM", pageOf({"STORED: [ ]"}));
  EXPECT_TRUE(design([](ScriptedTerminal& t) { t.fkey(6).type("DRAWN").key(ESC).fkey(2); }));
  EXPECT_EQ(tc.textAt(1, 2, 10), "TORED: [ ]") << "the stored template again, the drawing gone";
  EXPECT_EQ(tc.row(21), "  Move around on the screen, placing field names and entry areas.");
  EXPECT_FALSE(design([](ScriptedTerminal& t) {
    t.fkey(6).type("DRAWN").key(ESC).enter().fkey(2).key(ESC).fkey(6);
  }));
  EXPECT_EQ(tc.terminal.beeps(), 1) << "ENTER at the save question";
  EXPECT_EQ(readFileBytes("NOTES.TEM"), pageOf({"STORED: [ ]"}));
}

TEST_F(TemplateCreator, AFullDiskWhileSavingLeavesTheTemplateAsItWas) {
  writeFileBytes("NOTES.VDK", "");
  writeFileBytes("NOTES.TEM", "OLD: [ ]");
  {
    FileSizeLimit limit(1000);
    keys().type("M").fkey(1).type("T").fkey(6).type("NEW").key(ESC).fkey(6);
    runProgram({"NOTES"});
  }
  EXPECT_NE(tc.row(25).find("Dangerous error 61"), std::string::npos) << tc.screenText();
  EXPECT_EQ(readFileBytes("NOTES.TEM"), "OLD: [ ]");
  // No work file is left; the card file's lock file stays beside it.
  EXPECT_EQ(listFiles("*"), (std::vector<std::string>{"NOTES.TEM", "NOTES.VDK", "NOTES.VDK.LCK"}));
}
