// Printed sheets as a PDF file (version 1.4): one catalog, one page tree, each picture an image
// object compressed with zlib, each sheet a page whose contents place its pictures.
#include "port/PORT-PDF.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a whole PDF in one string and finishes with a table of byte offsets to its objects.
// Port_pdf_write checks its input first, then appends catalog, page tree, information, pictures
// and pages, using Num and Pdf_text for text and Deflate for pixels. Objects are numbered before
// they are written, so earlier ones can refer to later ones, but they must be begun in number
// order for the offsets to match.
std::string Num(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  return t;
}

// A text string of the file: the characters that need it escaped, bytes outside ASCII dropped.
std::string Pdf_text(const char* s) {
  std::string out = "(";
  for (; s && *s; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    if (c == '(' || c == ')' || c == '\\') out += '\\', out += char(c);
    else if (c >= 32 && c < 127) out += char(c);
  }
  return out + ")";
}

// compressBound gives the worst-case size to allocate; compress2 then sets n to the bytes really
// used, and the second resize cuts the buffer to that.
bool Deflate(const std::vector<uint8_t>& in, std::string* out) {
  uLongf n = compressBound(uLong(in.size()));
  out->resize(n);
  if (compress2(reinterpret_cast<Bytef*>(out->data()), &n, in.data(), uLong(in.size()), 6) != Z_OK) return false;
  out->resize(n);
  return true;
}

}  // namespace

// The input checks come before out is touched; a later compression failure leaves the part built
// so far in out, so use it only after true.
bool Port_pdf_write(const std::vector<Pdf_picture>& pictures, const std::vector<Pdf_sheet>& sheets, const char* title,
                    std::string* out) {
  if (sheets.empty()) return false;
  for (const Pdf_picture& p : pictures)
    if (p.w <= 0 || p.h <= 0 || p.rgb.size() != size_t(p.w) * size_t(p.h) * 3) return false;
  for (const Pdf_sheet& s : sheets)
    for (const Pdf_placement& pl : s.placed)
      if (pl.picture < 0 || size_t(pl.picture) >= pictures.size()) return false;

  // Objects: 1 catalog, 2 page tree, 3 information, then the pictures, then a page and its
  // contents for each sheet.
  const int first_picture = 4, first_page = first_picture + int(pictures.size());
  // With 2 pictures, they are objects 4 and 5, the first sheet is page 6 with contents 7, and the
  // second is page 8 with contents 9.
  std::vector<size_t> offsets;
  std::string& f = *out;
  f = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  // Notes where the object starts before writing its header. Numbers must rise by one each time: a
  // gap would leave a zero offset, and a lower number would drop later entries.
  auto begin = [&](int number) {
    offsets.resize(size_t(number));
    offsets[size_t(number - 1)] = f.size();
    f += std::to_string(number) + " 0 obj\n";
  };
  begin(1);
  f += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  begin(2);
  f += "<< /Type /Pages /Count " + std::to_string(sheets.size()) + " /Kids [";
  for (size_t i = 0; i < sheets.size(); i++) {
    if (i) f += ' ';
    f += std::to_string(first_page + 2 * int(i)) + " 0 R";
  }
  f += "] >>\nendobj\n";
  begin(3);
  f += "<< /Title " + Pdf_text(title) + " /Producer (Controller simulator) >>\nendobj\n";
  for (size_t i = 0; i < pictures.size(); i++) {
    std::string z;
    // Compressed before the object is begun, because its dictionary states the stream's length
    // ahead of the data.
    if (!Deflate(pictures[i].rgb, &z)) return false;
    begin(first_picture + int(i));
    f += "<< /Type /XObject /Subtype /Image /Width " + std::to_string(pictures[i].w) + " /Height " +
         std::to_string(pictures[i].h) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
         std::to_string(z.size()) + " >>\nstream\n";
    f += z;
    f += "\nendstream\nendobj\n";
  }
  for (size_t i = 0; i < sheets.size(); i++) {
    const Pdf_sheet& s = sheets[i];
    const int page = first_page + 2 * int(i);
    std::string contents;
    std::string resources;
    // q and Q keep one picture's scaling from adding to the next. A picture 50 high placed 10 from
    // the top of an 842-point sheet gets its lower edge at 842 - 10 - 50 = 782.
    for (const Pdf_placement& pl : s.placed) {
      // The picture's unit square scaled to its rectangle; the sheet's y axis runs upwards.
      contents += "q " + Num(pl.w) + " 0 0 " + Num(pl.h) + " " + Num(pl.x) + " " + Num(s.h_pt - pl.y - pl.h) + " cm /Im" +
                  std::to_string(pl.picture) + " Do Q\n";
      // The trailing space keeps /Im1 from being found inside /Im12; a picture placed twice on a
      // sheet is listed once.
      const std::string name = "/Im" + std::to_string(pl.picture) + " ";
      if (resources.find(name) == std::string::npos) resources += name + std::to_string(first_picture + pl.picture) + " 0 R ";
    }
    begin(page);
    f += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(s.w_pt) + " " + Num(s.h_pt) + "] /Resources << /XObject << " +
         resources + ">> >> /Contents " + std::to_string(page + 1) + " 0 R >>\nendobj\n";
    begin(page + 1);
    f += "<< /Length " + std::to_string(contents.size()) + " >>\nstream\n" + contents + "endstream\nendobj\n";
  }
  const size_t xref = f.size();
  // One more than the objects, for the free entry numbered 0.
  f += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char line[24];
    // Each entry must be exactly 20 bytes, as readers index the table by position; the first
    // object, after the 15-byte header, gives 0000000015.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    f += line;
  }
  f += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
       std::to_string(xref) + "\n%%EOF\n";
  return true;
}
