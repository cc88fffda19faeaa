// picture_size.h -- whether a picture file is long enough for the picture its
// header declares, for the formats the general decoder reads. That decoder
// takes bytes past the end of a file as zeros: without this check a bare
// header loads as a whole blank picture of the size it names.
#pragma once

#include <cstddef>
#include <cstdint>

// By the signature: BMP, PSD, JPEG, Softimage PIC; anything else is read as
// TGA, which has none. False for a file too short for its header's pixel
// data, for a header that declares none, and for a JPEG scan whose Huffman
// tables the file does not give before it.
bool HoldsDeclaredPicture(const uint8_t* bytes, size_t size);
