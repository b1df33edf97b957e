#include "printing/printer_setting.h"

#include <cstdlib>

#include "printing/pdf_printer_sink.h"
#include "printing/printer_sinks.h"

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& setting) {
  if (setting.empty()) return std::make_unique<FilePrinterSink>("PRINTER.OUT");
  if (auto pdf = makePdfPrinterSink(setting)) return pdf;
  if (setting[0] == '|') {
    return std::make_unique<CommandPrinterSink>(splitPrintCommand(std::string_view(setting).substr(1)));
  }
  return std::make_unique<FilePrinterSink>(setting);
}

std::unique_ptr<PrinterSink> makePrinterSinkFromEnvironment() {
  const char* setting = std::getenv("TOLVANE_PRINTER");
  return makePrinterSink(setting ? setting : "");
}

std::unique_ptr<PrinterSink> makePrinterSinkFor(const std::optional<std::string>& givenSetting) {
  return givenSetting ? makePrinterSink(*givenSetting) : makePrinterSinkFromEnvironment();
}
