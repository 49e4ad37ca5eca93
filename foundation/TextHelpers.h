// Foundation layer: conversions between narrow text, wide text (one UTF-16 code unit per
// element, whatever the width of wchar_t), UTF-8 and UTF-16 bytes; whole-stream reads and
// writes; number parsing for settings text.
#pragma once

#include <istream>
#include <ostream>
#include <string>

// out becomes in without any carriage return (unit 13).
void removeCarriageReturns(std::wstring& out, const std::wstring& in);
// Writes all bytes of s unformatted, NUL bytes included.
std::ostream& writeString(std::ostream& os, const std::string& s);
// Each byte becomes one unit 0 to 255.
void toWide(std::wstring& out, const std::string& in);
// Each unit below 256 becomes one byte, any other unit a blank.
void toNarrow(std::string& out, const std::wstring& in);
// The longest number prefix after leading white space, 0 when there is none.
double toDouble(const std::string& s);
// The same for a whole number; numbers beyond the int range clamp to its ends.
int toInt(const std::string& s);
// out gets the UTF-16 text of the stream, which must start with a byte-order mark (either
// byte order); without one out stays empty and the result is false. Surrogate pairs stay two
// units.
bool readUtf16(std::istream& in, std::wstring& out);
// Appends the units of one- to three-byte sequences; four-byte sequences and stray bytes are
// skipped.
void appendUtf8(std::wstring& out, const std::string& utf8);
// The UTF-16 code unit a wide character holds: its low 16 bits.
inline unsigned codeUnit(wchar_t character) {
    return static_cast<unsigned>(character) & 0xFFFFu;
}
// The upper-case hexadecimal digit of the low four bits.
char hexDigit(unsigned value);
// Appends every remaining byte of the stream to out.
void readStream(std::istream& in, std::string& out);
