// Writing sorted records to the output: text records with every line feed written as
// carriage return plus line feed, fixed-length records byte for byte.
#pragma once

#include <memory>
#include <string_view>

#include "sorter/byte_streams.h"
#include "sorter/sort_options.h"

namespace sorter {

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  // Writes one record given as its stored bytes (a text record ends in a zero byte,
  // which is not written).
  virtual void write(std::string_view stored) = 0;
};

std::unique_ptr<RecordWriter> makeRecordWriter(const SortOptions& options, ByteSink& sink);

}  // namespace sorter
