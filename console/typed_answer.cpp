#include "console/typed_answer.h"

#include "base/errors.h"
#include "console/scripted_terminal.h"
#include "printing/printer_sinks.h"

namespace {

// A runner for a console that starts nothing.
class NoProcesses : public ProcessRunner {
 public:
  ProcessResult run(const std::vector<std::string>&) override { return {}; }
};

size_t inputPositions(std::string_view mask) {
  size_t positions = 0;
  for (char c : mask) positions += c == 'X' || c == '9';
  return positions;
}

}  // namespace

std::optional<FieldResult> typedAnswer(const ProgramStyle& style, std::string_view mask,
                                       std::string_view typed) {
  if (typed.size() > inputPositions(mask)) return std::nullopt;
  for (unsigned char c : typed) {
    if (c < 32) return std::nullopt;
  }
  ScriptedTerminal keys;
  keys.type(typed).enter();
  MemoryPrinterSink noPrinter;
  FixedClock clock(DateTime{});
  NoProcesses processes;
  Console con(keys, noPrinter, clock, processes, style);
  con.locate(1, 1);
  try {
    FieldResult answer = editField(con, mask, "");
    if (keys.beeps() > 0) return std::nullopt;
    return answer;
  } catch (const ScriptEnded&) {
    return std::nullopt;
  }
}
