// Placeholders until images, drawing and text land; removed by them.
#include "common/internal.h"
#include "platform.h"

// Apart from the two colour functions, everything here ignores its arguments, keeps no state and
// returns at once. Handle makers return -1, look-ups return 0 or null, and the drawing and text
// calls do nothing. The colour functions compute real values, RgbColor by way of RgbaColor.
ImageHandle NewImage(int, int, int, SourcePos) { return -1; }
ImageHandle LoadImage(std::string_view) { return -1; }
void SetDestImage(ImageHandle, SourcePos) {}
void SetSourceImage(ImageHandle, SourcePos) {}
ImageHandle DestImage() { return 0; }
ImageHandle SourceImage() { return 0; }
void ClearImage(SourcePos) {}
void SetClearColor(Color, SourcePos) {}
void SetClearColor(Color, ImageHandle, SourcePos) {}
void PutImage(ImageHandle, ImageHandle, SourcePos) {}
void PutImage(double, double, ImageHandle, ImageHandle, SourcePos) {}
void PutImage(double, double, double, double, ImageHandle, ImageHandle, SourcePos) {}
void DrawLine(double, double, double, double, Color, LineKind, SourcePos) {}
void DrawCircle(double, double, double, Color, SourcePos) {}
void FloodFill(double, double, Color, Color, SourcePos) {}
Color ReadPixel(double, double, SourcePos) { return 0xFFFFFFFF; }
Color RgbColor(int r, int g, int b) { return RgbaColor(r, g, b, 255); }
Color RgbaColor(int r, int g, int b, int a) {
  // Out-of-range channels are clamped, not wrapped, so none can spill into its neighbour's byte
  // when packed.
  auto c = [](int v) { return static_cast<Color>(v < 0 ? 0 : v > 255 ? 255 : v); };
  // Alpha takes the top byte, then red, green and blue: (300, -5, 16, 255) gives 0xFFFF0010.
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}
int ImageWidth(ImageHandle, SourcePos) { return 0; }
int ImageHeight(ImageHandle, SourcePos) { return 0; }
// Null makes EndProgram in steps.cpp skip its prompt.
Image* FindImage(ImageHandle) { return nullptr; }
void ResetImages() {}
void SetTextCursor(int, int, SourcePos) {}
void SetColor(Color, SourcePos) {}
void SetColor(Color, Color, SourcePos) {}
void FitTextOnLine(std::string_view) {}
void PrintText(std::string_view, bool) {}
void PrintNextZone() {}
int TextRows() { return 0; }
int TextColumns() { return 0; }
std::string FormatInt16(int16_t) { return {}; }
std::string FormatInt32(int32_t) { return {}; }
std::string FormatUInt32(uint32_t) { return {}; }
std::string FormatSingle(float) { return {}; }
