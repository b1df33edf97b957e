#include "console/record_rewrite.h"

#include <algorithm>

#include "console/errors.h"
#include "console/file_lock.h"
#include "console/files.h"

namespace {

// How many records a rewrite copies between two showings of its progress: often enough to be
// seen going on, seldom enough to cost nothing against the copying.
constexpr long RECORDS_BETWEEN_SHOWS = 2048;

}  // namespace

long rewriteRecordFile(Console& con, const RecordRewrite& rewrite) {
  // Emptying a work file that another program is still writing would spoil its copy, and its
  // rename would then put this copy in place of its data file.
  FileLock workFileLock;
  if (rewrite.lockWorkFile && !workFileLock.tryLock(rewrite.workFile, rewrite.location)) {
    throw RuntimeError(ERR_FILE_ALREADY_OPEN, rewrite.location, inUseMessage(rewrite.workFile));
  }
  RecordFile file;
  file.open(rewrite.path, rewrite.oldLength, rewrite.location);
  AtomicFileWriter writer(rewrite.workFile, rewrite.path, rewrite.location);
  long records = file.recordCount() + (file.hasIncompleteRecord() ? 1 : 0);
  long written = 0;
  std::string newRecord;
  for (long i = 1; i <= records; ++i) {
    if (rewrite.showProgress) rewrite.showProgress(i);
    // Nothing else shows the screen until the copy is over; a long one would look hung.
    if ((i - 1) % RECORDS_BETWEEN_SHOWS == 0) con.show();
    if (rewrite.keepRecordNumber && !rewrite.keepRecordNumber(i)) continue;
    std::string record = file.read(i);
    if (rewrite.keepRecord && !rewrite.keepRecord(record)) continue;
    if (i > file.recordCount() && rewrite.incompleteRecordAsItStands) {
      writer.write(std::string_view(record).substr(0, file.size() % rewrite.oldLength));
      ++written;
      continue;
    }
    newRecord.assign(record, 0, std::min(record.size(), static_cast<size_t>(rewrite.newLength)));
    newRecord.resize(static_cast<size_t>(rewrite.newLength), ' ');
    writer.write(newRecord);
    ++written;
  }
  file.close();
  writer.commit();
  return written;
}
