#include "console/startup_screen.h"

#include <string>
#include <vector>

#include "base/errors.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "console/title_art.h"

namespace {

constexpr int BLINKING_WHITE = 23;

struct TitleWord {
  std::string word;
  int firstRow;
};

std::vector<TitleWord> titleWords(ProgramId id) {
  if (id == ProgramId::Addresser) return {{"TOLVANE", 5}, {"ADDRESSER", 9}};
  return {{"TOLVANE", 5}, {"FILE", 9}, {"CABINET", 13}};
}

int nextTitleColour(int counter) { return counter + 1 > 15 ? 1 : counter + 1; }

// The card manager's two lines under its title, which say what the program is for.
void drawTagLines(Console& con) {
  if (con.style().id != ProgramId::Cards) return;
  centerText(con, 13, "The incredibly easy to use super-index-card system");
  centerText(con, 14, "that helps you locate information INSTANTLY !!!");
}

void drawChoiceLine(Console& con) {
  if (con.style().id == ProgramId::Cards) {
    con.color(BLINKING_WHITE, 0);
    con.printAt(20, 3, "-->");
    con.printAt(20, 76, "<--");
    con.color(7, 0);
    con.printAt(20, 6, " Enter MONITOR TYPE (C-Color  M-Mono  P-Print instructions  Q-Quit): ");
    return;
  }
  con.color(BLINKING_WHITE, 0);
  con.printAt(24, 1, "---->");
  con.printAt(24, 76, "<----");
  con.color(7, 0);
  centerText(con, 24, "Enter monitor type: C-color  M-mono or  P-print instructions   Q-quit");
}

void drawVersionLabel(Console& con) {
  switch (con.style().id) {
    case ProgramId::Addresser: con.printAt(20, 70, "Ver C.2"); break;
    case ProgramId::FileCabinet: con.printAt(22, 70, "Ver C.3"); break;
    case ProgramId::Cards: con.printAt(23, 70, "ver C.3"); break;
  }
}

// One turn of the title animation; the counter is the colour of the last word drawn.
void animateTitle(Console& con, int& counter) {
  if (con.style().id == ProgramId::Cards) {
    counter = nextTitleColour(counter);
    con.color(counter, 0);
    drawFrame(con, 1, 1, 24, 80, FRAME_DOUBLE);
    std::vector<std::string> art = tallBlockLetters("VONDRIK");
    for (size_t i = 0; i < art.size(); ++i) con.printAt(5 + static_cast<int>(i), 10, art[i]);
    return;
  }
  for (const TitleWord& word : titleWords(con.style().id)) {
    counter = nextTitleColour(counter);
    con.color(counter, 0);
    std::vector<std::string> art = blockLetters(word.word);
    for (size_t i = 0; i < art.size(); ++i) centerText(con, word.firstRow + static_cast<int>(i), art[i]);
  }
}

}  // namespace

void applyColorScheme(Console& con, MonitorChoice choice) {
  bool cards = con.style().id == ProgramId::Cards;
  if (choice == MonitorChoice::Mono) {
    con.colors = ColorScheme{7, 0, 0, 7};
  } else if (cards) {
    con.colors = ColorScheme{7, 1, 1, 7};
  } else {
    con.colors = ColorScheme{3, 1, 7, 4};
  }
  con.colors.colorMonitor = choice == MonitorChoice::Color;
  if (cards) {
    if (choice == MonitorChoice::Color) {
      con.color(11, 1);
    } else {
      con.color(7, 0);
    }
  }
}

MonitorChoice runStartupScreen(Console& con) {
  con.colors = ColorScheme{7, 0, 0, 7};
  con.color(7, 0);
  con.cls();
  drawFrame(con, 1, 1, 24, 80, FRAME_DOUBLE);
  drawTagLines(con);
  int counter = 0;
  if (con.style().id != ProgramId::Cards) con.colors.screenFg = counter;
  drawVersionLabel(con);
  drawChoiceLine(con);
  for (;;) {
    animateTitle(con, counter);
    if (con.style().id != ProgramId::Cards) con.colors.screenFg = counter;
    std::optional<Key> key = con.inkey();
    if (!key) continue;
    uint8_t c = key->code;
    if (c > 90) c -= 32;
    switch (c) {
      case 'Q':
        quitProgram(con);
      case 'P':
        printInstructions(con);
      case 'C':
        applyColorScheme(con, MonitorChoice::Color);
        return MonitorChoice::Color;
      case 'M':
        applyColorScheme(con, MonitorChoice::Mono);
        return MonitorChoice::Mono;
      default:
        con.beep();
    }
  }
}
