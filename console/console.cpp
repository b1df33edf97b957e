#include "console/console.h"

ProgramStyle fileCabinetStyle() {
  ProgramStyle style;
  style.id = ProgramId::FileCabinet;
  style.name = "TOLVFILE";
  style.printerWidth = 132;
  style.keyBar = "     F1 EXIT   F2 BACK   F3 SCREEN DISPLAY   F4 PRINT   F5 SKIP   F6 SAVE";
  style.keyBarColumn = 1;
  style.highestFieldChar = 90;
  return style;
}

ProgramStyle addresserStyle() {
  ProgramStyle style = fileCabinetStyle();
  style.id = ProgramId::Addresser;
  style.name = "TOLVADDR";
  style.printerWidth = 240;
  return style;
}

ProgramStyle cardsStyle() {
  ProgramStyle style;
  style.id = ProgramId::Cards;
  style.name = "VONDRIK";
  style.printerWidth = 255;
  style.keyBar = "  F1 EXIT   F2 BACK   F3 SCREEN   F4 PRINT   F5 SKIP   F6 GO/SAVE  ";
  style.keyBarColumn = 7;
  style.highestFieldChar = 95;
  style.blinkingMark = true;
  style.redrawInitialOnAnyExit = true;
  style.setsBorder = false;
  return style;
}

Console::Console(Terminal& terminal, PrinterSink& printerSink, Clock& clock,
                 ProcessRunner& processes, ProgramStyle style, RunReport* report)
    : terminal_(terminal),
      printer_(printerSink),
      clock_(clock),
      processes_(processes),
      style_(std::move(style)),
      report_(report ? report : &ownReport_) {
  printer_.setWidth(style_.printerWidth);
  printer_.noteJobsIn(*report_);
}

void Console::printAt(int row, int col, std::string_view text) {
  locate(row, col);
  print(text);
}

void Console::printLine(std::string_view text) {
  print(text);
  screen_.newLine();
}

void Console::screenColorsAndBorder() {
  screenColors();
  if (style_.setsBorder) setBorder(colors.screenBg);
}

std::optional<Key> Console::inkey() {
  terminal_.present(screen_);
  return terminal_.pollKey();
}

std::optional<Key> Console::checkKey() {
  terminal_.presentProgress(screen_);
  return terminal_.checkKey();
}

Key Console::waitKey() {
  terminal_.present(screen_);
  return terminal_.waitKey();
}
