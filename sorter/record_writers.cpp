#include "sorter/record_writers.h"

#include <cstring>

namespace sorter {

namespace {

class TextWriter : public RecordWriter {
 public:
  explicit TextWriter(ByteSink& sink) : sink_(sink) {}

  void format(std::string_view record, std::string& out) const override {
    // Most records are one line: a line feed at the end and nowhere else.
    size_t body = record.empty() ? 0 : record.size() - 1;
    if (!record.empty() && record.back() == '\n' &&
        std::memchr(record.data(), '\n', body) == nullptr) {
      size_t at = out.size();
      out.resize(at + body + 2);
      std::memcpy(out.data() + at, record.data(), body);
      out[at + body] = '\r';
      out[at + body + 1] = '\n';
      return;
    }
    size_t start = 0;
    while (true) {
      size_t feed = record.find('\n', start);
      if (feed == std::string_view::npos) {
        out.append(record.substr(start));
        return;
      }
      out.append(record.substr(start, feed - start));
      out.append("\r\n", 2);
      start = feed + 1;
    }
  }
  void writeFormatted(std::string_view bytes) override {
    sink_.writeDirect(bytes.data(), bytes.size());
  }

  void write(std::string_view stored) override {
    const char* next = stored.data();
    const char* end = next + stored.size();
    while (next < end) {
      const char* feed = static_cast<const char*>(std::memchr(next, '\n', end - next));
      if (feed == nullptr) {
        sink_.write(next, end - next);
        return;
      }
      sink_.write(next, feed - next);
      sink_.write("\r\n", 2);
      next = feed + 1;
    }
  }

 private:
  ByteSink& sink_;
};

class FixedWriter : public RecordWriter {
 public:
  explicit FixedWriter(ByteSink& sink) : sink_(sink) {}
  void write(std::string_view stored) override { sink_.write(stored.data(), stored.size()); }
  void format(std::string_view record, std::string& out) const override { out.append(record); }
  void writeFormatted(std::string_view bytes) override {
    sink_.writeDirect(bytes.data(), bytes.size());
  }

 private:
  ByteSink& sink_;
};

}  // namespace

void RecordWriter::format(std::string_view record, std::string& out) const {
  uint32_t size = static_cast<uint32_t>(record.size());
  out.append(reinterpret_cast<const char*>(&size), sizeof size);
  out.append(record);
}

void RecordWriter::writeFormatted(std::string_view bytes) {
  while (bytes.size() >= sizeof(uint32_t)) {
    uint32_t size;
    std::memcpy(&size, bytes.data(), sizeof size);
    write(bytes.substr(sizeof size, size));
    bytes.remove_prefix(sizeof size + size);
  }
}

std::unique_ptr<RecordWriter> makeRecordWriter(const SortOptions& options, ByteSink& sink) {
  if (options.textRecords()) return std::make_unique<TextWriter>(sink);
  return std::make_unique<FixedWriter>(sink);
}

}  // namespace sorter
