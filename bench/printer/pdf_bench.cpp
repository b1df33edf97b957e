// Benchmark of the PDF printer: renders a report of many pages, as TOLVFILE prints it (61
// lines of up to 80 characters between form feeds), and reports the time, the size of the
// document and the peak memory of the process.
//
// Usage: pdf_bench [--pages N] [--paper A4|LETTER] [--out FILE.pdf]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "printing/pdf_renderer.h"

namespace {

struct Options {
  int pages = 1000;
  PaperSize paper = PaperSize::Letter;
  std::string out;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  forEachOption(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--pages") options.pages = std::atoi(value.c_str());
    if (name == "--paper") options.paper = paperSizeNamed(value).value_or(PaperSize::Letter);
    if (name == "--out") options.out = value;
  });
  return options;
}

// A report: a heading on the first page, then one line per record with a name, a city and an
// amount, a form feed after every 61 lines, a total at the end.
std::string reportStream(int pages) {
  std::string stream;
  char line[128];
  long record = 0;
  for (int page = 0; page < pages; ++page) {
    int lines = 61;
    if (page == 0) {
      stream += "                             CUSTOMER BALANCES\r\n12-31-1990 14:05:09\r\n\r\n";
      lines -= 3;
    }
    for (int i = 0; i < lines; ++i, ++record) {
      std::snprintf(line, sizeof line, "CUSTOMER %06ld         %-20s %12ld.%02ld  %-12s\r\n",
                    record, record % 3 ? "SPRINGFIELD" : "EL PASO", record * 37 % 100000,
                    record % 100, record % 2 ? "PAID" : "OPEN");
      stream += line;
    }
    stream += "\f";
  }
  return stream;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  std::string stream = reportStream(options.pages);
  Stopwatch watch;
  std::string pdf = renderPrinterPdf(stream, options.paper);
  double seconds = watch.seconds();
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "render %d pages (%zu bytes of printer output): %.3f s, %zu bytes of PDF, peak %ld MiB\n",
      options.pages, stream.size(), seconds, pdf.size(), usage.ru_maxrss / 1024);
  if (!options.out.empty()) std::ofstream(options.out, std::ios::binary) << pdf;
  return 0;
}
