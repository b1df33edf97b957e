#include "transfer/csv.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Walks through CSV text one row at a time, counting lines.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) pos_ = BYTE_ORDER_MARK.size();
  }

  CsvTable readAll() {
    CsvTable table;
    while (pos_ < text_.size()) {
      CsvRow row;
      row.line = line_;
      row.emptyLine = peek() == '\n' || peek() == '\r';
      if (!readRow(row.fields)) {
        table.errorLine = errorLine_;
        table.error = error_;
        return table;
      }
      table.rows.push_back(std::move(row));
    }
    return table;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  bool fail(long line, std::string what) {
    errorLine_ = line;
    error_ = std::move(what);
    return false;
  }

  // At a line end: steps over it. A CR must be followed by LF.
  bool takeLineEnd() {
    if (peek() == '\r') {
      if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n')
        return fail(line_, "carriage return without a line feed");
      ++pos_;
    }
    ++pos_;
    ++line_;
    return true;
  }

  bool readRow(std::vector<std::string>& fields) {
    for (;;) {
      std::string field;
      bool ok = !atEnd() && peek() == '"' ? readQuoted(field) : readPlain(field);
      if (!ok) return false;
      fields.push_back(std::move(field));
      if (atEnd()) return true;
      if (peek() == separator_) {
        ++pos_;
        continue;
      }
      return takeLineEnd();
    }
  }

  bool readPlain(std::string& field) {
    size_t start = pos_;
    while (!atEnd() && peek() != separator_ && peek() != '\n' && peek() != '\r') {
      if (peek() == '"') return fail(line_, "quote inside a field that does not begin with one");
      ++pos_;
    }
    field.assign(text_.substr(start, pos_ - start));
    return true;
  }

  bool readQuoted(std::string& field) {
    long opened = line_;
    ++pos_;
    for (;;) {
      size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) return fail(opened, "quoted field is not closed");
      std::string_view part = text_.substr(pos_, quote - pos_);
      for (char c : part) line_ += c == '\n' ? 1 : 0;
      field.append(part);
      pos_ = quote + 1;
      if (!atEnd() && peek() == '"') {
        field += '"';
        ++pos_;
        continue;
      }
      if (atEnd() || peek() == separator_ || peek() == '\n' || peek() == '\r') return true;
      return fail(line_, "text after the closing quote of a field");
    }
  }

  std::string_view text_;
  char separator_;
  size_t pos_ = 0;
  long line_ = 1;
  long errorLine_ = 0;
  std::string error_;
};

}  // namespace

CsvTable readCsv(std::string_view text, char separator) { return CsvReader(text, separator).readAll(); }

char csvSeparatorOf(std::string_view text) {
  if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
  size_t start = text.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return ',';
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (size_t i = start; i < text.size() && (quoted || (text[i] != '\n' && text[i] != '\r')); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

std::string csvField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string csvLine(const std::vector<std::string>& values) {
  if (values.size() == 1 && values.front().empty()) return "\"\"\r\n";
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ',';
    line += csvField(values[i]);
  }
  line += "\r\n";
  return line;
}
