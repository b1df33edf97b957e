// PRN2PDF: turns printer output saved earlier (PRINTER.OUT, or any raw print job) into a PDF
// document, page for page as the PDF printer setting prints it.
//
// Usage: PRN2PDF [--paper A4|LETTER] IN OUT.pdf
// IN "-" reads standard input, OUT "-" writes standard output. The paper is Letter unless
// --paper or TOLVANE_PAPER says A4. The output file is replaced only by a complete document.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/version.h"
#include "printing/pdf_renderer.h"
#include "storage/files.h"

namespace {

constexpr int LOC_OUTPUT = 9031;
constexpr const char* USAGE =
    "usage: PRN2PDF [--paper A4|LETTER] IN OUT.pdf  (\"-\": standard input or output)";

constexpr const char* HELP =
    "Usage: PRN2PDF [--paper A4|LETTER] IN OUT.pdf\n"
    "\n"
    "Turns printer output saved earlier (such as PRINTER.OUT) into a PDF document,\n"
    "page for page as printing to a PDF file would have made it. IN \"-\" reads\n"
    "standard input, OUT \"-\" writes standard output; OUT is replaced only by a\n"
    "complete document. The paper is Letter unless --paper or TOLVANE_PAPER=A4\n"
    "says A4.\n"
    "\n"
    "  --paper A4|LETTER  the paper size\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when the document was made, 1 when it could not be, 2 for a\n"
    "wrong command line.\n"
    "\n"
    "Example: PRN2PDF PRINTER.OUT printer.pdf\n";

struct Options {
  std::string input;
  std::string output;
  PaperSize paper = PaperSize::Letter;
};

std::optional<Options> parseArguments(const std::vector<std::string>& args) {
  Options options;
  options.paper = paperSizeFromEnvironment();
  std::vector<std::string> operands;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--paper" && i + 1 < args.size()) {
      const std::string& name = args[++i];
      auto paper = paperSizeNamed(name);
      if (!paper) {
        std::cerr << "PRN2PDF: unknown paper " << name << " (A4 or LETTER)\n";
        return std::nullopt;
      }
      options.paper = *paper;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      std::cerr << "PRN2PDF: unknown option " << args[i] << "\n";
      return std::nullopt;
    } else {
      operands.push_back(args[i]);
    }
  }
  if (operands.size() != 2) return std::nullopt;
  options.input = operands[0];
  options.output = operands[1];
  return options;
}

// The whole content of a file or of standard input; false with errno set when it cannot be read.
bool readAll(const std::string& name, std::string& bytes) {
  int fd = name == "-" ? 0 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  int saved = errno;
  if (fd != 0) ::close(fd);
  errno = saved;
  return ok;
}

bool writeToStandardOutput(const std::string& bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ssize_t n = ::write(1, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Whether OUT names the file that IN names (also through a link or a second name): the document
// would take the place of the printer output it is made from.
bool outputIsInput(const Options& options) {
  if (options.input == "-" || options.output == "-") return false;
  struct stat in {};
  struct stat out {};
  return ::stat(options.input.c_str(), &in) == 0 && ::stat(options.output.c_str(), &out) == 0 &&
         S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// --help (or -h) or --version as the only argument: the text on standard output and status 0.
std::optional<int> helpOrVersion(const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << HELP << manualLine("PRN2PDF");
  } else if (args[0] == "--version") {
    std::cout << "PRN2PDF (TOLVANE record-keeping suite) " << suiteVersion() << '\n';
  } else {
    return std::nullopt;
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails ("File too large") and is reported, as in the other
  // programs, instead of ending the program with its work file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto status = helpOrVersion(args)) return *status;
  auto options = parseArguments(args);
  if (!options) {
    std::cerr << USAGE << "\n";
    return 2;
  }
  if (outputIsInput(*options)) {
    std::cerr << "PRN2PDF: will not write the document over its input " << options->input << "\n";
    return 1;
  }
  std::string job;
  if (!readAll(options->input, job)) {
    std::cerr << "PRN2PDF: cannot read " << options->input << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  try {
    std::string pdf = renderPrinterPdf(job, options->paper);
    if (options->output == "-") {
      if (!writeToStandardOutput(pdf)) {
        std::cerr << "PRN2PDF: cannot write standard output: " << std::strerror(errno) << "\n";
        return 1;
      }
      return 0;
    }
    OutputFile output(options->output, options->output + ".part", LOC_OUTPUT);
    output.write(pdf);
    output.commit();
  } catch (const RuntimeError& error) {
    // The file and the system's message; the error's numbers mean nothing here.
    const std::string& cause = error.cause().empty() ? error.detail() : error.cause();
    std::cerr << "PRN2PDF: cannot make " << options->output << ": " << cause << "\n";
    return 1;
  }
  return 0;
}
