// Printed sheets as a PDF file: the desktop build's printer writes what it prints into a file. A
// sheet is a paper size with pictures placed on it (the printed page's picture, a display drawn on
// it); a picture used on several sheets (the copies of a page) is stored once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture: w x h pixels, 3 bytes a pixel (red, green, blue), rows top to bottom.
struct Pdf_picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
};
// A picture on a sheet: its index in the picture list and the rectangle it fills, in points
// (1/72 inch) from the sheet's top-left corner.
struct Pdf_placement {
  int picture;
  double x, y, w, h;
};
struct Pdf_sheet {
  double w_pt, h_pt;   // the paper
  std::vector<Pdf_placement> placed;   // drawn in order
};
// The PDF file of the sheets (title: the document's name). False when a placement names no picture,
// a picture's pixels do not match its size, or there is no sheet.
bool Port_pdf_write(const std::vector<Pdf_picture>& pictures, const std::vector<Pdf_sheet>& sheets, const char* title,
                    std::string* out);
