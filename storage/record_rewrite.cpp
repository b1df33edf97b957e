#include "storage/record_rewrite.h"

#include <algorithm>

#include "base/errors.h"
#include "storage/file_lock.h"
#include "storage/files.h"

namespace {

// How many records a rewrite copies between two showings of its screen: often enough to be seen
// going on, seldom enough to cost nothing against the copying.
constexpr long RECORDS_BETWEEN_SHOWS = 2048;

}  // namespace

long rewriteRecordFile(const RecordRewrite& rewrite) {
  // Emptying a work file that another program is still writing would spoil its copy, and its
  // rename would then put this copy in place of its data file.
  // The work file stands beside the file rewritten, behind a symbolic link too.
  FileLock workFileLock;
  std::string workFile = workFileFor(rewrite.path, rewrite.workFile, rewrite.location);
  if (rewrite.lockWorkFile && !workFileLock.tryLock(workFile, rewrite.location)) {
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
    if (rewrite.showScreen && (i - 1) % RECORDS_BETWEEN_SHOWS == 0) rewrite.showScreen();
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
