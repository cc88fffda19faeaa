// files.h -- text files read as fields separated by commas or line ends.
//
// Names are relative to the working folder and use backslashes, which map to
// the folder separator. Only the named file is ever opened.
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
// separator is dropped. Error 52 when the file is not open, 62 at the end
// (then v is empty).
void ReadFieldString(int fileNumber, ByteString& v, SourcePos pos = SourcePos::current());
// The field as a number: 0 when it does not begin with one; ends at a comma,
// a line end or a blank followed by further text. 16-bit targets are rounded
// (ties to even) and raise error 6 beyond their range (then 0). Errors 52 and
// 62 as above (then 0).
void ReadFieldNumber(int fileNumber, int16_t& v, SourcePos pos = SourcePos::current());
void ReadFieldNumber(int fileNumber, float& v, SourcePos pos = SourcePos::current());

// Position 1 rewinds: the next read starts at the file's first byte. Error 52
// when not open.
void SeekFile(int fileNumber, int64_t position, SourcePos pos = SourcePos::current());

// Closes one file (nothing when it is not open), or all of them.
void CloseFile(int fileNumber);
void CloseFile();
