// image.h -- 32-bit image surfaces and drawing.
//
// Pixels are 0xAARRGGBB with straight alpha. Drawing goes to the destination
// image and blends by the source alpha: 0 leaves the pixel, 255 replaces it,
// values between mix in proportion. Rectangles include both corners.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers.h"

// Negative handles name images made by NewImage or LoadImage (valid ones are
// -2 or lower; -1 is the failure result); 0 and up are the screen pages.
// A negative handle that names no image raises error 258.
using ImageHandle = int32_t;
using Color = uint32_t;

// A w x h image of mode 32 with every pixel 0x00000000, text colours white on
// opaque black, cursor at row 1, column 1. Error 5 for a size below 1 or
// another mode; then -1.
ImageHandle NewImage(int width, int height, int mode, SourcePos pos = SourcePos::current());
// A picture file (PNG, or another format by its content) as a new 32-bit
// image; -1 on any failure, without an error.
ImageHandle LoadImage(std::string_view file);

// Target of drawing and text.
void SetDestImage(ImageHandle image, SourcePos pos = SourcePos::current());
// Image read by ReadPixel.
void SetSourceImage(ImageHandle image, SourcePos pos = SourcePos::current());
ImageHandle DestImage();
ImageHandle SourceImage();

// The destination in its background colour; text cursor to row 1, column 1.
void ClearImage(SourcePos pos = SourcePos::current());

// Every pixel of the image whose RGB equals c's gets alpha 0 (applied once).
void SetClearColor(Color c, SourcePos pos = SourcePos::current());
void SetClearColor(Color c, ImageHandle image, SourcePos pos = SourcePos::current());

// Whole source over whole destination: pixel for pixel when the sizes are
// equal (the layers), else stretched over it as the scaled form does.
void PutImage(ImageHandle source, ImageHandle dest, SourcePos pos = SourcePos::current());
// Whole source at its natural size with its top-left corner at (x, y).
void PutImage(double x, double y, ImageHandle source, ImageHandle dest, SourcePos pos = SourcePos::current());
// Whole source scaled into the rectangle (x1, y1)-(x2, y2), both corners
// included, nearest pixel; mirrored on an axis whose corners run backwards.
void PutImage(double x1, double y1, double x2, double y2, ImageHandle source, ImageHandle dest,
              SourcePos pos = SourcePos::current());

enum class LineKind { Line, Box, FilledBox };
// A line, a box outline or a filled box between the corners, corners included.
void DrawLine(double x1, double y1, double x2, double y2, Color c, LineKind kind,
              SourcePos pos = SourcePos::current());
// Circle outline of radius r around (x, y).
void DrawCircle(double x, double y, double r, Color c, SourcePos pos = SourcePos::current());
// Fills from (x, y) outward up to pixels of the border colour; nothing when
// the point lies outside the image.
void FloodFill(double x, double y, Color fill, Color border, SourcePos pos = SourcePos::current());
// The source image's pixel at the point rounded to the nearest pixel;
// 0xFFFFFFFF (-1) outside the image.
Color ReadPixel(double x, double y, SourcePos pos = SourcePos::current());

// Components clamped to 0..255; RgbColor gives alpha 255.
Color RgbColor(int r, int g, int b);
Color RgbaColor(int r, int g, int b, int a);
inline int BlueComponent(Color c) { return static_cast<int>(c & 0xFF); }

// Size of an image, for the game's layout tests; error 258 for a bad handle.
int ImageWidth(ImageHandle image, SourcePos pos = SourcePos::current());
int ImageHeight(ImageHandle image, SourcePos pos = SourcePos::current());
