// Writing sorted records to the output: text records with every line feed written as
// carriage return plus line feed, fixed-length records byte for byte.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sorter/byte_streams.h"
#include "sorter/sort_options.h"

namespace sorter {

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  // Writes one record given as its bytes (a text record without a terminating zero).
  virtual void write(std::string_view stored) = 0;

  // Records can be prepared for writing on other threads: format() appends to `out`
  // what is to be written for the record, and writeFormatted() writes such bytes of
  // one or more records, in order. By default the records are only framed, and
  // written one by one.
  virtual void format(std::string_view record, std::string& out) const;
  virtual void writeFormatted(std::string_view bytes);
};

std::unique_ptr<RecordWriter> makeRecordWriter(const SortOptions& options, ByteSink& sink);

}  // namespace sorter
