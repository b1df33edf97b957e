// SORTER: sorts text lines, multi-line text records or fixed-length records on up to
// 30 keys, in place (given a file name) or from standard input to standard output.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "sorter/byte_streams.h"
#include "sorter/help_text.h"
#include "sorter/in_place.h"
#include "sorter/mapped_file.h"
#include "sorter/memory_setting.h"
#include "sorter/record_readers.h"
#include "sorter/record_writers.h"
#include "sorter/sort_abort.h"
#include "sorter/sort_input.h"
#include "sorter/sort_options.h"
#include "sorter/work_files.h"
#include "sorter/workers.h"

namespace {

const char* const BANNER = "SORTER -- sorts lines, text records and fixed-length records -- version 1.0\n";
constexpr size_t INPUT_BUFFER_SIZE = size_t{1} << 20;
constexpr size_t OUTPUT_BUFFER_SIZE = size_t{1} << 20;

void printError(const std::string& text) { std::fputs(text.c_str(), stderr); }

// Messages are written to descriptor 2. When the program is started with it closed,
// the next file opened would take that number, and the messages would be written into
// the temporary file that later replaces the input. The null device takes the number
// instead. False when that cannot be arranged: the sort must not start then.
bool errorStreamIsSafe() {
  if (::fcntl(STDERR_FILENO, F_GETFD) != -1 || errno != EBADF) return true;
  int fd = ::open("/dev/null", O_WRONLY);
  if (fd < 0) return false;
  if (fd == STDERR_FILENO) return true;
  bool moved = ::dup2(fd, STDERR_FILENO) == STDERR_FILENO;
  ::close(fd);
  return moved;
}

size_t workAreaFor(const sorter::SortOptions& options, int inputFd) {
  std::optional<uint64_t> inputBytes = sorter::regularFileBytes(inputFd);
  if (inputBytes && !options.textRecords() && *inputBytes % options.maxRecord != 0) {
    sorter::abortSort(sorter::MSG_INCOMPLETE_RECORD);
  }
  sorter::WorkAreaChoice choice = sorter::chooseWorkArea(
      std::getenv("SORTER_MEMORY"), sorter::usableMemory(), inputBytes,
      sorter::MappedFile::canMap(inputFd), options);
  if (choice.settingIgnored) printError("Invalid SORTER_MEMORY setting ignored\n");
  return static_cast<size_t>(choice.size);
}

unsigned threadsFor() {
  const char* setting = std::getenv("SORTER_THREADS");
  if (setting == nullptr) return sorter::defaultThreads();
  std::optional<unsigned> threads = sorter::parseThreadSetting(setting);
  if (threads) return *threads;
  printError("Invalid SORTER_THREADS setting ignored\n");
  return sorter::defaultThreads();
}

int runSort(const sorter::SortOptions& options, sorter::InPlaceFiles& files) {
  int inputFd = options.inPlace() ? files.inputFd() : STDIN_FILENO;
  int outputFd = options.inPlace() ? files.temporaryFd() : STDOUT_FILENO;
  sorter::ByteSink sink(outputFd, OUTPUT_BUFFER_SIZE, sorter::MSG_WRITE_OUTPUT);
  try {
    size_t workArea = workAreaFor(options, inputFd);
    unsigned threads = threadsFor();
    // The output is written while the next records are merged or gathered.
    if (threads > 1) sink.writeOnHelperThread();
    sorter::ByteSource source(inputFd, INPUT_BUFFER_SIZE, sorter::MSG_READ_INPUT);
    auto reader = sorter::makeRecordReader(options, source);
    auto writer = sorter::makeRecordWriter(options, sink);
    sorter::sortInput(options, sorter::SortSetup{workArea, inputFd, threads}, *reader,
                      *writer);
    sink.flush();
    if (options.inPlace()) files.replaceInput(options);
    return 0;
  } catch (const sorter::SortAborted& abort) {
    sink.flushQuietly();
    printError(sorter::abortLine(abort.what()));
  } catch (const std::bad_alloc&) {
    sink.flushQuietly();
    printError(sorter::abortLine("Buffer allocation error\n"));
  }
  sorter::removeRunFiles();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (auto status = sorter::runHelpOrVersion(arguments)) return *status;
  if (!errorStreamIsSafe()) return 1;
  // A write beyond the file-size limit then fails like one to a full disk, and the sort
  // stops with its message instead of being killed.
  ::signal(SIGXFSZ, SIG_IGN);
  sorter::removeWorkFilesOnInterrupt();
  printError(BANNER);
  sorter::InPlaceFiles files;
  sorter::ScanResult scan = sorter::scanArguments(arguments, files);
  for (const std::string& message : scan.messages) printError(message + "\n");
  if (scan.stopped) return 1;
  return runSort(scan.options, files);
}
