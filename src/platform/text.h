// text.h -- text in 8 x 16 pixel cells on the destination image, with the
// code page 437 glyph layout for all 256 byte values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image.h"

// Moves the cursor; rows and columns count from 1. Error 5 outside the image's cells.
void SetTextCursor(int row, int column, SourcePos pos = SourcePos::current());
// Text colours of the destination; on the legacy screen colours are palette
// indexes 0 to 15.
void SetColor(Color foreground, SourcePos pos = SourcePos::current());
void SetColor(Color foreground, Color background, SourcePos pos = SourcePos::current());

// A new line first if the cursor is past column 1 and t would cross the right edge.
void FitTextOnLine(std::string_view t, SourcePos pos = SourcePos::current());
// Glyphs on background-coloured cells, wrapping at the right edge. A text that
// ends in the last column leaves the wrap pending, so its line end makes one
// new line. A line end on the last row scrolls the image up one row.
void PrintText(std::string_view t, bool lineEnd, SourcePos pos = SourcePos::current());
// Blanks to the next column 1 + 14k, or a new line when fewer than 13 columns remain.
void PrintNextZone(SourcePos pos = SourcePos::current());

// Text rows and columns of the destination image.
int TextRows();
int TextColumns();

// Number texts: Int16, Int32 and Single begin with a blank or a minus, UInt32
// with a blank; Single has up to 7 significant digits, no 0 before the point
// and E notation beyond. Each is followed by one blank.
std::string FormatInt16(int16_t v);
std::string FormatInt32(int32_t v);
std::string FormatUInt32(uint32_t v);
std::string FormatSingle(float v);
