// files.h -- text files read as fields separated by commas or line ends.
//
// Names are relative to the working folder and use backslashes, which map to
// the folder separator. Only the named file is ever opened: a leading
// separator or ".." never leads out of the working folder. A file is read
// whole at open (at most 16 MiB) and its fields parsed from memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers.h"

enum class FileMode { Input };

// Error 53 when the file does not exist, 52 for a number outside 1 to 255,
// 55 when that number is already open.
void OpenFile(std::string_view name, FileMode mode, int fileNumber, SourcePos pos = SourcePos::current());

// Skips blanks and tabs; a quoted field runs to its closing quote, else to a
// comma, CR or LF with trailing blanks and tabs cut; the rest up to the
// separator is dropped. Error 52 when the file is not open (v unchanged), 62
// at the end (then v is empty).
void ReadFieldString(int fileNumber, ByteString& v, SourcePos pos = SourcePos::current());
// The same into a fixed-length field (padded or cut); after error 52 it keeps
// its bytes, after 62 it holds blanks.
template <size_t N>
void ReadFieldString(int fileNumber, FixedString<N>& v, SourcePos pos = SourcePos::current()) {
  ByteString text(v.View());
  ReadFieldString(fileNumber, text, pos);
  v = text;
}
// The field as a number: the field runs as ReadFieldString's does, its
// leading number is read and the rest dropped ("1280 px" is 1280); 0 when it
// does not begin with one. 16-bit targets are rounded (ties to even); beyond
// the target's range error 6 and 0. Error 52 as above (v unchanged), 62 at the
// end (then 0).
void ReadFieldNumber(int fileNumber, int16_t& v, SourcePos pos = SourcePos::current());
void ReadFieldNumber(int fileNumber, float& v, SourcePos pos = SourcePos::current());

// Position p (from 1) makes the next read start at the file's p-th byte, so 1
// rewinds. Error 52 when not open, 63 for a position below 1.
void SeekFile(int fileNumber, int64_t position, SourcePos pos = SourcePos::current());

// Closes one file (nothing when it is not open), or all of them.
void CloseFile(int fileNumber);
void CloseFile();
