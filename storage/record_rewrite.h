// Rewriting a whole file of fixed-length records through a work file: the records kept are
// copied in their order, each cut or blank-padded to the new length, and the work file then
// takes the place of the file at once. The file cabinet's expand and zap, the addresser's purge
// and the card manager's deletion are this copy with their own rules.
#pragma once

#include <functional>
#include <string>
#include <string_view>


struct RecordRewrite {
  std::string path;      // the file rewritten
  int oldLength = 0;     // the record length the file is read with
  int newLength = 0;     // the record length of the records written
  std::string workFile;  // written first, then renamed over the file
  int location = 0;      // the location number of a failure
  // Called with the record number before each record is looked at.
  std::function<void(long)> showProgress;
  // Called at the first record and every two thousand after it, so that the screen with the
  // progress on it is shown to the user while the copy goes on; not called when not set.
  std::function<void()> showScreen;
  // Says whether a record (oldLength bytes) is kept; every record is kept when not set.
  std::function<bool(std::string_view)> keepRecord;
  // Says whether record number n is kept, before its bytes are looked at; every number is kept
  // when not set.
  std::function<bool(long)> keepRecordNumber;
  // The incomplete record at the end is copied with its bytes as they stand instead of padded.
  bool incompleteRecordAsItStands = false;
  // The work file has one name for every data file ("TEMPFILE"), so the lock of the data file
  // does not keep a second program off it: the rewrite takes the work file's own lock, and
  // while another program writes it the rewrite does not start (RuntimeError 55).
  bool lockWorkFile = false;
};

// Copies the records that are kept into the work file, then puts the work file in place of the
// file (flushed, synced and renamed over it; the file is never deleted first). The work file is
// emptied first. An incomplete record at the end of the file is copied too, padded with blanks
// unless it is to stay as it stands: the rewrite never drops bytes. A failure throws RuntimeError
// and leaves the file as it was, without a work file. Returns the number of records written.
long rewriteRecordFile(const RecordRewrite& rewrite);
