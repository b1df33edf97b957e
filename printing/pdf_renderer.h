// Turns a print job (the printer byte stream, see printer_stream.h) into a PDF document: one PDF
// page per printed page, in a monospaced font, code page 437 shown as on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class PaperSize { Letter, A4 };

// The paper a name stands for: "A4" or "Letter", in any case; nothing for any other name.
std::optional<PaperSize> paperSizeNamed(std::string_view name);

// The paper that TOLVANE_PAPER names; Letter when it is unset or names no known paper.
PaperSize paperSizeFromEnvironment();

// The sheet in PostScript points (1/72 inch) and the printing on it: a margin of a quarter
// inch on every side, and as many lines of 1/6 inch as fit between the top and bottom margins
// (63 on Letter, 67 on A4).
struct PageGeometry {
  double width = 0;
  double height = 0;
  double margin = 0;
  int linesPerPage = 0;
};
PageGeometry pageGeometry(PaperSize paper);

// The whole job as a PDF document. A job whose widest line is wider than the space between the
// margins is drawn smaller, the same for all its pages, so that no line is cut; the lines keep
// their 1/6 inch. Throws RuntimeError (device fault) when the document cannot be made.
std::string renderPrinterPdf(std::string_view job, PaperSize paper);

// How many pages the job fills on the paper (what renderPrinterPdf makes of it).
int printedPageCount(std::string_view job, PaperSize paper);
