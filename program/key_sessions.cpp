#include "program/key_sessions.h"

#include <iostream>
#include <iterator>

#include "base/errors.h"
#include "console/curses_terminal.h"
#include "console/key_script.h"
#include "console/recording_terminal.h"
#include "console/scripted_terminal.h"
#include "storage/files.h"

namespace {

constexpr int LOC_KEYS_READ = 9301;
constexpr int LOC_KEYS_RECORD = 9302;
constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

std::string causeOf(const RuntimeError& error) {
  return error.detail().empty() ? error.what() : error.detail();
}

std::string readScript(const std::string& file, std::istream& in) {
  if (file != "-") return readWholeFile(file, LOC_KEYS_READ);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw RuntimeError(ERR_DEVICE_IO, LOC_KEYS_READ, "reading the standard input failed");
  return text;
}

// The comment that starts a recording; a file that holds a recording already is continued on
// a line of its own.
std::string recordingHeading(const std::string& program, const std::string& file, Clock& clock) {
  DateTime now = clock.now();
  std::string heading = "# " + program + " session recorded " + dateText(now) + " " + timeText(now) + "\n";
  return fileSize(file, LOC_KEYS_RECORD) > 0 ? "\n" + heading : heading;
}

}  // namespace

int runFromKeyScript(const std::string& program, const KeySessionOptions& options,
                     const RunOnTerminal& runOnTerminal, const RunReport& report,
                     CommandStreams streams) {
  std::string prefix = program + ": ";
  std::string shownName = options.keysFile == "-" ? "stdin" : options.keysFile;
  std::vector<ScriptKey> keys;
  try {
    keys = parseKeyScript(readScript(options.keysFile, streams.in));
  } catch (const RuntimeError& error) {
    streams.err << prefix << "cannot read the keys: " << causeOf(error) << '\n';
    return STATUS_FAILED;
  } catch (const KeyScriptError& error) {
    streams.err << prefix << shownName << ":" << error.what() << '\n';
    return STATUS_USAGE;
  }
  ScriptedTerminal terminal;
  terminal.play(keys);
  terminal.replayAsRecorded();
  int status = 0;
  bool ranOut = false;
  try {
    status = runOnTerminal(terminal);
  } catch (const ScriptEnded&) {
    ranOut = true;
  }
  if (!terminal.leftOnExit().empty()) streams.out << terminal.leftOnExit();
  if (ranOut) {
    streams.err << prefix << "keys ran out at:\n" << terminal.screenAtLastRead().toString();
    status = STATUS_FAILED;
  }
  report.writeTo(streams.err, program);
  if (report.hasFailures()) status = STATUS_FAILED;
  if (options.showScreen) streams.out << terminal.screenAtLastRead().toString();
  streams.out.flush();
  return status;
}

int runRecordingKeys(const std::string& program, const std::string& scriptFile, Clock& clock,
                     const RunOnTerminal& runOnTerminal) {
  AppendingFile script;
  try {
    script.open(scriptFile, LOC_KEYS_RECORD);
    script.append(recordingHeading(program, scriptFile, clock));
  } catch (const RuntimeError& error) {
    std::cerr << program << ": cannot record the keys: " << causeOf(error) << '\n';
    return STATUS_FAILED;
  }
  int status = 0;
  std::string failure;
  {
    CursesTerminal terminal(program);
    RecordingTerminal recorder(terminal, script);
    status = runOnTerminal(recorder);
    failure = recorder.failure();
  }
  if (failure.empty()) {
    try {
      script.close();
    } catch (const RuntimeError& error) {
      failure = causeOf(error);
    }
  }
  if (failure.empty()) return status;
  std::cerr << program << ": the recording stopped: " << failure << '\n';
  return STATUS_FAILED;
}
