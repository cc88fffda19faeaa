// files.cpp -- the game's open files (numbers 1 to 255), each read whole into
// memory at open, and how game file names map to host paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "common/internal.h"
#include "files.h"
#include "steps.h"

namespace {

// Text files larger than this are refused at open.
constexpr size_t kMaxTextFileBytes = 16u << 20;

struct OpenTextFile {
  std::vector<uint8_t> bytes;
  size_t pos = 0;  // next byte to read
};

// Open files by number; index 0 is never used.
std::array<std::unique_ptr<OpenTextFile>, 256> Files;

// Folder that game file names resolve against; empty for the current one.
std::string WorkingFolder;

OpenTextFile* FileOrError(int fileNumber, SourcePos pos) {
  if (fileNumber >= 1 && fileNumber <= 255 && Files[fileNumber]) return Files[fileNumber].get();
  RaiseOperationError(52, pos);
  return nullptr;
}

std::span<const uint8_t> Bytes(const OpenTextFile& f) { return f.bytes; }

// Reads the next number field of an open file; false (with the error raised)
// when the file is not open or at its end.
bool NextNumber(int fileNumber, double& value, bool& notOpen, SourcePos pos) {
  notOpen = false;
  OpenTextFile* f = FileOrError(fileNumber, pos);
  if (!f) {
    notOpen = true;
    return false;
  }
  if (!ReadNumberField(Bytes(*f), f->pos, value)) {
    RaiseOperationError(62, pos);
    return false;
  }
  return true;
}

}  // namespace

std::string HostPath(std::string_view name) {
  // Components resolved lexically with the working folder as the root, so
  // neither a leading separator nor ".." can leave it.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  std::string path = WorkingFolder.empty() ? std::string(".") : WorkingFolder;
  for (const std::string& part : parts) {
    if (path.empty() || path.back() != '/') path += '/';
    path += part;
  }
  return path;
}

void SetWorkingFolderPath(const std::string& folder) { WorkingFolder = folder; }

bool ReadWholeFile(const std::string& hostPath, size_t maxBytes, std::vector<uint8_t>& bytes) {
  // A NUL would cut the name short and open another file.
  if (hostPath.find('\0') != std::string::npos) return false;
  // Non-blocking so that a FIFO or device never holds the open; only regular files are read.
  int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= maxBytes;
  std::vector<uint8_t> data;
  if (ok) {
    data.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < data.size()) {
      ssize_t n = read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // A file that shrank while read is taken as far as it went.
    data.resize(got);
  }
  close(fd);
  if (ok) bytes = std::move(data);
  return ok;
}

void OpenFile(std::string_view name, FileMode, int fileNumber, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (fileNumber < 1 || fileNumber > 255) {
    RaiseOperationError(52, pos);
  } else if (Files[fileNumber]) {
    RaiseOperationError(55, pos);
  } else {
    auto f = std::make_unique<OpenTextFile>();
    if (ReadWholeFile(HostPath(name), kMaxTextFileBytes, f->bytes)) {
      Files[fileNumber] = std::move(f);
    } else {
      RaiseOperationError(53, pos);
    }
  }
  EventCheck();
}

void ReadFieldString(int fileNumber, ByteString& v, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (OpenTextFile* f = FileOrError(fileNumber, pos)) {
    if (!ReadTextField(Bytes(*f), f->pos, v)) {
      v.clear();
      RaiseOperationError(62, pos);
    }
  }
  EventCheck();
}

void ReadFieldNumber(int fileNumber, int16_t& v, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  double value = 0;
  bool notOpen = false;
  if (NextNumber(fileNumber, value, notOpen, pos)) {
    double r = RoundHalfEven(value);
    if (r >= -32768.0 && r <= 32767.0) {
      v = static_cast<int16_t>(r);
    } else {
      v = 0;
      RaiseOperationError(6, pos);
    }
  } else if (!notOpen) {
    v = 0;
  }
  EventCheck();
}

void ReadFieldNumber(int fileNumber, float& v, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  double value = 0;
  bool notOpen = false;
  if (NextNumber(fileNumber, value, notOpen, pos)) {
    if (std::fabs(value) <= FLT_MAX) {
      v = static_cast<float>(value);
    } else {
      v = 0;
      RaiseOperationError(6, pos);
    }
  } else if (!notOpen) {
    v = 0;
  }
  EventCheck();
}

void SeekFile(int fileNumber, int64_t position, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (OpenTextFile* f = FileOrError(fileNumber, pos)) {
    if (position < 1) {
      RaiseOperationError(63, pos);
    } else {
      uint64_t offset = static_cast<uint64_t>(position - 1);
      f->pos = offset < f->bytes.size() ? static_cast<size_t>(offset) : f->bytes.size();
    }
  }
  EventCheck();
}

void CloseFile(int fileNumber) {
  if (ErrorPending()) return EventCheck();
  if (fileNumber >= 1 && fileNumber <= 255) Files[fileNumber].reset();
  EventCheck();
}

void CloseFile() {
  // Without arguments a pending error is an earlier step's: dispatched first.
  if (ErrorPending()) EventCheck();
  for (auto& f : Files) f.reset();
  EventCheck();
}

void ResetFiles() {
  for (auto& f : Files) f.reset();
}
