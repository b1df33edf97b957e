#include "printing/printer_setting.h"

#include <cstdlib>

#include "printing/pdf_printer_sink.h"
#include "printing/printer_sinks.h"

std::unique_ptr<PrinterSink> makePrinterSinkFromEnvironment() {
  const char* setting = std::getenv("TOLVANE_PRINTER");
  std::string value = setting ? setting : "";
  if (value.empty()) return std::make_unique<FilePrinterSink>("PRINTER.OUT");
  if (auto pdf = makePdfPrinterSink(value)) return pdf;
  if (value[0] == '|') {
    return std::make_unique<CommandPrinterSink>(
        splitPrintCommand(std::string_view(value).substr(1)));
  }
  return std::make_unique<FilePrinterSink>(value);
}
