#include "printing/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "printing/printer_stream.h"

namespace {

constexpr int LOC_PDF_FONT = 9011;
constexpr int LOC_PDF_RENDER = 9012;
constexpr double POINTS_PER_INCH = 72.0;
constexpr double POINTS_PER_DOT = POINTS_PER_INCH / PRINTER_DOTS_PER_INCH;
constexpr double LINE_POINTS = POINTS_PER_INCH / PRINTER_LINES_PER_INCH;
// The baseline lies this far down a line, so that capitals and descenders stay inside it and
// frame characters, which reach a little above and below, join those of the lines around.
constexpr double BASELINE_IN_LINE = 0.78;
constexpr const char* PRINTER_FONT = "DejaVu Sans Mono";

[[noreturn]] void failRendering(int location, const std::string& cause) {
  throw RuntimeError(ERR_DEVICE_FAULT, location, "PDF printer: " + cause, cause);
}

// The glyph of each of the 256 characters and the font face it comes from: the printer font,
// or the face that fontconfig falls back to for a character the printer font lacks.
class PrinterFonts {
 public:
  PrinterFonts() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // Unhinted metrics: the advance measured below is the font's own, not one rounded to pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoFontDescription* description = pango_font_description_from_string(PRINTER_FONT);
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    PangoFontset* fontset =
        pango_font_map_load_fontset(map, context, description, pango_language_from_string("en"));
    pango_font_description_free(description);
    if (fontset) {
      for (int byte = 0; byte < 256; ++byte) loadCharacter(fontset, static_cast<uint8_t>(byte));
      emAdvance_ = measureEmAdvance(fontset);
      g_object_unref(fontset);
    }
    g_object_unref(context);
  }
  ~PrinterFonts() {
    for (cairo_font_face_t* face : faces_) cairo_font_face_destroy(face);
  }
  PrinterFonts(const PrinterFonts&) = delete;
  PrinterFonts& operator=(const PrinterFonts&) = delete;

  bool usable() const { return !faces_.empty() && emAdvance_ > 0; }
  // The advance of one character of the printer font, in ems.
  double emAdvance() const { return emAdvance_; }
  const std::vector<cairo_font_face_t*>& faces() const { return faces_; }
  int faceOf(uint8_t byte) const { return characters_[byte].face; }
  unsigned long glyphOf(uint8_t byte) const { return characters_[byte].glyph; }
  const std::string& textOf(uint8_t byte) const { return characters_[byte].utf8; }

 private:
  struct Character {
    int face = 0;
    unsigned long glyph = 0;
    std::string utf8;
  };

  void loadCharacter(PangoFontset* fontset, uint8_t byte) {
    Character& character = characters_[byte];
    char32_t code = cp437ToUnicode(byte);
    character.utf8 = utf8Encode(code);
    PangoFont* font = pango_fontset_get_font(fontset, code);
    if (!font) return;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (scaled && cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
      character.face = faceIndex(cairo_scaled_font_get_font_face(scaled));
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, character.utf8.data(),
                                           static_cast<int>(character.utf8.size()), &glyphs, &count,
                                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          count > 0) {
        character.glyph = glyphs[0].index;
      }
      cairo_glyph_free(glyphs);
    }
    g_object_unref(font);
  }

  int faceIndex(cairo_font_face_t* face) {
    auto found = std::find(faces_.begin(), faces_.end(), face);
    if (found != faces_.end()) return static_cast<int>(found - faces_.begin());
    faces_.push_back(cairo_font_face_reference(face));
    return static_cast<int>(faces_.size()) - 1;
  }

  double measureEmAdvance(PangoFontset* fontset) {
    PangoFont* font = pango_fontset_get_font(fontset, 'M');
    if (!font) return 0;
    double advance = 0;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (scaled) {
      cairo_glyph_t glyph{characters_['M'].glyph, 0, 0};
      cairo_text_extents_t extents;
      cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &extents);
      cairo_matrix_t matrix;
      cairo_scaled_font_get_font_matrix(scaled, &matrix);
      if (matrix.xx > 0) advance = extents.x_advance / matrix.xx;
    }
    g_object_unref(font);
    return advance;
  }

  std::vector<cairo_font_face_t*> faces_;
  std::array<Character, 256> characters_;
  double emAdvance_ = 0;
};

const PrinterFonts& printerFonts() {
  static const PrinterFonts fonts;
  if (!fonts.usable()) failRendering(LOC_PDF_FONT, "no monospaced font found");
  return fonts;
}

// First pass: how wide the widest line of the job is, in dots.
class WidthMeter : public PrintedPageVisitor {
 public:
  void run(const PrintedRun& run) override { widest = std::max(widest, run.x + runDots(run)); }
  void pageEnd() override {}
  int widest = 0;
};

// The fonts of one job at its scale: for each face, one for normal and one for condensed print.
class JobFonts {
 public:
  JobFonts(const PrinterFonts& fonts, double scale) {
    double normalSize = POINTS_PER_DOT * NORMAL_CHARACTER_DOTS / fonts.emAdvance() * scale;
    double condensedWidth = normalSize * CONDENSED_CHARACTER_DOTS / NORMAL_CHARACTER_DOTS;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (cairo_font_face_t* face : fonts.faces()) {
      cairo_matrix_t normal;
      cairo_matrix_init_scale(&normal, normalSize, normalSize);
      cairo_matrix_t condensed;
      cairo_matrix_init_scale(&condensed, condensedWidth, normalSize);
      normal_.push_back(cairo_scaled_font_create(face, &normal, &identity, options));
      condensed_.push_back(cairo_scaled_font_create(face, &condensed, &identity, options));
    }
    cairo_font_options_destroy(options);
  }
  ~JobFonts() {
    for (auto* font : normal_) cairo_scaled_font_destroy(font);
    for (auto* font : condensed_) cairo_scaled_font_destroy(font);
  }
  JobFonts(const JobFonts&) = delete;
  JobFonts& operator=(const JobFonts&) = delete;

  cairo_scaled_font_t* font(int face, bool condensed) const {
    return condensed ? condensed_[face] : normal_[face];
  }

 private:
  std::vector<cairo_scaled_font_t*> normal_;
  std::vector<cairo_scaled_font_t*> condensed_;
};

// Second pass: draws each run at its place and ends a PDF page at every page end.
class PageDrawer : public PrintedPageVisitor {
 public:
  PageDrawer(cairo_t* cr, const PrinterFonts& fonts, const PageGeometry& page, double scale)
      : cr_(cr), fonts_(fonts), jobFonts_(fonts, scale), page_(page), scale_(scale) {}

  void run(const PrintedRun& run) override {
    const int width = run.condensed ? CONDENSED_CHARACTER_DOTS : NORMAL_CHARACTER_DOTS;
    const double baseline = page_.margin + (run.line + BASELINE_IN_LINE) * LINE_POINTS;
    size_t start = 0;
    while (start < run.text.size()) {
      // Characters of one face go out together.
      int face = fonts_.faceOf(static_cast<uint8_t>(run.text[start]));
      size_t end = start;
      glyphs_.clear();
      clusters_.clear();
      utf8_.clear();
      while (end < run.text.size() && fonts_.faceOf(static_cast<uint8_t>(run.text[end])) == face) {
        auto byte = static_cast<uint8_t>(run.text[end]);
        double x = page_.margin + (run.x + static_cast<int>(end) * width) * POINTS_PER_DOT * scale_;
        glyphs_.push_back(cairo_glyph_t{fonts_.glyphOf(byte), x, baseline});
        const std::string& text = fonts_.textOf(byte);
        utf8_ += text;
        clusters_.push_back(cairo_text_cluster_t{static_cast<int>(text.size()), 1});
        ++end;
      }
      cairo_set_scaled_font(cr_, jobFonts_.font(face, run.condensed));
      cairo_show_text_glyphs(cr_, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                             static_cast<int>(glyphs_.size()), clusters_.data(),
                             static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
      start = end;
    }
  }

  void pageEnd() override { cairo_show_page(cr_); }

 private:
  cairo_t* cr_;
  const PrinterFonts& fonts_;
  JobFonts jobFonts_;
  const PageGeometry& page_;
  double scale_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<PaperSize> paperSizeNamed(std::string_view name) {
  auto is = [&](std::string_view known) {
    return name.size() == known.size() &&
           std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) {
             return std::toupper(static_cast<unsigned char>(a)) == b;
           });
  };
  if (is("A4")) return PaperSize::A4;
  if (is("LETTER")) return PaperSize::Letter;
  return std::nullopt;
}

PaperSize paperSizeFromEnvironment() {
  const char* setting = std::getenv("TOLVANE_PAPER");
  return paperSizeNamed(setting ? setting : "").value_or(PaperSize::Letter);
}

PageGeometry pageGeometry(PaperSize paper) {
  PageGeometry page;
  if (paper == PaperSize::A4) {
    page.width = 210 / 25.4 * POINTS_PER_INCH;
    page.height = 297 / 25.4 * POINTS_PER_INCH;
  } else {
    page.width = 8.5 * POINTS_PER_INCH;
    page.height = 11 * POINTS_PER_INCH;
  }
  page.margin = POINTS_PER_INCH / 4;
  page.linesPerPage = static_cast<int>((page.height - 2 * page.margin) / LINE_POINTS + 1e-9);
  return page;
}

std::string renderPrinterPdf(std::string_view job, PaperSize paper) {
  const PrinterFonts& fonts = printerFonts();
  const PageGeometry page = pageGeometry(paper);

  WidthMeter meter;
  readPrinterStream(job, page.linesPerPage, meter);
  const double widest = meter.widest * POINTS_PER_DOT;
  const double room = page.width - 2 * page.margin;
  const double scale = widest > room ? room / widest : 1.0;

  std::string pdf;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendToString, &pdf, page.width, page.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "TOLVANE");
  cairo_t* cr = cairo_create(surface);
  {
    PageDrawer drawer(cr, fonts, page, scale);
    readPrinterStream(job, page.linesPerPage, drawer);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) failRendering(LOC_PDF_RENDER, cairo_status_to_string(status));
  return pdf;
}

int printedPageCount(std::string_view job, PaperSize paper) {
  class PageCounter : public PrintedPageVisitor {
   public:
    void run(const PrintedRun&) override {}
    void pageEnd() override {}
  } counter;
  return readPrinterStream(job, pageGeometry(paper).linesPerPage, counter);
}
