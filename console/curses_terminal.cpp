#include "console/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>

#include "base/cp437.h"
#include "console/curses_api.h"
#include "console/key_decoder.h"

namespace {

// How long one poll waits for a key: short enough to feel immediate, long enough that a
// polling loop sleeps nearly all the time.
constexpr int POLL_TIMEOUT_MS = 30;
// The time limit of poll() that waits for good.
constexpr int WAIT_WITHOUT_LIMIT = -1;
// How long a lone ESC waits for the rest of an escape sequence (or for a digit: ESC 1 is F1).
constexpr int ESCAPE_DELAY_MS = 40;
// How long a lone ESC waits for a digit 1-6 that makes it F1-F6: long enough for a person to
// press the two keys one after the other. The programs refuse ESC itself where it waits (a screen
// whose ESC is a key of its own turns the window off), so the wait costs
// nothing.
constexpr int ESCAPE_DIGIT_WINDOW_MS = 600;
// A long pass brings the terminal up to date at most this often: about 30 times a second looks
// like a count running, and drawing for every record would cost more than the pass itself.
constexpr std::chrono::milliseconds PROGRESS_INTERVAL{33};
// A long pass looks at the keyboard between every two lines it prints; reading the terminal
// costs system calls, so between two reads at least this much time passes (a key is still
// seen within a hundredth of a second).
constexpr std::chrono::milliseconds KEY_CHECK_INTERVAL{10};
// How often the request to enlarge the terminal looks at the size again.
constexpr int RESIZE_POLL_MS = 100;
// At most this many keys typed during the request are discarded at a time.
constexpr int MAX_DISCARDED_KEYS = 64;

// The curses colour of each of the eight PC colours (black, blue, green, cyan, red, magenta,
// brown, white).
constexpr std::array<short, 8> CURSES_COLOR = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

// The brightness of the sixteen PC colours (0-255), used on monochrome terminals to decide
// which cells are shown in reverse video.
constexpr std::array<int, 16> PC_BRIGHTNESS = {0,  19,  100, 119, 51,  70,  101, 170,
                                               85, 112, 180, 199, 131, 150, 227, 255};

// How many looks in a row may find the terminal readable while it gives no input before it
// counts as gone (a terminal at the end of its input is always readable).
constexpr int MOST_EMPTY_READS = 3;

// The signals after which the terminal is restored before the program ends.
constexpr std::array<int, 6> RESTORING_SIGNALS = {SIGINT, SIGTERM, SIGHUP,
                                                  SIGQUIT, SIGSEGV, SIGABRT};

// Restores the terminal, then lets the signal take its default course (the handler is
// installed with SA_RESETHAND, so the default action is back in place).
extern "C" void restoreTerminalAndReraise(int signalNumber) {
  endwin();
  std::raise(signalNumber);
}

// A signal that was ignored when the program started (nohup, a background job) stays
// ignored; a crash signal is always caught.
bool wasIgnored(const struct sigaction& previous, int signalNumber) {
  bool crash = signalNumber == SIGSEGV || signalNumber == SIGABRT;
  return !crash && previous.sa_handler == SIG_IGN;
}

// Ends the program when there is no terminal it can draw on.
[[noreturn]] void refuseTerminal(const std::string& programName, const std::string& detail = "") {
  std::string line = programName + ": needs a terminal of at least 80 x 25" + detail + "\n";
  std::fputs(line.c_str(), stderr);
  std::exit(EXIT_FAILURE);
}

// Whether the terminal described by the current terminfo entry can move its cursor to any cell.
bool canAddressCursor() {
  const char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<const char*>(-1);
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* terminal = nullptr;
  WINDOW* window = nullptr;
  bool unicode = false;
  bool colors = false;
  bool brightColors = false;     // sixteen foreground colours, not bold for the bright ones
  bool spareDefaultPair = true;  // enough colour pairs that pair 0 need not be used
  Screen shown;                  // what the terminal shows now
  bool redrawAll = true;         // the terminal's contents are unknown
  std::chrono::steady_clock::time_point lastDrawn;  // when present() last drew
  std::chrono::steady_clock::time_point lastChecked;  // when checkKey() last read the terminal
  KeyDecoder decoder;
  std::deque<Key> keys;  // decoded keys not yet handed out
  std::array<struct sigaction, RESTORING_SIGNALS.size()> previousActions{};
  std::string textAfterExit;  // written to the restored terminal when the program ends
  int emptyReads = 0;         // looks in a row that found the terminal readable but no input

  void start(const std::string& programName);
  void stop();
  void setUpColors();
  void installSignalHandlers();
  void restoreSignalHandlers();

  void drawCell(int row, int col, const Cell& cell);
  void drawChanges(const Screen& screen);
  void placeCursor(const Screen& screen);
  void redrawEverything();
  bool largeEnough() const;
  void waitUntilLargeEnough();

  enum class Wait { Input, TimedOut, Interrupted };
  Wait waitForInput(int timeoutMs);
  int readAvailable();
  void take(int result, wint_t input);
  void readInput(int timeoutMs);
  std::optional<Key> nextKey(int timeoutMs);
  void handleResize();
  void queue(const std::vector<Key>& more) { keys.insert(keys.end(), more.begin(), more.end()); }

  wchar_t glyph(uint8_t ch) const;
  short colorPair(int fg, int bg) const;
  attr_t attributes(int fg, int bg) const;
};

void CursesTerminal::Impl::start(const std::string& programName) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) refuseTerminal(programName);
  std::setlocale(LC_ALL, "");
  unicode = localeIsUtf8();
  for (size_t i = 0; i < RESTORING_SIGNALS.size(); ++i) {
    sigaction(RESTORING_SIGNALS[i], nullptr, &previousActions[i]);
  }
  terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) {
    const char* type = std::getenv("TERM");
    refuseTerminal(programName, std::string(" (TERM=") + (type ? type : "") + " is not known here)");
  }
  set_term(terminal);
  if (!canAddressCursor()) {
    endwin();
    delscreen(terminal);
    refuseTerminal(programName);
  }
  window = stdscr;
  cbreak();
  noecho();
  nonl();
  intrflush(window, FALSE);
  keypad(window, TRUE);
  set_escdelay(ESCAPE_DELAY_MS);
  curs_set(1);
  setUpColors();
  installSignalHandlers();
}

void CursesTerminal::Impl::stop() {
  // The programs clear the screen before they end; leave the terminal clean in any case.
  werase(window);
  wrefresh(window);
  endwin();
  restoreSignalHandlers();
  delscreen(terminal);
  if (!textAfterExit.empty()) {
    std::fputs(textAfterExit.c_str(), stdout);
    std::fflush(stdout);
  }
}

void CursesTerminal::Impl::setUpColors() {
  if (!has_colors() || start_color() == ERR) return;
  constexpr int BACKGROUNDS = 8;
  brightColors = COLORS >= 16 && COLOR_PAIRS >= 16 * BACKGROUNDS;
  int foregrounds = brightColors ? 16 : 8;
  int needed = foregrounds * BACKGROUNDS;
  if (COLOR_PAIRS < needed) return;  // too few colour pairs: shown as on a monochrome terminal
  colors = true;
  spareDefaultPair = COLOR_PAIRS > needed;
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < BACKGROUNDS; ++bg) {
      short pair = colorPair(fg, bg);
      if (pair == 0) continue;  // pair 0 is fixed to white on black
      auto cursesFg = static_cast<short>(CURSES_COLOR[fg & 7] + (fg & 8));
      init_pair(pair, cursesFg, CURSES_COLOR[bg]);
    }
  }
}

void CursesTerminal::Impl::installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = restoreTerminalAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t i = 0; i < RESTORING_SIGNALS.size(); ++i) {
    if (wasIgnored(previousActions[i], RESTORING_SIGNALS[i])) continue;
    sigaction(RESTORING_SIGNALS[i], &action, nullptr);
  }
}

void CursesTerminal::Impl::restoreSignalHandlers() {
  for (size_t i = 0; i < RESTORING_SIGNALS.size(); ++i) {
    sigaction(RESTORING_SIGNALS[i], &previousActions[i], nullptr);
  }
}

// The character a cell shows: its Unicode equivalent, or an ASCII look-alike where the locale
// cannot show it.
wchar_t CursesTerminal::Impl::glyph(uint8_t ch) const {
  if (unicode) {
    auto wide = static_cast<wchar_t>(cp437ToUnicode(ch));
    if (wcwidth(wide) == 1) return wide;
  }
  return static_cast<wchar_t>(cp437ToAscii(ch));
}

// The colour pair of a foreground (0-15, or 0-7 on terminals with eight colours) and a
// background. Where the terminal has no pair to spare (64 pairs for eight colours), white on
// black takes pair 0, the only one that cannot be defined, and black on black takes its place.
short CursesTerminal::Impl::colorPair(int fg, int bg) const {
  int index = fg * 8 + bg;
  if (spareDefaultPair) return static_cast<short>(index + 1);
  constexpr int WHITE_ON_BLACK = 7 * 8;
  return static_cast<short>(index ^ WHITE_ON_BLACK);
}

attr_t CursesTerminal::Impl::attributes(int fg, int bg) const {
  attr_t attrs = A_NORMAL;
  bool bright = (fg & 8) != 0;
  if (fg & 16) attrs |= A_BLINK;
  if (bright && !brightColors) attrs |= A_BOLD;
  if (!colors && PC_BRIGHTNESS[bg & 7] > PC_BRIGHTNESS[fg & 15]) attrs |= A_REVERSE;
  return attrs;
}

void CursesTerminal::Impl::drawCell(int row, int col, const Cell& cell) {
  wchar_t text[2] = {glyph(cell.ch), L'\0'};
  int fg = cell.fg & 15;
  short pair = 0;
  if (colors) pair = colorPair(brightColors ? fg : fg & 7, cell.bg & 7);
  cchar_t shape;
  setcchar(&shape, text, attributes(cell.fg, cell.bg), pair, nullptr);
  // Writing the bottom right cell of the terminal reports an error, as the cursor cannot
  // move on, but the cell is written.
  mvwadd_wch(window, row - 1, col - 1, &shape);
}

void CursesTerminal::Impl::drawChanges(const Screen& screen) {
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int col = 1; col <= Screen::COLS; ++col) {
      const Cell& cell = screen.cell(row, col);
      if (redrawAll || !(cell == shown.cell(row, col))) drawCell(row, col, cell);
    }
  }
  redrawAll = false;
}

void CursesTerminal::Impl::placeCursor(const Screen& screen) {
  int row = std::clamp(screen.row(), 1, Screen::ROWS);
  int col = std::clamp(screen.col(), 1, Screen::COLS);
  wmove(window, row - 1, col - 1);
}

void CursesTerminal::Impl::redrawEverything() {
  werase(window);
  clearok(window, TRUE);
  redrawAll = true;
  drawChanges(shown);
  placeCursor(shown);
  wrefresh(window);
}

bool CursesTerminal::Impl::largeEnough() const {
  return getmaxy(window) >= Screen::ROWS && getmaxx(window) >= Screen::COLS;
}

// Shows a one-line request to enlarge the terminal until it is at least 80 x 25; keys typed
// meanwhile are discarded. Afterwards the whole screen must be drawn again.
void CursesTerminal::Impl::waitUntilLargeEnough() {
  while (!largeEnough()) {
    std::string request = "Please enlarge this window to 80 x 25 (it is " +
                          std::to_string(getmaxx(window)) + " x " +
                          std::to_string(getmaxy(window)) + ").";
    werase(window);
    wattrset(window, A_NORMAL);
    mvwaddnstr(window, 0, 0, request.c_str(), std::max(getmaxx(window) - 1, 1));
    wrefresh(window);
    // Wait first, then take what arrived meanwhile: a resize, which curses applies as it reads
    // it, or keys, which are dropped. Sleeping first keeps the wait idle even when every read
    // returns at once.
    napms(RESIZE_POLL_MS);
    wtimeout(window, 0);
    wint_t ignored;
    for (int n = 0; n < MAX_DISCARDED_KEYS && wget_wch(window, &ignored) != ERR; ++n) {
    }
  }
  redrawAll = true;
}

void CursesTerminal::Impl::handleResize() {
  if (!largeEnough()) waitUntilLargeEnough();
  redrawEverything();
}

// Waits until the terminal has input, at most timeoutMs (for good when negative). A signal
// (a resize, a return from the background) ends the wait early. A terminal that is gone (hung
// up, or its input failed) throws TerminalGone.
CursesTerminal::Impl::Wait CursesTerminal::Impl::waitForInput(int timeoutMs) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = ::poll(&input, 1, timeoutMs);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN || errno == ENOMEM) return Wait::Interrupted;
    throw TerminalGone{};
  }
  if (ready == 0) return Wait::TimedOut;
  if (input.revents & (POLLERR | POLLHUP | POLLNVAL)) throw TerminalGone{};
  return Wait::Input;
}

// Passes one input of the curses read through the decoder.
void CursesTerminal::Impl::take(int result, wint_t input) {
  if (result == KEY_CODE_YES) {
    if (input == KEY_RESIZE) {
      handleResize();
    } else {
      queue(decoder.feedKeyCode(static_cast<int>(input)));
    }
  } else {
    queue(decoder.feedCharacter(static_cast<char32_t>(input)));
  }
}

// Takes every input that curses has now, without waiting (an escape sequence is completed
// within the escape delay); returns how many there were. Curses may keep characters of its
// own after a read (the rest of an ESC that began no known sequence), so the terminal is only
// watched again once curses has nothing left.
int CursesTerminal::Impl::readAvailable() {
  wtimeout(window, 0);
  int taken = 0;
  for (;;) {
    wint_t input = 0;
    int result = wget_wch(window, &input);
    if (result == ERR) return taken;
    take(result, input);
    ++taken;
  }
}

// Reads what the terminal sends within timeoutMs (for good when negative) and passes it
// through the decoder. A terminal that stays readable without giving input has reached the
// end of its input (or fails every read): it is gone, and TerminalGone is thrown.
void CursesTerminal::Impl::readInput(int timeoutMs) {
  Wait waited = waitForInput(timeoutMs);
  if (waited == Wait::TimedOut) {
    // A terminal with nothing to read is there: only empty reads in a row count.
    emptyReads = 0;
    if (decoder.waiting()) queue(decoder.timeOut());
    return;
  }
  int taken = readAvailable();
  if (taken > 0 || waited == Wait::Interrupted) {
    emptyReads = 0;
  } else if (++emptyReads >= MOST_EMPTY_READS) {
    throw TerminalGone{};
  }
}

CursesTerminal::CursesTerminal(const std::string& programName)
    : impl_(std::make_unique<Impl>()) {
  impl_->start(programName);
}

CursesTerminal::~CursesTerminal() {
  impl_->stop();
}

void CursesTerminal::present(const Screen& screen) {
  if (!impl_->largeEnough()) impl_->waitUntilLargeEnough();
  // Nothing was written and the cursor stayed (an idle poll, a keyboard check between two
  // printed lines): the terminal shows it already, and comparing every cell would only cost.
  const Screen& shown = impl_->shown;
  if (!impl_->redrawAll && screen.version() == shown.version() && screen.row() == shown.row() &&
      screen.col() == shown.col()) {
    return;
  }
  if (impl_->redrawAll) {
    werase(impl_->window);
    clearok(impl_->window, TRUE);
  }
  impl_->drawChanges(screen);
  impl_->shown = screen;
  impl_->placeCursor(screen);
  wrefresh(impl_->window);
  impl_->lastDrawn = std::chrono::steady_clock::now();
}

void CursesTerminal::presentProgress(const Screen& screen) {
  if (std::chrono::steady_clock::now() - impl_->lastDrawn < PROGRESS_INTERVAL) return;
  present(screen);
}

// The next decoded key, reading input for at most timeoutMs when none is queued.
std::optional<Key> CursesTerminal::Impl::nextKey(int timeoutMs) {
  if (keys.empty()) {
    readInput(timeoutMs);
    // Finish an escape sequence now rather than on the next poll; every read either brings a
    // character or ends the wait, so this loop is short.
    while (keys.empty() && decoder.waiting()) {
      readInput(decoder.waitingAfterEscape() ? ESCAPE_DIGIT_WINDOW_MS : ESCAPE_DELAY_MS);
    }
  }
  if (keys.empty()) return std::nullopt;
  Key key = keys.front();
  keys.pop_front();
  return key;
}

std::optional<Key> CursesTerminal::pollKey() {
  return impl_->nextKey(POLL_TIMEOUT_MS);
}

std::optional<Key> CursesTerminal::checkKey() {
  if (impl_->keys.empty() && !impl_->decoder.waiting()) {
    auto now = std::chrono::steady_clock::now();
    if (now - impl_->lastChecked < KEY_CHECK_INTERVAL) return std::nullopt;
    impl_->lastChecked = now;
  }
  return impl_->nextKey(0);
}

Key CursesTerminal::waitKey() {
  for (;;) {
    // A wait without a time limit ends early only for a resize or another signal.
    if (auto key = impl_->nextKey(WAIT_WITHOUT_LIMIT)) return *key;
  }
}

void CursesTerminal::setEscapeIsAKey(bool isAKey) {
  impl_->decoder.setEscapeDigits(!isAKey);
}

void CursesTerminal::beep() {
  ::beep();
}

void CursesTerminal::leaveOnExit(const std::string& text) {
  impl_->textAfterExit = text;
}
