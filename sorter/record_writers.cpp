#include "sorter/record_writers.h"

#include <cstring>

namespace sorter {

namespace {

class TextWriter : public RecordWriter {
 public:
  explicit TextWriter(ByteSink& sink) : sink_(sink) {}

  void write(std::string_view stored) override {
    const char* next = stored.data();
    const char* end = next + stored.size() - 1;  // leave out the terminating zero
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

 private:
  ByteSink& sink_;
};

}  // namespace

std::unique_ptr<RecordWriter> makeRecordWriter(const SortOptions& options, ByteSink& sink) {
  if (options.textRecords()) return std::make_unique<TextWriter>(sink);
  return std::make_unique<FixedWriter>(sink);
}

}  // namespace sorter
