#include "addresser/address_file.h"

#include "base/errors.h"

namespace {

constexpr int LOC_OPEN_ADDRESSES = 3111;
constexpr int LOC_LOCK_ADDRESSES = 3112;

}  // namespace

std::string addressFileName(const std::string& sessionName) { return sessionName + ".ADR"; }

void openAddressFile(AddresserState& state, RecordAccess access) {
  state.addressFile.open(addressFileName(state.sessionName), ADDRESS_RECORD_LENGTH,
                         LOC_OPEN_ADDRESSES, access);
  state.recordCount = state.addressFile.recordCount();
}

void ensureAddressFileOpen(AddresserState& state) {
  if (!state.addressFile.isOpen()) openAddressFile(state);
}

bool switchAddressFile(AddresserState& state, const std::string& name) {
  // The new file is locked, then opened (and created), before the session lets go of the old
  // one. The session's own file is locked already.
  std::string path = addressFileName(name);
  bool sameFile = state.addressLock.dataPath() == path;
  FileLock lock;
  if (!sameFile && !lock.tryLock(path, LOC_LOCK_ADDRESSES)) return false;
  RecordFile probe;
  probe.open(path, ADDRESS_RECORD_LENGTH, LOC_OPEN_ADDRESSES);
  probe.close();
  state.addressFile.close();
  state.sessionName = name;
  if (!sameFile) state.addressLock = std::move(lock);
  openAddressFile(state);
  return true;
}

std::string readAddress(AddresserState& state, long n) {
  std::string record = state.addressFile.read(n);
  record.resize(ADDRESS_RECORD_LENGTH, ' ');
  return record;
}

void writeAddress(AddresserState& state, long n, const std::string& record) {
  state.addressFile.write(n, record);
  state.addressFile.sync();
  state.recordCount = state.addressFile.recordCount();
}
