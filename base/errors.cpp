#include "base/errors.h"

#include <cerrno>
#include <cstring>

RuntimeError::RuntimeError(int errorNumber, int location, const std::string& detail,
                           const std::string& cause)
    : std::runtime_error("error " + std::to_string(errorNumber) + " in " +
                         std::to_string(location) + (detail.empty() ? "" : ": " + detail)),
      errorNumber_(errorNumber),
      location_(location),
      detail_(detail),
      cause_(cause) {}

int errorNumberFromErrno(int err) {
  switch (err) {
    case ENOENT: return ERR_FILE_NOT_FOUND;
    case ENOSPC: case EDQUOT: case EFBIG: return ERR_DISK_FULL;
    case EACCES: case EPERM: case EROFS: return ERR_PERMISSION_DENIED;
    case ENAMETOOLONG: case EINVAL: return ERR_BAD_FILE_NAME;
    case EMFILE: case ENFILE: return ERR_TOO_MANY_FILES;
    case EEXIST: return ERR_FILE_EXISTS;
    case ENOTDIR: return ERR_PATH_NOT_FOUND;
    case EISDIR: return ERR_PATH_ACCESS;
    case EPIPE: case ENXIO: case ENODEV: return ERR_DEVICE_FAULT;
    case EIO: return ERR_DEVICE_IO;
    default: return ERR_DEVICE_IO;
  }
}

void throwSystemError(int location, const std::string& detail) {
  int err = errno;
  std::string cause = std::strerror(err);
  throw RuntimeError(errorNumberFromErrno(err), location, detail + ": " + cause, cause);
}
